#pragma once

#include <QString>

class FakeBrowser;

// What the documents and elements of one fake page share: the browser that shows
// the page, so that every operation reaches the browser's failure hook and a link
// click navigates that browser. A page not added to a browser has none.
struct FakePageContext
{
    FakeBrowser *browser = nullptr;

    // Reports the start of a page operation to the browser's onOperation hook,
    // which may throw PageError to make the operation fail.
    void operation(const QString &name) const;
    // A click on a link: the browser navigates to the address.
    void followLink(const QString &url) const;
};

#pragma once

#include "browser/IHTMLElement.h"

#include <memory>

class PageList;

// One member of a page-side list. getAttribute reads through the list (one script call for
// all members when an attribute is first asked for, then from what was read); innerText and
// click address the member on the page by the list's number and its index, one script call
// each. A call that must ask the page throws PageError when the page has been replaced since
// the list was filled.
class WebEngineElement : public IHTMLElement
{
public:
    WebEngineElement(std::shared_ptr<PageList> list, int index);

    QString getAttribute(const QString &name, int flags = 0) override;
    QString innerText() override;
    void click() override;

private:
    std::shared_ptr<PageList> m_list;
    int m_index;
};

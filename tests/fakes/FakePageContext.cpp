/*
 * Passes operations and link clicks on to the page's browser; without one, nothing happens.
 */
#include "tests/fakes/FakePageContext.h"

#include "tests/fakes/FakeBrowser.h"

void FakePageContext::operation(const QString &name) const
{
    if (browser)
        browser->reportOperation(name);
}

void FakePageContext::followLink(const QString &url) const
{
    if (browser)
        browser->followLink(url);
}

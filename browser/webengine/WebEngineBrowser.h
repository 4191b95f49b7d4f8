#pragma once

#include "browser/IWebBrowser2.h"

#include <functional>
#include <memory>

class PageCallObserver;
class PageScriptRunner;
class QWebEnginePage;

// The browser of one portal tab over a QWebEnginePage that it does not own (the window's web
// session owns the pages). Every document call runs one script in the application's isolated
// world and waits for its answer, handling events other than the user's input meanwhile, for
// at most the timeout (setTimeoutMs); a call that times out, whose page is gone or whose
// script fails throws PageError.
class WebEngineBrowser : public IWebBrowser2
{
public:
    explicit WebEngineBrowser(QWebEnginePage *page);
    ~WebEngineBrowser() override;

    // Loads the address given as text (an absolute address; anything else throws PageError).
    void Navigate(const QString &url) override;
    // A live document of this browser; never null.
    std::shared_ptr<IHTMLDocument2> Document() override;
    // The page's current address, fully encoded; empty before the first load.
    QString LocationURL() override;
    // The page's Back action; nothing happens without a previous page.
    void GoBack() override;
    // From the page's loading reports (QWebEngineLoadingInfo): an HTTP status of 400 or more
    // counts as a failed load, as do network errors and an ended page process.
    LoadState loadState() override;
    QString loadError() override;

    // The longest wait for one document call, in ms (default 5000).
    void setTimeoutMs(int ms);
    // A call that waits for its answer gives up when stopped() answers true (looked at every
    // 100 ms), so a stop never waits for a busy page's timeout.
    void setStopCheck(std::function<bool()> stopped);
    // Told of every call to the page, its scripts and its navigations (Navigate, GoBack);
    // not owned, nullptr for none.
    void setCallObserver(PageCallObserver *observer);

private:
    struct Load;
    // Before a new load: a page process that no longer answered scripts is ended, or it
    // would hold the page for good.
    void freeUnresponsivePage(QWebEnginePage *page);

    std::shared_ptr<PageScriptRunner> m_runner;
    std::shared_ptr<Load> m_load; // updated by the page's signals, also after this is gone
};

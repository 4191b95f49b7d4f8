#pragma once

#include <QString>

#include <memory>

class IHTMLDocument2;

// The embedded browser of one portal tab. Every operation may throw PageError.
class IWebBrowser2
{
public:
    // What became of the page's last load.
    enum class LoadState
    {
        // From the moment a load is asked for (Navigate, GoBack) or begins (a click, a page's
        // own script) until it ends.
        Loading,
        Loaded,
        // The page could not be loaded: HTTP status 400 or more, a network error, a redirect
        // loop, a page process that ended. loadError() says why.
        Failed,
    };

    virtual ~IWebBrowser2() = default;

    // Starts loading the address; returns before the page is there.
    virtual void Navigate(const QString &url) = 0;
    // The document shown now. Never null: a page that holds no HTML document
    // behaves as a page without elements.
    virtual std::shared_ptr<IHTMLDocument2> Document() = 0;
    // The address of the page shown now.
    virtual QString LocationURL() = 0;
    // Shows the previous page of the browser's history.
    virtual void GoBack() = 0;

    // The state of the page's last load, as the browser reports it. The document's own view
    // of its parsing is IHTMLDocument2::readyState(); a failed load shows an error page whose
    // document is "complete" too.
    virtual LoadState loadState() = 0;
    // Why the last load failed ("HTTP 404", "net::ERR_CONNECTION_REFUSED"); empty otherwise.
    virtual QString loadError() = 0;
};

#pragma once

#include <QString>

#include <memory>

class IHTMLDocument2;

// The embedded browser of one portal tab. Every operation may throw PageError.
class IWebBrowser2
{
public:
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
};

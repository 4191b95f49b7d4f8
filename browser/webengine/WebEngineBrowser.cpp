#include "browser/webengine/WebEngineBrowser.h"

#include "browser/PageError.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/WebEngineDocument.h"

#include <QUrl>
#include <QWebEnginePage>

WebEngineBrowser::WebEngineBrowser(QWebEnginePage *page)
    : m_runner(std::make_shared<PageScriptRunner>(page))
{
}

WebEngineBrowser::~WebEngineBrowser() = default;

void WebEngineBrowser::Navigate(const QString &url)
{
    // An address typed without its scheme ("www.immobilienscout24.de") is completed
    // the way a browser's address bar completes it.
    QUrl address(url);
    if (address.scheme().isEmpty() && !url.contains(QLatin1String("://")) &&
        !url.trimmed().isEmpty())
        address = QUrl::fromUserInput(url);
    if (!address.isValid() || address.isRelative())
        throw PageError(QStringLiteral("Not a valid address: \"%1\"").arg(url));
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("The browser's page is gone."));
    page->load(address);
}

std::shared_ptr<IHTMLDocument2> WebEngineBrowser::Document()
{
    return std::make_shared<WebEngineDocument>(m_runner);
}

QString WebEngineBrowser::LocationURL()
{
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("The browser's page is gone."));
    return page->url().toString(QUrl::FullyEncoded);
}

void WebEngineBrowser::GoBack()
{
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("The browser's page is gone."));
    page->triggerAction(QWebEnginePage::Back);
}

QWebEnginePage *WebEngineBrowser::page() const
{
    return m_runner->page();
}

int WebEngineBrowser::timeoutMs() const
{
    return m_runner->timeoutMs();
}

void WebEngineBrowser::setTimeoutMs(int ms)
{
    m_runner->setTimeoutMs(ms);
}

/*
 * Drives one page for the IWebBrowser2 calls: navigations go straight to the QWebEnginePage, each
 * document gets the shared PageScriptRunner, and the load outcome lives in a Load record that the
 * page's signal handlers update. Navigate and GoBack set Loading themselves before the page
 * starts, so a state read right after them never shows the previous load's result; loadingChanged
 * then moves it to Loaded or Failed. Before either navigation, a render process the runner marked
 * unresponsive is ended, and its end is awaited.
 */
#include "browser/webengine/WebEngineBrowser.h"

#include "browser/PageError.h"
#include "browser/webengine/PageCallObserver.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/RenderProcess.h"
#include "browser/webengine/WebEngineDocument.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

// The signal lambdas hold their own shared_ptr to this, so they can still write to it after the
// browser is gone. error is reported only while state is Failed.
struct WebEngineBrowser::Load
{
    LoadState state = LoadState::Loaded;
    QString error;
};

WebEngineBrowser::WebEngineBrowser(QWebEnginePage *page)
    : m_runner(std::make_shared<PageScriptRunner>(page)), m_load(std::make_shared<Load>())
{
    if (!page)
        return;
    // A page that is already loading has sent its start report already, so the state begins as
    // Loading.
    if (page->isLoading())
        m_load->state = LoadState::Loading;
    const std::shared_ptr<Load> load = m_load;
    QObject::connect(
        page, &QWebEnginePage::loadingChanged, page, [load](const QWebEngineLoadingInfo &info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
                load->state = LoadState::Loading;
                load->error.clear();
                break;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                load->state = LoadState::Loaded;
                break;
            // A stopped load counts as failed too.
            case QWebEngineLoadingInfo::LoadStoppedStatus:
            case QWebEngineLoadingInfo::LoadFailedStatus:
                load->state = LoadState::Failed;
                // An HTTP error reads e.g. "HTTP 404", other domains give the engine's message,
                // and an empty message falls back to the bare code, as in "Fehler 7".
                load->error = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                  ? QStringLiteral("HTTP %1").arg(info.errorCode())
                                  : info.errorString();
                if (load->error.isEmpty())
                    load->error = QStringLiteral("Fehler %1").arg(info.errorCode());
                break;
            }
        });
    // A process that ends fails the load in progress, whether it crashed or endRenderProcess ended
    // it.
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page, [load] {
        load->state = LoadState::Failed;
        load->error = QStringLiteral("Der Prozess der Seite wurde beendet.");
    });
}

WebEngineBrowser::~WebEngineBrowser() = default;

void WebEngineBrowser::Navigate(const QString &url)
{
    // An address typed without its scheme ("www.immobilienscout24.de") is completed
    // the way a browser's address bar completes it.
    QUrl address(url);
    // Only a non-empty text without a scheme and without "://" is completed, e.g. a bare host name
    // becomes an http address. An empty text stays empty, is not valid, and throws.
    if (address.scheme().isEmpty() && !url.contains(QLatin1String("://")) &&
        !url.trimmed().isEmpty())
        address = QUrl::fromUserInput(url);
    if (!address.isValid() || address.isRelative())
        throw PageError(QStringLiteral("Keine gültige Adresse: \"%1\"").arg(url));
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
    // This comes before the Loading below, so a Failed set by the awaited end of the process is
    // overwritten and not read as this load's outcome.
    freeUnresponsivePage(page);
    m_load->state = LoadState::Loading;
    m_load->error.clear();
    m_runner->note({QStringLiteral("Navigate"), address.toString()});
    page->load(address);
}

void WebEngineBrowser::freeUnresponsivePage(QWebEnginePage *page)
{
    if (!m_runner->pageUnresponsive())
        return;
    // The flag is cleared on every path. If the process cannot be ended, there is no wait and the
    // load goes ahead anyway.
    m_runner->setPageUnresponsive(false);
    // The end is awaited, so that its report and that of the load it broke off come before
    // the next load starts and are not taken for that load's outcome.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    if (!endRenderProcess(page->renderProcessPid()))
        return;
    // Waits at most 2000 ms for the end. processEvents then delivers the reports queued with it,
    // such as the broken-off load's loadingChanged.
    limit.start(2000);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

IWebBrowser2::LoadState WebEngineBrowser::loadState()
{
    return m_load->state;
}

QString WebEngineBrowser::loadError()
{
    return m_load->state == LoadState::Failed ? m_load->error : QString();
}

std::shared_ptr<IHTMLDocument2> WebEngineBrowser::Document()
{
    // A new document over the same runner on each call, so it always reads the page shown at call
    // time.
    return std::make_shared<WebEngineDocument>(m_runner);
}

QString WebEngineBrowser::LocationURL()
{
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
    return page->url().toString(QUrl::FullyEncoded);
}

void WebEngineBrowser::GoBack()
{
    QWebEnginePage *page = m_runner->page();
    if (!page)
        throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
    // Without back history, nothing changes, not even the load state.
    if (!page->history()->canGoBack())
        return;
    freeUnresponsivePage(page);
    m_load->state = LoadState::Loading;
    m_load->error.clear();
    m_runner->note({QStringLiteral("GoBack"), QString()});
    page->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowser::setTimeoutMs(int ms)
{
    m_runner->setTimeoutMs(ms);
}

void WebEngineBrowser::setCallObserver(PageCallObserver *observer)
{
    m_runner->setObserver(observer);
}

void WebEngineBrowser::setStopCheck(std::function<bool()> stopped)
{
    m_runner->setStopCheck(std::move(stopped));
}

/*
 * Implements the fake browser's loads as events on the message pump, each tagged with a serial so
 * that only the newest pending load takes effect. The history is a vector of address and page
 * pairs with m_historyIndex marking the shown entry, and showEntry copies that entry into
 * m_currentUrl and m_current. m_self is a shared pointer to this browser that scheduled loads and
 * live documents hold only weakly, so once the browser is destroyed they do nothing or throw
 * PageError. Pages get their context's browser set to this browser in addPage and pageFor, and the
 * destructor clears it again.
 */
#include "tests/fakes/FakeBrowser.h"

#include "browser/PageError.h"
#include "tests/fakes/FakePageContext.h"

namespace {

// A document that answers every call from the page its browser shows at that moment.
class FakeLiveDocument : public IHTMLDocument2
{
public:
    explicit FakeLiveDocument(std::weak_ptr<FakeBrowser *> browser) : m_browser(std::move(browser))
    {
    }

    std::shared_ptr<IHTMLElementCollection> all() override { return shown()->all(); }
    std::shared_ptr<IHTMLElement> body() override { return shown()->body(); }
    std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) override
    {
        return shown()->querySelectorAll(selectors);
    }
    QString title() override { return shown()->title(); }
    QString readyState() override { return shown()->readyState(); }

private:
    // Resolves the browser at each call, so the answer follows whatever page a later load or show
    // put in place; once the browser is destroyed every call throws PageError.
    std::shared_ptr<FakeDocument> shown() const
    {
        const auto browser = m_browser.lock();
        if (!browser)
            throw PageError(QStringLiteral("The browser of this document is gone."));
        return (*browser)->currentPage();
    }

    std::weak_ptr<FakeBrowser *> m_browser;
};

} // namespace

// Starts with an empty page at address "", an empty history and m_historyIndex at -1, so the first
// followLink cuts the history to zero entries and makes its page entry 0.
FakeBrowser::FakeBrowser(FakeMessagePump &pump, quint32 loadDelayMs)
    : m_pump(pump), m_loadDelayMs(loadDelayMs), m_current(pageFor(QString())),
      m_self(std::make_shared<FakeBrowser *>(this))
{
}

FakeBrowser::~FakeBrowser()
{
    // Pages may outlive the browser; their elements then no longer reach it.
    auto release = [this](const std::shared_ptr<FakeDocument> &page) {
        // Only pages still pointing at this browser are cleared; a page added to another browser
        // since then keeps that one. A page held in several places is cleared again harmlessly.
        if (page && page->context()->browser == this)
            page->context()->browser = nullptr;
    };
    for (const auto &page : std::as_const(m_pages))
        release(page);
    for (const auto &entry : m_history)
        release(entry.second);
    release(m_current);
}

void FakeBrowser::addPage(const QString &url, std::shared_ptr<FakeDocument> page)
{
    page->context()->browser = this;
    m_pages.insert(url, std::move(page));
}

void FakeBrowser::show(const QString &url)
{
    // Bumping the serial makes any load still waiting on the pump see a different serial and do
    // nothing, so set-up overrides a pending navigation.
    ++m_loadSerial;
    m_loading = false;
    m_loadError.clear();
    m_history.clear();
    m_history.emplace_back(url, pageFor(url));
    showEntry(0);
}

void FakeBrowser::Navigate(const QString &url)
{
    reportOperation(QStringLiteral("Navigate"));
    followLink(url);
}

std::shared_ptr<IHTMLDocument2> FakeBrowser::Document()
{
    reportOperation(QStringLiteral("Document"));
    // Each call makes a new wrapper that holds m_self weakly, so it neither keeps the browser
    // alive nor pins one page.
    if (m_liveDocuments)
        return std::make_shared<FakeLiveDocument>(m_self);
    return m_current;
}

QString FakeBrowser::LocationURL()
{
    reportOperation(QStringLiteral("LocationURL"));
    return m_currentUrl;
}

void FakeBrowser::GoBack()
{
    reportOperation(QStringLiteral("GoBack"));
    // Counted at the call, even when the load is superseded later or the history is already at its
    // first entry.
    ++m_goBacks;
    startLoad(
        [this] {
            m_loadError.clear();
            // At the first entry nothing is shown, yet the old load error is still cleared, so
            // loadState turns Loaded.
            if (m_historyIndex > 0)
                showEntry(m_historyIndex - 1);
        },
        m_loadDelayMs);
}

IWebBrowser2::LoadState FakeBrowser::loadState()
{
    reportOperation(QStringLiteral("loadState"));
    if (m_loading)
        return LoadState::Loading;
    return m_loadError.isEmpty() ? LoadState::Loaded : LoadState::Failed;
}

QString FakeBrowser::loadError()
{
    reportOperation(QStringLiteral("loadError"));
    // While a load waits, the previous load's error is hidden, in step with loadState answering
    // Loading.
    return m_loading ? QString() : m_loadError;
}

void FakeBrowser::failLoads(const QString &url, const QString &error, int times)
{
    // A second call for the same url replaces its error and remaining count.
    m_failures.insert(url, {error, times});
}

QStringList FakeBrowser::history() const
{
    QStringList urls;
    for (const auto &entry : m_history)
        urls.append(entry.first);
    return urls;
}

void FakeBrowser::reportOperation(const QString &operation)
{
    if (onOperation)
        onOperation(operation);
}

void FakeBrowser::followLink(const QString &url)
{
    // Recorded at the call, before the delay, so a navigation that is later superseded still
    // appears here.
    m_navigations.append(url);
    startLoad(
        [this, url] {
            m_loadError.clear();
            auto failure = m_failures.find(url);
            // A count of 0 means used up, and a negative count never reaches 0, so it fails every
            // load. With times 2, two loads fail and the third succeeds; the page is shown either
            // way.
            if (failure != m_failures.end() && failure->second != 0) {
                m_loadError = failure->first;
                if (failure->second > 0)
                    --failure->second;
            }
            // Drops the entries ahead of the current one: with three entries at index 1, the
            // history is cut to two and the new page becomes entry 2.
            m_history.resize(size_t(m_historyIndex + 1));
            m_history.emplace_back(url, pageFor(url));
            showEntry(int(m_history.size()) - 1);
        },
        m_delays.value(url, m_loadDelayMs));
}

std::shared_ptr<FakeDocument> FakeBrowser::pageFor(const QString &url)
{
    // Unknown addresses get a fresh empty page on each call that is not stored in m_pages, so two
    // visits to the same unknown url show different documents.
    auto page = m_pages.value(url);
    if (!page) {
        page = std::make_shared<FakeDocument>();
        page->context()->browser = this;
    }
    return page;
}

void FakeBrowser::startLoad(std::function<void()> load, quint32 delayMs)
{
    // The serial is compared when the event fires; any later startLoad or show changes it, so only
    // the newest pending load runs.
    const quint64 serial = ++m_loadSerial;
    m_loading = true;
    std::weak_ptr<FakeBrowser *> self = m_self;
    m_pump.schedule(delayMs, [self, serial, load = std::move(load)] {
        const auto browser = self.lock();
        if (!browser || (*browser)->m_loadSerial != serial)
            return;
        (*browser)->m_loading = false;
        load();
    });
}

void FakeBrowser::showEntry(int index)
{
    // index must lie within m_history; callers pass 0, the last entry or the one before the
    // current.
    m_historyIndex = index;
    m_currentUrl = m_history[size_t(index)].first;
    m_current = m_history[size_t(index)].second;
}

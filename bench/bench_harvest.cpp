// A whole ImmobilienScout24 search in the real browser (Qt WebEngine, offscreen) over the
// sample portal's generated walk on 127.0.0.1, run through Is24Harvester with the program's
// message pump, side by side with the same search on a pump that spins instead of sleeping.
//
// Figures: the wall time of run(); the time the search's own waits take (every fixed pause
// counted as its nominal 1000 ms, every heading wait at its real length); the rest, per
// exposé, is what the program adds; and the CPU time of this process per wall time. The
// searches, waits and reads it measures stand in tables of cases; SearchMeter.h meters a search.

#include "BrowserBench.h"
#include "CpuWatch.h"
#include "SearchMeter.h"
#include "SnapshotPageModel.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/webengine/PageCallObserver.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "export/CsvWriter.h"
#include "harvest/MessagePump.h"
#include "harvest/PageWaits.h"
#include "harvest/QtMessagePump.h"
#include "harvest/RowRules.h"
#include "harvest/SearchWindow.h"
#include "harvest/is24/ExposeData.h"
#include "harvest/is24/ExposeLinkList.h"
#include "harvest/is24/Is24ExposeReader.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/ProgramDir.h"
#include "tests/portal/RealSizePages.h"
#include "tests/portal/SamplePortalServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using bench::CpuFigures;
using bench::CpuWatch;
using bench::SearchMeter;

namespace {

constexpr int Pages = 3;
constexpr int PerPage = 7;
// The search over pages of the portal's real size.
constexpr int LargePages = 2;
constexpr int LargePerPage = 4;
// The hybrid view's sample walk.
constexpr int HybridExposes = 3;
constexpr quint32 PauseMs = PageWaits::SettleMs;
constexpr quint32 ProviderLimitMs = 10000;
// A provider search without a provider ends this long after the page has loaded.
constexpr quint32 ProviderAfterLoadMs = Is24ExposeReader::ProviderAfterLoadMs;

// Baseline pump: waits by spinning the event loop without ever sleeping.
class SpinningPump : public QtMessagePump
{
public:
    void waitForMessages(quint32) override { QCoreApplication::processEvents(); }
};

// What the window of a search counts.
struct WindowFigures
{
    int exposes = 0;
    bool saved = false;
    // Time from a step's caption to the next caption, summed over the search.
    static constexpr int StepCount = 8;
    double stepMs[StepCount] = {};
    int providerWaits = 0;      // provider searches that ran out their time
    double providerWaitMs = 0;  // their real length
    int afterLoadWaits = 0;     // provider searches ended 1000 ms after the page had loaded
    double afterLoadWaitMs = 0; // their real length
};

// A window of plain members; writes the list as the program's window does.
class BenchWindow : public SearchWindow
{
public:
    BenchWindow(ResultListModel &list, SearchMeter &meter, QString folder)
        : m_list(list), m_meter(meter), m_folder(std::move(folder))
    {
    }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override
    {
        m_meter.onAction("caption " + caption.right(8).toStdString());
        m_caption = caption;
        const qsizetype status = caption.lastIndexOf(QLatin1String(" Status "));
        if (m_stepStart.isValid() && m_step >= 0 && m_step < WindowFigures::StepCount)
            counted.stepMs[m_step] += double(m_stepStart.nsecsElapsed()) / 1e6;
        m_step = status >= 0 ? caption.mid(status + 8).toInt() : -1;
        m_stepStart.start();
        if (caption.endsWith(QLatin1String(" Status 1")))
            ++counted.exposes;
        // The provider search runs between steps 2 and 3. It ends at once when the first look
        // finds a provider; without one it ends 1000 ms after the page has loaded (it asks
        // the page's readyState only then), at the latest after 10,000 ms.
        if (caption.endsWith(QLatin1String(" Status 2"))) {
            m_providerStart.start();
            m_meter.forgetLoad();
        }
        if (caption.endsWith(QLatin1String(" Status 3")) && m_providerStart.isValid()) {
            const double ms = double(m_providerStart.nsecsElapsed()) / 1e6;
            if (ms >= double(ProviderLimitMs)) {
                ++counted.providerWaits;
                counted.providerWaitMs += ms;
            } else if (m_meter.msSinceLoaded() >= double(ProviderAfterLoadMs)) {
                ++counted.afterLoadWaits;
                counted.afterLoadWaitMs += ms;
            }
            m_providerStart.invalidate();
        }
    }
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return m_running; }
    void setSearchRunning(bool running) override { m_running = running; }
    HarvestSettings settingsValues() const override { return HarvestSettings(); }
    void autosave() override
    {
        m_meter.onAction("autosave");
        counted.saved = CsvWriter::write(m_folder + QLatin1Char('/') + autosaveFileName(),
                                         m_list) == CsvWriter::Result::Written;
    }
    void alertUser() override {}

    WindowFigures counted;

private:
    QElapsedTimer m_stepStart;
    int m_step = -1;
    QElapsedTimer m_providerStart;
    ResultListModel &m_list;
    SearchMeter &m_meter;
    QString m_folder;
    QString m_caption = QStringLiteral("Tessaly");
    bool m_breakit = false;
    bool m_running = false;
};

// The page model a run reads through: the program's own, or the baseline that snapshots
// every member of a tag with all it may be asked for (SnapshotPageModel.h).
enum class Model
{
    Product,
    Snapshot
};

// The browser as the search sees it, its documents from the chosen model.
class ModelBrowser : public IWebBrowser2
{
public:
    ModelBrowser(QWebEnginePage &page, Model model)
        : m_engine(&page), m_model(model), m_runner(std::make_shared<PageScriptRunner>(&page))
    {
    }
    void Navigate(const QString &url) override { m_engine.Navigate(url); }
    std::shared_ptr<IHTMLDocument2> Document() override
    {
        if (m_model == Model::Snapshot)
            return std::make_shared<snapshot::Document>(m_runner);
        return m_engine.Document();
    }
    QString LocationURL() override { return m_engine.LocationURL(); }
    LoadState loadState() override { return m_engine.loadState(); }
    QString loadError() override { return m_engine.loadError(); }
    void GoBack() override
    {
        if (onGoBack)
            onGoBack();
        else
            m_engine.GoBack();
    }
    std::function<void()> onGoBack;
    // Tells observer of every call to the page, whichever model makes it.
    void observe(PageCallObserver *observer)
    {
        m_engine.setCallObserver(observer);
        m_runner->setObserver(observer);
    }

private:
    WebEngineBrowser m_engine;
    Model m_model;
    std::shared_ptr<PageScriptRunner> m_runner;
};

struct SearchFigures : WindowFigures
{
    double wallMs = 0;
    int rows = 0;
    int pauses = 0;
    double pauseMs = 0;   // real
    double headingMs = 0; // real
    CpuFigures cpu;
    QList<QUrl> pagesShown; // every page the search showed, in order

    double prescribedMs() const
    {
        return pauses * double(PauseMs) + headingMs + providerWaits * double(ProviderLimitMs) +
               afterLoadWaits * double(ProviderAfterLoadMs);
    }
    double overheadPerExpose() const { return (wallMs - prescribedMs()) / exposes; }
};

SearchFigures search(QWebEnginePage &page, const QUrl &start, MessagePump &pump,
                     const QString &folder, Model model = Model::Product)
{
    SearchFigures figures;
    if (!bench::load(page, start)) {
        std::fprintf(stderr, "The sample portal's first result page did not load.\n");
        return figures;
    }
    ModelBrowser browser(page, model);
    SearchMeter meter(pump);
    browser.observe(&meter);
    ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
    BenchWindow window(list, meter, folder);
    Is24Harvester harvester(browser, meter, window, list);

    // The addresses the search showed, for the same loads without a search.
    const auto shown =
        QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&figures, &page](bool ok) {
            if (ok)
                figures.pagesShown.append(page.url());
        });
    const CpuWatch watch(page.renderProcessPid());
    harvester.run();
    figures.cpu = watch.stop();
    QObject::disconnect(shown);
    meter.print();
    static_cast<WindowFigures &>(figures) = window.counted;
    figures.wallMs = figures.cpu.wallMs;
    figures.rows = list.count();
    figures.pauses = meter.pauses;
    figures.pauseMs = double(meter.pauseNs) / 1e6;
    figures.headingMs = double(meter.waitsNs - meter.pauseNs) / 1e6;
    return figures;
}

// The pages a search showed, loaded one after the other without a search, each shown for
// an even share of wallMs: the CPU that loading and showing them costs by itself.
CpuFigures loadAlone(QWebEnginePage &page, const QList<QUrl> &pages, double wallMs)
{
    const CpuWatch watch(page.renderProcessPid());
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        bench::load(page, pages.at(i));
        QEventLoop idle;
        const double until = wallMs * double(i + 1) / double(pages.size());
        QTimer::singleShot(std::max(0, int(until - double(clock.elapsed()))), &idle,
                           &QEventLoop::quit);
        idle.exec();
    }
    return watch.stop();
}

// Prints one line of a two-column table.
void row(const char *name, double a, double b, const char *format)
{
    char left[32];
    char right[32];
    std::snprintf(left, sizeof left, format, a);
    std::snprintf(right, sizeof right, format, b);
    std::printf("%-56s %16s %16s\n", name, left, right);
}

void goal(const char *what, bool held)
{
    std::printf("goal: %-62s %s\n", what, held ? "HELD" : "MISSED");
}

void printSearch(const char *title, const char *left, const char *right, const SearchFigures &a,
                 const SearchFigures &b)
{
    std::printf("\n== %s ==\n", title);
    std::printf("%-56s %16s %16s\n", "figure", left, right);
    row("exposés read", a.exposes, b.exposes, "%.0f");
    row("rows in the list", a.rows, b.rows, "%.0f");
    row("autosave.csv written (1 = yes)", a.saved, b.saved, "%.0f");
    row("wall time of the search, ms", a.wallMs, b.wallMs, "%.0f");
    row("fixed pauses (count)", a.pauses, b.pauses, "%.0f");
    row("  their nominal length, ms", a.pauses * 1000.0, b.pauses * 1000.0, "%.0f");
    row("  their real length, ms", a.pauseMs, b.pauseMs, "%.1f");
    row("heading waits, real length, ms", a.headingMs, b.headingMs, "%.1f");
    row("provider waits run out (count, nominal 10,000 ms)", a.providerWaits, b.providerWaits,
        "%.0f");
    row("  their real length, ms", a.providerWaitMs, b.providerWaitMs, "%.1f");
    row("provider waits to 1 s after load (count, 1,000 ms)", a.afterLoadWaits, b.afterLoadWaits,
        "%.0f");
    row("  their real length, ms", a.afterLoadWaitMs, b.afterLoadWaitMs, "%.1f");
    row("prescribed = pauses + provider and heading waits, ms", a.prescribedMs(), b.prescribedMs(),
        "%.1f");
    row("overhead = wall - prescribed, ms", a.wallMs - a.prescribedMs(),
        b.wallMs - b.prescribedMs(), "%.1f");
    row("overhead per exposé, ms", a.overheadPerExpose(), b.overheadPerExpose(), "%.2f");
    row("CPU of this process (user+sys), ms", a.cpu.selfMs, b.cpu.selfMs, "%.0f");
    row("CPU of this process / wall, % of one core", a.cpu.selfPercent(), b.cpu.selfPercent(),
        "%.2f");
    row("CPU of the page process / wall, % of one core", a.cpu.pagePercent(), b.cpu.pagePercent(),
        "%.2f");
    // The reading steps of an exposé, from one caption to the next (no pause among them).
    static const char *const steps[] = {"provider (incl. its wait after load)", "address",
                                        "figures (and script data)", "imprint",
                                        "row (incl. the body's text)"};
    std::printf("reading steps, ms per exposé\n");
    for (int step = 2; step <= 6; ++step) {
        char name[64];
        std::snprintf(name, sizeof name, "  %s", steps[step - 2]);
        row(name, a.stepMs[step] / std::max(1, a.exposes), b.stepMs[step] / std::max(1, b.exposes),
            "%.2f");
    }
}

// ---- Waits and checks on pages of the portal's real size ------------------------------------

// A window for a wait on its own: only the stop flag matters.
class WaitWindow : public SearchWindow
{
public:
    QString caption() const override { return QString(); }
    void setCaption(const QString &) override {}
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return false; }
    void setSearchRunning(bool) override {}
    HarvestSettings settingsValues() const override { return HarvestSettings(); }
    void autosave() override {}
    void alertUser() override {}

private:
    bool m_breakit = false;
};

const QString ProviderPrefix = QStringLiteral("is24-expose-realtor-box-company-mame");

// Loads the page and lets it settle (its scripts run, its first carousel turn passes).
bool loadAndSettle(QWebEnginePage &page, const QUrl &address, MessagePump &pump)
{
    if (!bench::load(page, address))
        return false;
    WaitWindow window;
    PageWaits(pump, window).PauseWithMessages(500);
    return true;
}

enum class WaitKind
{
    NewHeading,
    Heading,
    Provider,
    IdPrefix
};

// One wait of the kind on document; true when it found what it waits for (the new-heading
// wait does not say, and counts as found).
bool waitOnce(WaitKind kind, IWebBrowser2 &browser, std::shared_ptr<IHTMLDocument2> document,
              MessagePump &pump, PageWaits &waits)
{
    switch (kind) {
    case WaitKind::NewHeading:
        waits.WaitForNewHeading(*document, QString());
        return true;
    case WaitKind::Heading: {
        std::shared_ptr<IHTMLElementCollection> headings;
        return waits.WaitForHeading(browser, document, headings);
    }
    case WaitKind::Provider: {
        ExposeData data;
        Is24ExposeReader::ScriptCache script;
        Is24ExposeReader::findProvider(*document, pump, data, script);
        return !data.Anbieter.isEmpty();
    }
    case WaitKind::IdPrefix:
        return PageWaits::WaitForIdPrefix(pump, *document, QStringLiteral("div"), ProviderPrefix) !=
               nullptr;
    }
    return false;
}

// One whole wait that finds nothing: 10 s of looking at a page of real size.
CpuFigures runWait(QWebEnginePage &page, const QUrl &address, WaitKind kind, Model model)
{
    QtMessagePump pump;
    if (!loadAndSettle(page, address, pump)) {
        std::fprintf(stderr, "%s did not load.\n", qPrintable(address.toString()));
        return {};
    }
    ModelBrowser browser(page, model);
    WaitWindow window;
    PageWaits waits(pump, window);
    // The heading wait goes back after 10 s; here it stops instead, so it ends there.
    browser.onGoBack = [&window] { window.setBreakit(true); };
    const std::shared_ptr<IHTMLDocument2> document = browser.Document();
    const CpuWatch watch(page.renderProcessPid());
    waitOnce(kind, browser, document, pump, waits);
    return watch.stop();
}

struct CheckFigures
{
    double medianMs = 0;
    double meanMs = 0;
    bool found = true; // what the check looks for was there every time
};

// One read of a page in the browser: timed from the moment it starts clock to its return,
// true when it found what the page shows; i counts the reads of one run from 0.
using Read = std::function<bool(ModelBrowser &browser, QElapsedTimer &clock, int i)>;

CheckFigures timed(QWebEnginePage &page, Model model, int repetitions, const Read &read)
{
    ModelBrowser browser(page, model);
    CheckFigures figures;
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        const bool found = read(browser, clock, i);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        figures.found = found && figures.found;
    }
    std::sort(ms.begin(), ms.end());
    figures.medianMs = ms.at(ms.size() / 2);
    figures.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    return figures;
}

constexpr int CheckRepetitions = 200;
constexpr int ReadRepetitions = 20;
// The links of a result page of real size.
constexpr int RealSizeLinks = 20;

// One look of each wait on a page of real size that shows what the wait looks for: the wait
// returns after its first check.
CheckFigures timeCheck(QWebEnginePage &page, WaitKind kind, Model model)
{
    QtMessagePump pump;
    WaitWindow window;
    PageWaits waits(pump, window);
    return timed(page, model, CheckRepetitions,
                 [&](ModelBrowser &browser, QElapsedTimer &clock, int) {
                     const std::shared_ptr<IHTMLDocument2> document = browser.Document();
                     clock.start();
                     return waitOnce(kind, browser, document, pump, waits);
                 });
}

// The reading steps of one exposé of real size (address, figures, imprint).
bool readExpose(ModelBrowser &browser, QElapsedTimer &clock, int)
{
    ExposeData data;
    Is24ExposeReader::ScriptCache script;
    clock.start();
    const auto document = browser.Document();
    Is24ExposeReader::readAddress(*document, data, script);
    Is24ExposeReader::readFigures(*document, data, QLatin1Char(','));
    Is24ExposeReader::readImprint(*document, data);
    return data.Preis > 0 && data.Miete > 0 && !data.Ort.isEmpty() && !data.Impressum.isEmpty();
}

// What the row step reads of an exposé's body: whether its text mentions a foreclosure.
bool readForeclosure(ModelBrowser &browser, QElapsedTimer &clock, int)
{
    clock.start();
    RowRules::mentionsForeclosure(*browser.Document());
    return true;
}

// The walk's visit of a result page of real size: every link's address and paging attribute.
bool visitLinks(ModelBrowser &browser, QElapsedTimer &clock, int)
{
    clock.start();
    ExposeLinkList links;
    const auto all = browser.Document()->all()->tags(QStringLiteral("a"));
    const int count = all->length();
    for (int k = 0; k < count; ++k) {
        const auto link = all->item(k);
        if (!link)
            continue;
        links.collect(link->getAttribute(QStringLiteral("href")));
        if (link->getAttribute(QStringLiteral("data-is24-qa"))
                .startsWith(QLatin1String("paging_bottom_next")))
            return links.links().size() == RealSizeLinks;
    }
    return false;
}

bool runRealSizeWaits(QWebEnginePage &page, const SamplePortalServer &server)
{
    const QUrl withoutHeading = server.url(RealSizePages::exposeWithoutHeadingPath(3));
    const QUrl withoutProvider = server.url(RealSizePages::exposeWithoutProviderPath(4));
    const QUrl complete = server.url(RealSizePages::exposePath(5));
    const QUrl resultPage = server.url(RealSizePages::startPath(2, RealSizeLinks));

    struct WaitCase
    {
        const char *name;
        QUrl address;
        WaitKind kind;
    };
    const WaitCase cases[] = {
        {"new-heading wait, exposé without h1 (10 s)", withoutHeading, WaitKind::NewHeading},
        {"heading wait, exposé without h1 (10 s, to going back)", withoutHeading,
         WaitKind::Heading},
        {"provider wait, exposé without provider (to 1 s after load)", withoutProvider,
         WaitKind::Provider},
        {"id wait (immonet's provider wait), no such id (10 s)", withoutProvider,
         WaitKind::IdPrefix},
    };
    std::printf("\n== Waits on an exposé of real size (about 400 KB, 5,000 elements), "
                "CPU as %% of one core ==\n");
    std::printf("%-56s %16s %16s\n", "wait: process", "page model", "snapshot baseline");
    bool held = true;
    for (const WaitCase &c : cases) {
        const CpuFigures product = runWait(page, c.address, c.kind, Model::Product);
        const CpuFigures baseline = runWait(page, c.address, c.kind, Model::Snapshot);
        std::printf("%s\n", c.name);
        row("  length, ms", product.wallMs, baseline.wallMs, "%.0f");
        row("  this process, %", product.selfPercent(), baseline.selfPercent(), "%.2f");
        row("  page process, %", product.pagePercent(), baseline.pagePercent(), "%.2f");
        held = held && product.selfPercent() <= 5.0 && product.pagePercent() <= 5.0 &&
               product.pagePercent() >= 0;
        std::fflush(stdout);
    }
    goal("every wait at most 5 % of one core, each process", held);

    std::printf("\n== One look of a wait at a page of real size that shows what it looks for "
                "(%d looks; median, mean) ==\n",
                CheckRepetitions);
    std::printf("%-56s %16s %16s\n", "check, ms", "page model", "snapshot baseline");
    QtMessagePump pump;
    bool checksHeld = true;
    bool allFound = true;
    if (!loadAndSettle(page, complete, pump))
        return false;
    const WaitCase checks[] = {
        {"new-heading check (first h1 and its text)", complete, WaitKind::NewHeading},
        {"heading check (the h1 collection, fetched afresh)", complete, WaitKind::Heading},
        {"provider check (the provider box, found at the first look)", complete,
         WaitKind::Provider},
        {"id check (the box's id among the divs)", complete, WaitKind::IdPrefix},
    };
    for (const WaitCase &c : checks) {
        const CheckFigures product = timeCheck(page, c.kind, Model::Product);
        const CheckFigures baseline = timeCheck(page, c.kind, Model::Snapshot);
        std::printf("%s\n", c.name);
        row("  median", product.medianMs, baseline.medianMs, "%.3f");
        row("  mean", product.meanMs, baseline.meanMs, "%.3f");
        checksHeld = checksHeld && product.medianMs <= 2.0;
        allFound = allFound && product.found && baseline.found;
    }
    goal("one check at most 2 ms on the 400 KB page (median)", checksHeld);

    // One look of the walk's settling wait at a result page: what stands for the addresses of
    // its links, the same as at the look before.
    QString before;
    const Read lookAtLinks = [&before](ModelBrowser &browser, QElapsedTimer &clock, int i) {
        clock.start();
        QString digest =
            browser.Document()->attributeDigest(QStringLiteral("a"), QStringLiteral("href"));
        const bool same = i == 0 || digest == before;
        before = std::move(digest);
        return same;
    };
    struct ReadCase
    {
        const char *name;
        QUrl address;
        Read read;
    };
    const ReadCase reads[] = {
        {"exposé: address, figures, imprint", complete, readExpose},
        {"exposé: the row's foreclosure look at the body's text", complete, readForeclosure},
        {"result page: the walk's visit of its links", resultPage, visitLinks},
        {"result page: one look of the settling wait", resultPage, lookAtLinks},
    };
    std::printf("\n== Reading a page of real size (%d reads; median) ==\n", ReadRepetitions);
    std::printf("%-56s %16s %16s\n", "read, ms", "page model", "snapshot baseline");
    QUrl loaded = complete;
    for (const ReadCase &c : reads) {
        if (c.address != loaded && !loadAndSettle(page, loaded = c.address, pump))
            return false;
        const CheckFigures product = timed(page, Model::Product, ReadRepetitions, c.read);
        const CheckFigures baseline = timed(page, Model::Snapshot, ReadRepetitions, c.read);
        row(c.name, product.medianMs, baseline.medianMs, "%.2f");
        allFound = allFound && product.found && baseline.found;
    }
    if (!allFound)
        std::printf("a check or a read did not find what the page shows\n");
    return allFound;
}

// TESSALY_BENCH_ONLY=<part>[,<part>] runs only those parts: small, hybrid, waits, large.
bool wanted(const char *part)
{
    const QByteArray only = qgetenv("TESSALY_BENCH_ONLY");
    return only.isEmpty() || only.split(',').contains(QByteArray(part));
}

// A whole search, the program's way and the baseline's way, side by side.
struct SearchCase
{
    const char *part; // its name in TESSALY_BENCH_ONLY
    const char *title;
    QUrl start;
    int exposes;           // the exposés the search reads
    bool rowEach;          // and the rows it gives: one for each of them
    bool spinningBaseline; // the baseline spins its pump; else it reads through the snapshot model
    // The case's figures and goals beyond the overhead per exposé.
    std::function<void(QWebEnginePage &, const SearchFigures &, const SearchFigures &)> more;
};

bool runSearch(QWebEnginePage &page, const SearchCase &c, const QString &folder)
{
    if (!wanted(c.part))
        return true;
    QtMessagePump pump;
    SpinningPump spinning;
    const SearchFigures product = search(page, c.start, pump, folder, Model::Product);
    const SearchFigures baseline = c.spinningBaseline
                                       ? search(page, c.start, spinning, folder, Model::Product)
                                       : search(page, c.start, pump, folder, Model::Snapshot);
    printSearch(c.title, c.spinningBaseline ? "QtMessagePump" : "page model",
                c.spinningBaseline ? "spinning pump" : "snapshot baseline", product, baseline);
    goal("overhead at most 50 ms per exposé", product.overheadPerExpose() <= 50.0);
    bool all = product.exposes == c.exposes && baseline.exposes == c.exposes;
    if (c.rowEach)
        all = all && product.rows == c.exposes && baseline.rows == c.exposes;
    if (!all)
        std::printf("%s: the search did not read all %d exposés\n", c.part, c.exposes);
    if (c.more)
        c.more(page, product, baseline);
    std::fflush(stdout);
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    bench::headlessDefaults();
    QApplication app(argc, argv);
    SamplePortalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "The sample portal could not listen on 127.0.0.1.\n");
        return 1;
    }
    QTemporaryDir folder;
    auto *profile = new QWebEngineProfile(&app); // off the record
    auto *page = new QWebEnginePage(profile, profile);

    // Warm-up: the render process starts and the page code is compiled before any timing.
    bench::load(*page, server.url(QStringLiteral("/is24/gen/expose/1")));

    std::printf("Harvest on the sample portal on 127.0.0.1, Qt WebEngine offscreen "
                "(QT_QPA_PLATFORM=%s, QTWEBENGINE_CHROMIUM_FLAGS=%s)\n",
                qgetenv("QT_QPA_PLATFORM").constData(),
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData());
    std::fflush(stdout);

    const SearchCase small{
        "small",
        "Harvest: one search through Is24Harvester, 3 small result pages x 7 small exposés",
        server.url(SamplePortalServer::generatedStartPath(Pages, PerPage)),
        Pages * PerPage,
        false,
        true,
        [](QWebEnginePage &, const SearchFigures &product, const SearchFigures &) {
            goal("CPU at most 5 % of one core (QtMessagePump)", product.cpu.selfPercent() <= 5.0);
        }};
    // The hybrid view: two result pages paged by address, each exposé linked several times;
    // no exposé has a provider box, two name their provider in script data only, the third
    // has no provider source at all.
    const SearchCase hybrid{
        "hybrid",
        "Harvest: the hybrid view's walk, 2 result pages paged by address, 3 exposés (one "
        "without any provider source)",
        server.url(QStringLiteral("/is24-hybrid/suche?viewMode=HYBRID_VIEW")),
        HybridExposes,
        true,
        false,
        [](QWebEnginePage &, const SearchFigures &product, const SearchFigures &) {
            goal("no provider wait runs its 10 s (no exposé carries a provider box)",
                 product.providerWaits == 0);
        }};
    const SearchCase large{
        "large",
        "Harvest: one search over pages of real size, 2 result pages x 4 exposés, every other "
        "exposé without provider",
        server.url(RealSizePages::startPath(LargePages, LargePerPage)),
        LargePages * LargePerPage,
        true,
        false,
        [](QWebEnginePage &page, const SearchFigures &product, const SearchFigures &baseline) {
            // What loading and showing these pages costs without any search, over the same time.
            const CpuFigures alone = loadAlone(page, product.pagesShown, product.wallMs);
            std::printf("the same %lld pages loaded without a search, over the same wall time:\n",
                        static_cast<long long>(product.pagesShown.size()));
            row("  CPU of this process / wall, % of one core", alone.selfPercent(),
                alone.selfPercent(), "%.2f");
            row("  CPU of the page process / wall, % of one core", alone.pagePercent(),
                alone.pagePercent(), "%.2f");
            row("  the search's CPU above the loads, this process, ms",
                product.cpu.selfMs - alone.selfMs, baseline.cpu.selfMs - alone.selfMs, "%.0f");
            row("  the search's CPU above the loads, page process, ms",
                product.cpu.pageMs - alone.pageMs, baseline.cpu.pageMs - alone.pageMs, "%.0f");
        }};

    bool complete = runSearch(*page, small, folder.path());
    complete = runSearch(*page, hybrid, folder.path()) && complete;
    if (wanted("waits"))
        complete = runRealSizeWaits(*page, server) && complete;
    complete = runSearch(*page, large, folder.path()) && complete;

    delete page;
    delete profile;
    return complete ? 0 : 1;
}

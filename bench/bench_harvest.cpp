// A whole ImmobilienScout24 search in the real browser (Qt WebEngine, offscreen) over the
// sample portal's generated walk on 127.0.0.1, run through Is24Harvester with the program's
// message pump, side by side with the same search on a pump that spins instead of sleeping.
//
// Figures: the wall time of run(); the time the search's own waits take (every fixed pause
// counted as its nominal 1000 ms, every heading wait at its real length); the rest, per
// exposé, is what the program adds; and the CPU time of this process per wall time.

#include "BrowserBench.h"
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
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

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

// With TESSALY_BENCH_PROFILE=1: the time of every page model call of a search by its kind.
struct CallProfile
{
    struct Entry
    {
        int calls = 0;
        qint64 ns = 0;
    };
    std::map<std::string, Entry> entries;
    bool on = qEnvironmentVariableIntValue("TESSALY_BENCH_PROFILE") != 0;

    void print()
    {
        if (!on)
            return;
        std::printf("%-40s %8s %10s %10s\n", "page model call", "calls", "ms", "ms/call");
        for (const auto &[name, entry] : entries)
            std::printf("%-40s %8d %10.1f %10.3f\n", name.c_str(), entry.calls,
                        double(entry.ns) / 1e6, double(entry.ns) / 1e6 / entry.calls);
        entries.clear();
    }
};
CallProfile profile;

// Splits the time of a search into its prescribed waits and the rest. A pause starts where
// the pump is asked to wait the full 1000 ms (only a pause asks that) and ends at the tick
// that shows 1000 ms passed. After a pause the search always waits for a heading; that wait
// lasts until the search does anything but look at headings (navigate, click, read other
// elements, set a caption).
class WaitMeter
{
public:
    WaitMeter() { m_clock.start(); }

    void onTick(quint32 tick)
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (m_inPause && quint32(tick - m_pauseTick) >= PauseMs) {
            m_inPause = false;
            ++pauses;
            pauseNs += now - m_pauseStartNs;
        }
        m_lastTick = tick;
        m_lastTickNs = now;
    }

    void onWait(quint32 maxMs)
    {
        if (m_inPause || maxMs != PauseMs)
            return;
        mark("(pause and the waits after it)");
        m_inPause = true;
        m_pauseTick = m_lastTick;
        m_pauseStartNs = m_lastTickNs;
        if (!m_inWaits) {
            m_inWaits = true;
            m_waitsStartNs = m_lastTickNs;
        }
    }

    // The search did something other than wait for a page's heading.
    void onAction(const std::string &label = "other")
    {
        mark(label);
        if (!m_inWaits)
            return;
        m_inWaits = false;
        waitsNs += m_clock.nsecsElapsed() - m_waitsStartNs;
    }

    // The page's answers to readyState: the first "complete" since forgetLoad().
    void onReadyState(const QString &state)
    {
        if (m_loadedNs < 0 && state == QLatin1String("complete"))
            m_loadedNs = m_clock.nsecsElapsed();
    }
    void forgetLoad() { m_loadedNs = -1; }
    // Time since the first "complete" answer; negative without one.
    double msSinceLoaded() const
    {
        return m_loadedNs < 0 ? -1.0 : double(m_clock.nsecsElapsed() - m_loadedNs) / 1e6;
    }

    // The time from one action (or pause) to the next, summed by what began it: with
    // TESSALY_BENCH_PROFILE=1, where the time outside the waits goes.
    void mark(const std::string &label)
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (!m_segmentLabel.empty())
            segmentNs[m_segmentLabel] += now - m_segmentStartNs;
        m_segmentLabel = label;
        m_segmentStartNs = now;
    }
    void printSegments()
    {
        mark(std::string());
        if (!profile.on)
            return;
        std::printf("%-40s %10s\n", "time from each action to the next", "ms");
        for (const auto &[label, ns] : segmentNs)
            std::printf("%-40s %10.1f\n", label.c_str(), double(ns) / 1e6);
    }
    std::map<std::string, qint64> segmentNs;

    int pauses = 0;
    qint64 pauseNs = 0; // real length of the pauses
    qint64 waitsNs = 0; // real length of pauses and heading waits together

private:
    QElapsedTimer m_clock;
    quint32 m_lastTick = 0;
    qint64 m_lastTickNs = 0;
    bool m_inPause = false;
    quint32 m_pauseTick = 0;
    qint64 m_pauseStartNs = 0;
    bool m_inWaits = false;
    qint64 m_waitsStartNs = 0;
    qint64 m_loadedNs = -1;
    std::string m_segmentLabel;
    qint64 m_segmentStartNs = 0;
};

class MeteredPump : public MessagePump
{
public:
    MeteredPump(MessagePump &inner, WaitMeter &meter) : m_inner(inner), m_meter(meter) {}
    quint32 tickCount() override
    {
        const quint32 tick = m_inner.tickCount();
        m_meter.onTick(tick);
        return tick;
    }
    void processMessages() override { m_inner.processMessages(); }
    void waitForMessages(quint32 maxMs) override
    {
        m_meter.onWait(maxMs);
        m_inner.waitForMessages(maxMs);
    }

private:
    MessagePump &m_inner;
    WaitMeter &m_meter;
};

// Baseline pump: waits by spinning the event loop without ever sleeping.
class SpinningPump : public QtMessagePump
{
public:
    void waitForMessages(quint32) override { QCoreApplication::processEvents(); }
};

// Told of every call to the page: tells the meter what the search does (every call but the
// looks of the heading waits and the reads of elements in hand begins an action) and the
// page's answers to readyState; with TESSALY_BENCH_PROFILE=1 times each call by its kind.
class CallMeter : public PageCallObserver
{
public:
    explicit CallMeter(WaitMeter &meter) : m_meter(meter) {}
    void started(const PageCall &call) override
    {
        if (beginsAction(call))
            m_meter.onAction(label(call));
        m_clock.start();
    }
    void ended(const PageCall &call, const QVariant &answer) override
    {
        if (call.kind == QLatin1String("readyState"))
            m_meter.onReadyState(answer.toString());
        if (!profile.on)
            return;
        auto &entry = profile.entries[label(call)];
        ++entry.calls;
        entry.ns += m_clock.nsecsElapsed();
    }

private:
    static bool beginsAction(const PageCall &call)
    {
        static const QStringList looks = {
            QStringLiteral("title"),     QStringLiteral("readyState"),   QStringLiteral("GoBack"),
            QStringLiteral("innerText"), QStringLiteral("getAttribute"), QStringLiteral("release")};
        if (looks.contains(call.kind))
            return false;
        const bool headings =
            call.kind == QLatin1String("tags") || call.kind == QLatin1String("firstOfTag");
        return !headings || call.subject.compare(QLatin1String("h1"), Qt::CaseInsensitive) != 0;
    }
    static std::string label(const PageCall &call)
    {
        return (call.kind + QLatin1Char(' ') + call.subject.left(24)).toStdString();
    }

    WaitMeter &m_meter;
    QElapsedTimer m_clock;
};

// A window of plain members; writes the list as the program's window does.
class BenchWindow : public SearchWindow
{
public:
    BenchWindow(ResultListModel &list, WaitMeter &meter, QString folder)
        : m_list(list), m_meter(meter), m_folder(std::move(folder))
    {
    }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override
    {
        m_meter.onAction("caption " + caption.right(8).toStdString());
        m_caption = caption;
        const qsizetype status = caption.lastIndexOf(QLatin1String(" Status "));
        if (m_stepStart.isValid() && m_step >= 0 && m_step < StepCount)
            stepMs[m_step] += double(m_stepStart.nsecsElapsed()) / 1e6;
        m_step = status >= 0 ? caption.mid(status + 8).toInt() : -1;
        m_stepStart.start();
        if (caption.endsWith(QLatin1String(" Status 1")))
            ++exposes;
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
                ++providerWaits;
                providerWaitMs += ms;
            } else if (m_meter.msSinceLoaded() >= double(ProviderAfterLoadMs)) {
                ++afterLoadWaits;
                afterLoadWaitMs += ms;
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
        saved = CsvWriter::write(m_folder + QLatin1Char('/') + autosaveFileName(), m_list) ==
                CsvWriter::Result::Written;
    }
    void alertUser() override {}

    int exposes = 0;
    bool saved = false;
    // Time from a step's caption to the next caption, summed over the search.
    static constexpr int StepCount = 8;
    double stepMs[StepCount] = {};
    int providerWaits = 0;      // provider searches that ran out their time
    double providerWaitMs = 0;  // their real length
    int afterLoadWaits = 0;     // provider searches ended 1000 ms after the page had loaded
    double afterLoadWaitMs = 0; // their real length

private:
    QElapsedTimer m_stepStart;
    int m_step = -1;
    QElapsedTimer m_providerStart;
    ResultListModel &m_list;
    WaitMeter &m_meter;
    QString m_folder;
    QString m_caption = QStringLiteral("Tessaly");
    bool m_breakit = false;
    bool m_running = false;
};

double cpuSecondsOfSelf()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// User plus system time of another process from /proc; -1 when it cannot be read.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // Fields 14 and 15 of the line; the list starts at field 3.
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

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

// CPU of this process and of the page's render process over a stretch of wall time.
struct CpuFigures
{
    double wallMs = 0;
    double selfMs = 0;
    double pageMs = -1;

    double selfPercent() const { return 100.0 * selfMs / wallMs; }
    double pagePercent() const { return pageMs < 0 ? -1 : 100.0 * pageMs / wallMs; }
};

class CpuWatch
{
public:
    explicit CpuWatch(qint64 pagePid)
        : m_pid(pagePid), m_self(cpuSecondsOfSelf()), m_page(cpuSecondsOf(pagePid))
    {
        m_wall.start();
    }
    CpuFigures stop() const
    {
        CpuFigures figures;
        figures.wallMs = double(m_wall.nsecsElapsed()) / 1e6;
        figures.selfMs = (cpuSecondsOfSelf() - m_self) * 1e3;
        const double page = cpuSecondsOf(m_pid);
        if (m_page >= 0 && page >= 0)
            figures.pageMs = (page - m_page) * 1e3;
        return figures;
    }

private:
    qint64 m_pid;
    double m_self;
    double m_page;
    QElapsedTimer m_wall;
};

struct SearchFigures
{
    double wallMs = 0;
    int exposes = 0;
    int rows = 0;
    bool saved = false;
    int pauses = 0;
    double pauseMs = 0;   // real
    double headingMs = 0; // real
    int providerWaits = 0;
    double providerWaitMs = 0; // real
    int afterLoadWaits = 0;
    double afterLoadWaitMs = 0; // real
    double stepMs[BenchWindow::StepCount] = {};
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
    WaitMeter meter;
    MeteredPump meteredPump(pump, meter);
    CallMeter calls(meter);
    browser.observe(&calls);
    ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
    BenchWindow window(list, meter, folder);
    Is24Harvester harvester(browser, meteredPump, window, list);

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
    figures.wallMs = figures.cpu.wallMs;
    profile.print();
    meter.printSegments();
    for (int step = 0; step < BenchWindow::StepCount; ++step)
        figures.stepMs[step] = window.stepMs[step];

    figures.exposes = window.exposes;
    figures.rows = list.count();
    figures.saved = window.saved;
    figures.pauses = meter.pauses;
    figures.pauseMs = double(meter.pauseNs) / 1e6;
    figures.headingMs = double(meter.waitsNs - meter.pauseNs) / 1e6;
    figures.providerWaits = window.providerWaits;
    figures.providerWaitMs = window.providerWaitMs;
    figures.afterLoadWaits = window.afterLoadWaits;
    figures.afterLoadWaitMs = window.afterLoadWaitMs;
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
    std::shared_ptr<IHTMLDocument2> document = browser.Document();
    const CpuWatch watch(page.renderProcessPid());
    switch (kind) {
    case WaitKind::NewHeading:
        waits.WaitForNewHeading(*document, QString());
        break;
    case WaitKind::Heading: {
        std::shared_ptr<IHTMLElementCollection> headings;
        waits.WaitForHeading(browser, document, headings);
        break;
    }
    case WaitKind::Provider: {
        ExposeData data;
        Is24ExposeReader::ScriptCache script;
        Is24ExposeReader::findProvider(*document, pump, data, script);
        break;
    }
    case WaitKind::IdPrefix:
        PageWaits::WaitForIdPrefix(pump, *document, QStringLiteral("div"), ProviderPrefix);
        break;
    }
    return watch.stop();
}

struct CheckFigures
{
    double medianMs = 0;
    double meanMs = 0;
    bool found = false; // what the check looks for was there every time
};

CheckFigures summary(std::vector<double> ms, bool found)
{
    CheckFigures figures;
    figures.found = found;
    if (ms.empty())
        return figures;
    std::sort(ms.begin(), ms.end());
    figures.medianMs = ms.at(ms.size() / 2);
    figures.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    return figures;
}

constexpr int CheckRepetitions = 200;

// One look of each wait on a page of real size that shows what the wait looks for: the wait
// returns after its first check.
CheckFigures timeCheck(QWebEnginePage &page, WaitKind kind, Model model)
{
    QtMessagePump pump;
    ModelBrowser browser(page, model);
    WaitWindow window;
    PageWaits waits(pump, window);
    std::vector<double> ms;
    bool found = true;
    for (int i = 0; i < CheckRepetitions; ++i) {
        std::shared_ptr<IHTMLDocument2> document = browser.Document();
        QElapsedTimer clock;
        clock.start();
        switch (kind) {
        case WaitKind::NewHeading:
            waits.WaitForNewHeading(*document, QString());
            break;
        case WaitKind::Heading: {
            std::shared_ptr<IHTMLElementCollection> headings;
            found = waits.WaitForHeading(browser, document, headings) && found;
            break;
        }
        case WaitKind::Provider: {
            ExposeData data;
            Is24ExposeReader::ScriptCache script;
            Is24ExposeReader::findProvider(*document, pump, data, script);
            found = !data.Anbieter.isEmpty() && found;
            break;
        }
        case WaitKind::IdPrefix:
            found = PageWaits::WaitForIdPrefix(pump, *document, QStringLiteral("div"),
                                               ProviderPrefix) != nullptr &&
                    found;
            break;
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return summary(std::move(ms), found);
}

// The walk's visit of a result page of real size: every link's address and paging attribute.
CheckFigures timeLinkVisit(QWebEnginePage &page, Model model, int expectedLinks)
{
    ModelBrowser browser(page, model);
    std::vector<double> ms;
    bool found = true;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        ExposeLinkList links;
        bool next = false;
        const auto all = browser.Document()->all()->tags(QStringLiteral("a"));
        const int count = all->length();
        for (int k = 0; k < count; ++k) {
            const auto link = all->item(k);
            if (!link)
                continue;
            links.collect(link->getAttribute(QStringLiteral("href")));
            if (link->getAttribute(QStringLiteral("data-is24-qa"))
                    .startsWith(QLatin1String("paging_bottom_next"))) {
                next = true;
                break;
            }
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        found = found && next && links.links().size() == expectedLinks;
    }
    return summary(std::move(ms), found);
}

// What the row step reads of an exposé's body: whether its text mentions a foreclosure.
CheckFigures timeForeclosureRead(QWebEnginePage &page, Model model)
{
    ModelBrowser browser(page, model);
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        RowRules::mentionsForeclosure(*browser.Document());
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return summary(std::move(ms), true);
}

// One look of the walk's settling wait at a result page of real size: what stands for the
// addresses of its links, compared with the look before.
CheckFigures timeLinkLook(QWebEnginePage &page, Model model)
{
    ModelBrowser browser(page, model);
    std::vector<double> ms;
    bool same = true;
    QString before;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        QString digest =
            browser.Document()->attributeDigest(QStringLiteral("a"), QStringLiteral("href"));
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        same = same && (i == 0 || digest == before);
        before = std::move(digest);
    }
    return summary(std::move(ms), same);
}

// The reading steps of one exposé of real size (address, figures, imprint).
CheckFigures timeExposeReading(QWebEnginePage &page, Model model)
{
    ModelBrowser browser(page, model);
    std::vector<double> ms;
    bool found = true;
    for (int i = 0; i < 20; ++i) {
        ExposeData data;
        Is24ExposeReader::ScriptCache script;
        QElapsedTimer clock;
        clock.start();
        const auto document = browser.Document();
        Is24ExposeReader::readAddress(*document, data, script);
        Is24ExposeReader::readFigures(*document, data, QLatin1Char(','));
        Is24ExposeReader::readImprint(*document, data);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        found = found && data.Preis > 0 && data.Miete > 0 && !data.Ort.isEmpty() &&
                !data.Impressum.isEmpty();
    }
    return summary(std::move(ms), found);
}

bool runRealSizeWaits(QWebEnginePage &page, const SamplePortalServer &server)
{
    const QUrl withoutHeading = server.url(RealSizePages::exposeWithoutHeadingPath(3));
    const QUrl withoutProvider = server.url(RealSizePages::exposeWithoutProviderPath(4));
    const QUrl complete = server.url(RealSizePages::exposePath(5));
    const QUrl resultPage = server.url(RealSizePages::startPath(2, 20));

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
        const bool ok = product.selfPercent() <= 5.0 && product.pagePercent() <= 5.0 &&
                        product.pagePercent() >= 0;
        held = held && ok;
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

    std::printf("\n== Reading a page of real size (20 reads; median) ==\n");
    std::printf("%-56s %16s %16s\n", "read, ms", "page model", "snapshot baseline");
    const CheckFigures reading = timeExposeReading(page, Model::Product);
    const CheckFigures readingBase = timeExposeReading(page, Model::Snapshot);
    row("exposé: address, figures, imprint", reading.medianMs, readingBase.medianMs, "%.2f");
    const CheckFigures body = timeForeclosureRead(page, Model::Product);
    const CheckFigures bodyBase = timeForeclosureRead(page, Model::Snapshot);
    row("exposé: the row's foreclosure look at the body's text", body.medianMs, bodyBase.medianMs,
        "%.2f");
    allFound = allFound && reading.found && readingBase.found;
    if (!loadAndSettle(page, resultPage, pump))
        return false;
    const CheckFigures visit = timeLinkVisit(page, Model::Product, 20);
    const CheckFigures visitBase = timeLinkVisit(page, Model::Snapshot, 20);
    row("result page: the walk's visit of its links", visit.medianMs, visitBase.medianMs, "%.2f");
    allFound = allFound && visit.found && visitBase.found;
    const CheckFigures look = timeLinkLook(page, Model::Product);
    const CheckFigures lookBase = timeLinkLook(page, Model::Snapshot);
    row("result page: one look of the settling wait", look.medianMs, lookBase.medianMs, "%.2f");
    allFound = allFound && look.found && lookBase.found;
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
    bool complete = true;

    if (wanted("small")) {
        const QUrl start = server.url(SamplePortalServer::generatedStartPath(Pages, PerPage));
        QtMessagePump sleeping;
        const SearchFigures product = search(*page, start, sleeping, folder.path());
        SpinningPump spinning;
        const SearchFigures baseline = search(*page, start, spinning, folder.path());
        printSearch("Harvest: one search through Is24Harvester, 3 small result pages x 7 "
                    "small exposés",
                    "QtMessagePump", "spinning pump", product, baseline);
        goal("overhead at most 50 ms per exposé (QtMessagePump)",
             product.overheadPerExpose() <= 50.0);
        goal("CPU at most 5 % of one core (QtMessagePump)", product.cpu.selfPercent() <= 5.0);
        const bool all = product.exposes == Pages * PerPage && baseline.exposes == Pages * PerPage;
        if (!all)
            std::printf("the search did not read all %d exposés\n", Pages * PerPage);
        complete = complete && all;
        std::fflush(stdout);
    }

    if (wanted("hybrid")) {
        // The hybrid view: two result pages paged by address, each exposé linked several
        // times; no exposé has a provider box, two name their provider in script data only,
        // the third has no provider source at all.
        const QUrl start = server.url(QStringLiteral("/is24-hybrid/suche?viewMode=HYBRID_VIEW"));
        QtMessagePump pump;
        const SearchFigures product = search(*page, start, pump, folder.path(), Model::Product);
        const SearchFigures baseline = search(*page, start, pump, folder.path(), Model::Snapshot);
        printSearch("Harvest: the hybrid view's walk, 2 result pages paged by address, 3 exposés "
                    "(one without any provider source)",
                    "page model", "snapshot baseline", product, baseline);
        goal("overhead at most 50 ms per exposé", product.overheadPerExpose() <= 50.0);
        goal("no provider wait runs its 10 s (no exposé carries a provider box)",
             product.providerWaits == 0);
        const bool all = product.exposes == HybridExposes && baseline.exposes == HybridExposes &&
                         product.rows == HybridExposes && baseline.rows == HybridExposes;
        if (!all)
            std::printf("the hybrid view's search did not read all %d exposés\n", HybridExposes);
        complete = complete && all;
        std::fflush(stdout);
    }

    if (wanted("waits"))
        complete = runRealSizeWaits(*page, server) && complete;

    if (wanted("large")) {
        const QUrl start = server.url(RealSizePages::startPath(LargePages, LargePerPage));
        QtMessagePump pump;
        const SearchFigures product = search(*page, start, pump, folder.path(), Model::Product);
        const SearchFigures baseline = search(*page, start, pump, folder.path(), Model::Snapshot);
        printSearch("Harvest: one search over pages of real size, 2 result pages x 4 exposés, "
                    "every other exposé without provider",
                    "page model", "snapshot baseline", product, baseline);
        // What loading and showing these pages costs without any search, over the same time.
        const CpuFigures alone = loadAlone(*page, product.pagesShown, product.wallMs);
        std::printf("the same %lld pages loaded without a search, over the same wall time:\n",
                    static_cast<long long>(product.pagesShown.size()));
        row("  CPU of this process / wall, % of one core", alone.selfPercent(), alone.selfPercent(),
            "%.2f");
        row("  CPU of the page process / wall, % of one core", alone.pagePercent(),
            alone.pagePercent(), "%.2f");
        row("  the search's CPU above the loads, this process, ms",
            product.cpu.selfMs - alone.selfMs, baseline.cpu.selfMs - alone.selfMs, "%.0f");
        row("  the search's CPU above the loads, page process, ms",
            product.cpu.pageMs - alone.pageMs, baseline.cpu.pageMs - alone.pageMs, "%.0f");
        goal("overhead at most 50 ms per exposé", product.overheadPerExpose() <= 50.0);
        const int expected = LargePages * LargePerPage;
        const bool all = product.exposes == expected && baseline.exposes == expected &&
                         product.rows == expected && baseline.rows == expected;
        if (!all)
            std::printf("the search over pages of real size did not read all %d exposés\n",
                        expected);
        complete = complete && all;
    }

    delete page;
    delete profile;
    return complete ? 0 : 1;
}

// A whole ImmobilienScout24 search in the real browser (Qt WebEngine, offscreen) over the
// sample portal's generated walk on 127.0.0.1, run through Is24Harvester with the program's
// message pump, side by side with the same search on a pump that spins instead of sleeping.
//
// Figures: the wall time of run(); the time the search's own waits take (every fixed pause
// counted as its nominal 1000 ms, every heading wait at its real length); the rest, per
// exposé, is what the program adds; and the CPU time of this process per wall time.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "harvest/MessagePump.h"
#include "harvest/QtMessagePump.h"
#include "harvest/SearchWindow.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/CsvWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/ProgramDir.h"
#include "settings/Registry.h"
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

#include <cstdio>
#include <memory>

namespace {

constexpr int Pages = 3;
constexpr int PerPage = 7;
constexpr quint32 PauseMs = 1000;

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
        m_inPause = true;
        m_pauseTick = m_lastTick;
        m_pauseStartNs = m_lastTickNs;
        if (!m_inWaits) {
            m_inWaits = true;
            m_waitsStartNs = m_lastTickNs;
        }
    }

    // The search did something other than wait for a page's heading.
    void onAction()
    {
        if (!m_inWaits)
            return;
        m_inWaits = false;
        waitsNs += m_clock.nsecsElapsed() - m_waitsStartNs;
    }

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

// The page model as the browser gives it, reporting to the meter what the search does.
class MeteredElement : public IHTMLElement
{
public:
    MeteredElement(std::shared_ptr<IHTMLElement> inner, WaitMeter &meter)
        : m_inner(std::move(inner)), m_meter(meter)
    {
    }
    QString getAttribute(const QString &name, int flags) override
    {
        return m_inner->getAttribute(name, flags);
    }
    QString innerText() override { return m_inner->innerText(); }
    void click() override
    {
        m_meter.onAction();
        m_inner->click();
    }

private:
    std::shared_ptr<IHTMLElement> m_inner;
    WaitMeter &m_meter;
};

class MeteredCollection : public IHTMLElementCollection
{
public:
    MeteredCollection(std::shared_ptr<IHTMLElementCollection> inner, WaitMeter &meter)
        : m_inner(std::move(inner)), m_meter(meter)
    {
    }
    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override
    {
        if (tagName.compare(QLatin1String("h1"), Qt::CaseInsensitive) != 0)
            m_meter.onAction();
        return std::make_shared<MeteredCollection>(m_inner->tags(tagName), m_meter);
    }
    int length() override { return m_inner->length(); }
    std::shared_ptr<IHTMLElement> item(int index) override
    {
        auto element = m_inner->item(index);
        if (!element)
            return nullptr;
        return std::make_shared<MeteredElement>(std::move(element), m_meter);
    }

private:
    std::shared_ptr<IHTMLElementCollection> m_inner;
    WaitMeter &m_meter;
};

class MeteredDocument : public IHTMLDocument2
{
public:
    MeteredDocument(std::shared_ptr<IHTMLDocument2> inner, WaitMeter &meter)
        : m_inner(std::move(inner)), m_meter(meter)
    {
    }
    std::shared_ptr<IHTMLElementCollection> all() override
    {
        return std::make_shared<MeteredCollection>(m_inner->all(), m_meter);
    }
    std::shared_ptr<IHTMLElement> body() override
    {
        m_meter.onAction();
        return std::make_shared<MeteredElement>(m_inner->body(), m_meter);
    }
    std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) override
    {
        m_meter.onAction();
        return std::make_shared<MeteredCollection>(m_inner->querySelectorAll(selectors), m_meter);
    }
    // Looked at while waiting for a page: not an action of the search.
    QString title() override { return m_inner->title(); }
    QString readyState() override { return m_inner->readyState(); }

private:
    std::shared_ptr<IHTMLDocument2> m_inner;
    WaitMeter &m_meter;
};

class MeteredBrowser : public IWebBrowser2
{
public:
    MeteredBrowser(IWebBrowser2 &inner, WaitMeter &meter) : m_inner(inner), m_meter(meter) {}
    void Navigate(const QString &url) override
    {
        m_meter.onAction();
        m_inner.Navigate(url);
    }
    std::shared_ptr<IHTMLDocument2> Document() override
    {
        return std::make_shared<MeteredDocument>(m_inner.Document(), m_meter);
    }
    QString LocationURL() override
    {
        m_meter.onAction();
        return m_inner.LocationURL();
    }
    void GoBack() override { m_inner.GoBack(); }
    LoadState loadState() override { return m_inner.loadState(); }
    QString loadError() override { return m_inner.loadError(); }

private:
    IWebBrowser2 &m_inner;
    WaitMeter &m_meter;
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
        m_meter.onAction();
        m_caption = caption;
        if (caption.endsWith(QLatin1String(" Status 1")))
            ++exposes;
    }
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return m_running; }
    void setSearchRunning(bool running) override { m_running = running; }
    HarvestSettings settingsValues() const override { return HarvestSettings(); }
    void autosave() override
    {
        m_meter.onAction();
        saved = CsvWriter::write(m_folder + QLatin1Char('/') + autosaveFileName(), m_list) ==
                CsvWriter::Result::Written;
    }
    void alertUser() override {}

    int exposes = 0;
    bool saved = false;

private:
    ResultListModel &m_list;
    WaitMeter &m_meter;
    QString m_folder;
    QString m_caption = QStringLiteral("Tessaly");
    bool m_breakit = false;
    bool m_running = false;
};

class MemoryRegistry : public Registry
{
public:
    std::optional<QString> readString(const QString &, const QString &) override { return {}; }
    bool writeString(const QString &, const QString &, const QString &) override { return true; }
    bool writeDword(const QString &, const QString &, quint32) override { return true; }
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

bool load(QWebEnginePage &page, const QUrl &address)
{
    QEventLoop loop;
    bool ok = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection =
        QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool finished) {
            ok = finished;
            loop.quit();
        });
    page.load(address);
    limit.start(30000);
    loop.exec();
    QObject::disconnect(connection);
    return ok;
}

struct SearchFigures
{
    double wallMs = 0;
    int exposes = 0;
    int rows = 0;
    bool saved = false;
    int pauses = 0;
    double pauseMs = 0;   // real
    double headingMs = 0; // real
    double cpuMs = 0;
    double renderCpuMs = -1;

    double prescribedMs() const { return pauses * double(PauseMs) + headingMs; }
    double overheadPerExpose() const { return (wallMs - prescribedMs()) / exposes; }
};

SearchFigures search(QWebEnginePage &page, const QUrl &start, MessagePump &pump,
                     const QString &folder)
{
    SearchFigures figures;
    if (!load(page, start)) {
        std::fprintf(stderr, "The sample portal's first result page did not load.\n");
        return figures;
    }
    WebEngineBrowser engine(&page);
    WaitMeter meter;
    MeteredPump meteredPump(pump, meter);
    MeteredBrowser browser(engine, meter);
    ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
    BenchWindow window(list, meter, folder);
    MemoryRegistry registry;
    Is24Harvester harvester(browser, meteredPump, window, list, registry,
                            QStringLiteral("tessaly"));

    const qint64 renderPid = page.renderProcessPid();
    const double renderBefore = cpuSecondsOf(renderPid);
    const double cpuBefore = cpuSecondsOfSelf();
    QElapsedTimer wall;
    wall.start();
    harvester.run();
    figures.wallMs = double(wall.nsecsElapsed()) / 1e6;
    figures.cpuMs = (cpuSecondsOfSelf() - cpuBefore) * 1e3;
    const double renderAfter = cpuSecondsOf(renderPid);
    if (renderBefore >= 0 && renderAfter >= 0)
        figures.renderCpuMs = (renderAfter - renderBefore) * 1e3;

    figures.exposes = window.exposes;
    figures.rows = list.count();
    figures.saved = window.saved;
    figures.pauses = meter.pauses;
    figures.pauseMs = double(meter.pauseNs) / 1e6;
    figures.headingMs = double(meter.waitsNs - meter.pauseNs) / 1e6;
    return figures;
}

void headlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace

int main(int argc, char **argv)
{
    headlessDefaults();
    QApplication app(argc, argv);
    SamplePortalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "The sample portal could not listen on 127.0.0.1.\n");
        return 1;
    }
    QTemporaryDir folder;
    auto *profile = new QWebEngineProfile(&app); // off the record
    auto *page = new QWebEnginePage(profile, profile);
    const QUrl start = server.url(SamplePortalServer::generatedStartPath(Pages, PerPage));

    // Warm-up: the render process starts and the page code is compiled before any timing.
    load(*page, server.url(QStringLiteral("/is24/gen/expose/1")));

    std::printf("Harvest: %d result pages x %d exposés of the sample portal on 127.0.0.1, "
                "Qt WebEngine offscreen (QT_QPA_PLATFORM=%s, QTWEBENGINE_CHROMIUM_FLAGS=%s)\n",
                Pages, PerPage, qgetenv("QT_QPA_PLATFORM").constData(),
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData());
    std::fflush(stdout);
    QtMessagePump sleeping;
    const SearchFigures product = search(*page, start, sleeping, folder.path());
    SpinningPump spinning;
    const SearchFigures baseline = search(*page, start, spinning, folder.path());

    std::printf("\n== Harvest: one search through Is24Harvester in the real browser ==\n");
    std::printf("%-52s %16s %16s\n", "figure", "QtMessagePump", "spinning pump");
    const auto row = [&](const char *name, double a, double b, const char *format) {
        char left[32];
        char right[32];
        std::snprintf(left, sizeof left, format, a);
        std::snprintf(right, sizeof right, format, b);
        std::printf("%-52s %16s %16s\n", name, left, right);
    };
    row("exposés read", product.exposes, baseline.exposes, "%.0f");
    row("rows in the list", product.rows, baseline.rows, "%.0f");
    row("autosave.csv written (1 = yes)", product.saved, baseline.saved, "%.0f");
    row("wall time of the search, ms", product.wallMs, baseline.wallMs, "%.0f");
    row("fixed pauses (count)", product.pauses, baseline.pauses, "%.0f");
    row("  their nominal length, ms", product.pauses * 1000.0, baseline.pauses * 1000.0, "%.0f");
    row("  their real length, ms", product.pauseMs, baseline.pauseMs, "%.1f");
    row("heading waits, real length, ms", product.headingMs, baseline.headingMs, "%.1f");
    row("prescribed = nominal pauses + heading waits, ms", product.prescribedMs(),
        baseline.prescribedMs(), "%.1f");
    row("overhead = wall - prescribed, ms", product.wallMs - product.prescribedMs(),
        baseline.wallMs - baseline.prescribedMs(), "%.1f");
    row("overhead per exposé, ms", product.overheadPerExpose(), baseline.overheadPerExpose(),
        "%.2f");
    row("CPU of this process (user+sys), ms", product.cpuMs, baseline.cpuMs, "%.0f");
    row("CPU / wall, % of one core", 100.0 * product.cpuMs / product.wallMs,
        100.0 * baseline.cpuMs / baseline.wallMs, "%.2f");
    row("render process CPU / wall, % (not counted above)",
        100.0 * product.renderCpuMs / product.wallMs,
        100.0 * baseline.renderCpuMs / baseline.wallMs, "%.2f");
    const bool complete = product.exposes == Pages * PerPage && baseline.exposes == Pages * PerPage;
    std::printf("goal: %-62s %s\n", "overhead at most 50 ms per exposé (QtMessagePump)",
                product.overheadPerExpose() <= 50.0 ? "HELD" : "MISSED");
    std::printf("goal: %-62s %s\n", "CPU at most 5 % of one core (QtMessagePump)",
                100.0 * product.cpuMs / product.wallMs <= 5.0 ? "HELD" : "MISSED");
    if (!complete)
        std::printf("the search did not read all %d exposés\n", Pages * PerPage);

    delete page;
    delete profile;
    return complete ? 0 : 1;
}

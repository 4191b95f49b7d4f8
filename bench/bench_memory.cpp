// The memory of the program over a long search: one search through Is24Harvester with a
// WebEngineBrowser over a headless QWebEnginePage (Qt WebEngine, offscreen) on the sample
// portal's generated walk on 127.0.0.1 (15 result pages x 30 exposés = 450 exposés), the
// search's rows in a ResultListModel shown in a QTreeView, as in the window. After every
// exposé it notes the memory of this process (the heap in use, as malloc counts it, and the
// resident anonymous memory from /proc) and of the page's process; it prints the figures
// every 50 exposés, the growth per 100 exposés after the first 50, and the figures once the
// search has ended and its page has been left.
//
// bench_memory [exposés] [clock factor]: the search's clock runs factor times faster than
// the wall clock (default 5: a fixed pause of 1000 ms takes 200 ms), so 450 exposés take a
// few minutes instead of a quarter of an hour; the search does the same calls in the same
// order, only its pauses are shorter. A factor of 1 runs it in real time.
//
// Baseline beside it: the same figures for a browser that loads the same 450 exposés one
// after the other without any search (QWebEnginePage::load alone), which is what Qt WebEngine
// itself keeps per page.
//
// bench_memory [exposés] [clock factor] window: the same search through the program's window
// instead (TMainForm with its list view, marks, listing history, caption and the visible
// browser of tab 1, started as a click on "Renditen finden" starts it), in a private home
// (settings, data folder and web profile in a temporary folder), with the C library's heap
// set as the program sets it at start. "window-plain-heap" leaves the heap as the C library
// sets it by default. The window's figures only; run it once headless and once on a display
// with the accessibility bridge on, the pages' content offered to assistive technology and a
// client that behaves as a screen reader (bench/accessibility-session.sh). With the bridge on
// it also counts the accessible objects alive in the process at every sample, and after the
// search those of the page the browser shows.

#include "BrowserBench.h"

#include "app/platform/LargeBuffers.h"
#include "app/window/MainUnit.h"
#include "app/window/PortalSearchRun.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "export/CsvWriter.h"
#include "harvest/MessagePump.h"
#include "harvest/QtMessagePump.h"
#include "harvest/SearchWindow.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/portal/SamplePortalServer.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Memory
{
    double heapMb = 0;     // malloc's bytes in use (arena and mapped chunks)
    double anonMb = 0;     // this process: resident anonymous memory
    double rssMb = 0;      // this process: resident memory
    double pageAnonMb = 0; // the page's process: resident anonymous memory
    int accessible = 0;    // accessible objects alive in this process
};

// The accessible objects alive in this process. Their ids are handed out one after the other
// from INT_MAX + 1, and a new object's id marks the end of those handed out so far.
int liveAccessibleObjects()
{
    QWidget probe;
    const QAccessible::Id last =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    int alive = 0;
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < last; ++id)
        if (QAccessible::accessibleInterface(id))
            ++alive;
    return alive;
}

// A field of /proc/<pid>/status in kB, as MB; -1 when it cannot be read.
double statusMb(const QString &pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

Memory measure(qint64 pagePid)
{
    const struct mallinfo2 info = mallinfo2();
    Memory memory;
    memory.heapMb = double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    memory.anonMb = statusMb(QStringLiteral("self"), "RssAnon");
    memory.rssMb = statusMb(QStringLiteral("self"), "VmRSS");
    memory.pageAnonMb = statusMb(QString::number(pagePid), "RssAnon");
    memory.accessible = QAccessible::isActive() ? liveAccessibleObjects() : 0;
    return memory;
}

// The search's clock, factor times faster than the wall clock.
class FastPump : public MessagePump
{
public:
    explicit FastPump(quint32 factor) : m_factor(factor) {}
    quint32 tickCount() override { return quint32(m_inner.tickCount() * quint64(m_factor)); }
    void processMessages() override { m_inner.processMessages(); }
    void waitForMessages(quint32 maxMs) override
    {
        m_inner.waitForMessages((maxMs + m_factor - 1) / m_factor);
    }

private:
    QtMessagePump m_inner;
    quint32 m_factor;
};

// A window of plain members that notes the memory after every exposé.
class MemoryWindow : public SearchWindow
{
public:
    MemoryWindow(ResultListModel &list, QWebEnginePage &page, QString folder)
        : m_list(list), m_page(page), m_folder(std::move(folder))
    {
    }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override
    {
        m_caption = caption;
        // Step 1 of an exposé: the exposé before it is done.
        if (caption.endsWith(QLatin1String(" Status 1")))
            samples.push_back(measure(m_page.renderProcessPid()));
    }
    bool breakit() const override { return false; }
    void setBreakit(bool) override {}
    bool searchRunning() const override { return m_running; }
    void setSearchRunning(bool running) override { m_running = running; }
    HarvestSettings settingsValues() const override { return HarvestSettings(); }
    void autosave() override
    {
        CsvWriter::write(m_folder + QStringLiteral("/autosave.csv"), m_list);
    }
    void alertUser() override {}

    std::vector<Memory> samples; // samples[k]: after k exposés

private:
    ResultListModel &m_list;
    QWebEnginePage &m_page;
    QString m_folder;
    QString m_caption = QStringLiteral("Tessaly");
    bool m_running = false;
};

// Handles events for ms of wall time, so that what the last page left is cleaned up.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void printSeries(const char *title, const std::vector<Memory> &samples, const Memory &start,
                 const Memory &end, int exposes)
{
    std::printf("\n== %s ==\n", title);
    std::printf("%-28s %12s %12s %12s %16s %12s\n", "after exposés", "heap MB", "anon MB", "RSS MB",
                "page anon MB", "accessible");
    const auto line = [](const char *name, const Memory &m) {
        std::printf("%-28s %12.1f %12.1f %12.1f %16.1f %12d\n", name, m.heapMb, m.anonMb, m.rssMb,
                    m.pageAnonMb, m.accessible);
    };
    line("start", start);
    for (int k = 50; k < int(samples.size()); k += 50) {
        char name[32];
        std::snprintf(name, sizeof name, "%d", k);
        line(name, samples.at(k));
    }
    line("after the search", end);
    if (int(samples.size()) > 100) {
        const Memory &from = samples.at(50);
        const Memory &to = samples.back();
        const double hundreds = double(samples.size() - 1 - 50) / 100.0;
        std::printf("growth per 100 exposés after the first 50: heap %.2f MB, anon %.2f MB, RSS "
                    "%.2f MB, page anon %.2f MB\n",
                    (to.heapMb - from.heapMb) / hundreds, (to.anonMb - from.anonMb) / hundreds,
                    (to.rssMb - from.rssMb) / hundreds,
                    (to.pageAnonMb - from.pageAnonMb) / hundreds);
    }
    std::printf("after the search against the start: heap %+.1f MB, anon %+.1f MB, RSS %+.1f MB "
                "(%d exposés)\n",
                end.heapMb - start.heapMb, end.anonMb - start.anonMb, end.rssMb - start.rssMb,
                exposes);
    std::fflush(stdout);
}

// Points every per-user location into home, so that the window reads and writes no real
// settings, data folder or web profile.
void usePrivateHome(const QString &home)
{
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString path = home + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    }
}

// Handles events until done() holds or limitMs of wall time have passed.
bool waitUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The accessible objects below a browser view: the tree of the page it shows.
int pageObjects(QWebEngineView &view)
{
    QList<QAccessibleInterface *> open{QAccessible::queryAccessibleInterface(&view)};
    int count = -1;
    while (!open.isEmpty() && count < 100000) {
        QAccessibleInterface *one = open.takeLast();
        if (!one)
            continue;
        ++count;
        for (int i = 0; i < one->childCount(); ++i)
            open.append(one->child(i));
    }
    return count;
}

// The search through the program's window on the first result page of the generated walk.
int runWindow(int pages, int perPage, quint32 factor, bool plainHeap)
{
    SamplePortalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "The sample portal could not listen on 127.0.0.1.\n");
        return 1;
    }
    std::printf("Memory over one search of %d exposés (%d result pages x %d) through the window "
                "on the sample portal on 127.0.0.1, search clock x%u, platform %s, heap %s\n",
                pages * perPage, pages, perPage, factor,
                qPrintable(QGuiApplication::platformName()),
                plainHeap ? "as the C library sets it" : "as the program sets it");
    std::fflush(stdout);

    TMainForm window;
    FastPump pump(factor);
    window.findChild<PortalSearchRun *>(QStringLiteral("TabSheet1"))->setPump(&pump);
    const QUrl start = server.url(SamplePortalServer::generatedStartPath(pages, perPage));
    window.form().Edit1->setText(start.toString());
    window.show();
    QWebEngineView *view = window.form().WebBrowser1;
    if (!waitUntil(
            [&] {
                return view->url() == start && !view->title().isEmpty() &&
                       !view->page()->isLoading();
            },
            30000)) {
        std::fprintf(stderr, "The first result page did not load in the window.\n");
        return 1;
    }
    settle(1000);

    std::vector<Memory> samples;
    // Step 1 of an exposé: the exposé before it is done.
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, [&](const QString &title) {
        if (title.endsWith(QLatin1String(" Status 1")))
            samples.push_back(measure(view->page()->renderProcessPid()));
    });
    const Memory before = measure(view->page()->renderProcessPid());
    samples.push_back(before);
    window.form().BitBtn2->click();
    const int rows = window.form().ListView1->model()->rowCount();
    // The program after a search: the rows stay in the list, the browser shows the last
    // exposé.
    settle(3000);
    const Memory after = measure(view->page()->renderProcessPid());
    printSeries("Search through the window (rows stay in the list)", samples, before, after, rows);
    std::printf("accessibility: %s; the page shown after the search: %d accessible objects\n",
                QAccessible::isActive() ? "active" : "not active", pageObjects(*view));
    std::fflush(stdout);
    return rows == pages * perPage ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const int exposes = argc > 1 ? std::max(30, std::atoi(argv[1])) : 450;
    const quint32 factor = argc > 2 ? quint32(std::max(1, std::atoi(argv[2]))) : 5u;
    const bool plainHeap = argc > 3 && qstrcmp(argv[3], "window-plain-heap") == 0;
    const bool throughWindow = plainHeap || (argc > 3 && qstrcmp(argv[3], "window") == 0);
    const int perPage = 30;
    const int pages = (exposes + perPage - 1) / perPage;

    QTemporaryDir home;
    if (throughWindow) {
        // As the program starts.
        if (!plainHeap)
            keepLargeBuffersOutOfHeap();
        usePrivateHome(home.path());
    }
    bench::headlessDefaults();
    QApplication app(argc, argv);
    if (throughWindow) {
        QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        return runWindow(pages, perPage, factor, plainHeap);
    }

    SamplePortalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "The sample portal could not listen on 127.0.0.1.\n");
        return 1;
    }
    QTemporaryDir folder;
    auto *profile = new QWebEngineProfile(&app); // off the record
    auto *page = new QWebEnginePage(profile, profile);
    bench::load(*page, server.url(QStringLiteral("/is24/gen/expose/1")));
    settle(500);

    std::printf("Memory over one search of %d exposés (%d result pages x %d) on the sample "
                "portal on 127.0.0.1, search clock x%u\n",
                pages * perPage, pages, perPage, factor);
    std::fflush(stdout);

    // The search.
    int rows = 0;
    {
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        QTreeView view;
        view.setModel(&list);
        view.resize(1200, 600);
        view.show();
        WebEngineBrowser browser(page);
        FastPump pump(factor);
        MemoryWindow window(list, *page, folder.path());
        Is24Harvester harvester(browser, pump, window, list);
        if (!bench::load(*page,
                         server.url(SamplePortalServer::generatedStartPath(pages, perPage)))) {
            std::fprintf(stderr, "The first result page did not load.\n");
            return 1;
        }
        settle(500);
        const Memory start = measure(page->renderProcessPid());
        harvester.run();
        rows = list.count();
        // The program after a search: the list stays, the page shows the last exposé.
        settle(2000);
        const Memory end = measure(page->renderProcessPid());
        window.samples.insert(window.samples.begin(), start);
        printSeries("Search through Is24Harvester (rows stay in the list)", window.samples, start,
                    end, rows);
    }

    // The baseline: the same pages loaded one after the other, nothing else.
    {
        bench::load(*page, server.url(QStringLiteral("/is24/gen/expose/1")));
        settle(500);
        std::vector<Memory> samples;
        const Memory start = measure(page->renderProcessPid());
        samples.push_back(start);
        for (int k = 1; k <= pages * perPage; ++k) {
            bench::load(*page, server.url(QStringLiteral("/is24/gen/expose/%1").arg(k)));
            samples.push_back(measure(page->renderProcessPid()));
        }
        settle(2000);
        printSeries("Baseline: the same exposés loaded one after the other, no search", samples,
                    start, measure(page->renderProcessPid()), pages * perPage);
    }

    delete page;
    delete profile;
    return rows == pages * perPage ? 0 : 1;
}

// The listing history: marking a row as it is recorded, against a store of 100,000 sightings
// (50,000 listings seen by two searches each), and opening the history window on those
// 50,000 listings; the store's size per 10,000 sightings. Baselines do the same work the
// plain way: the previous sighting found by scanning a table of sightings without index or
// listing table, and the listings shown as a QTableWidget of one item per cell.

#include "BenchTable.h"
#include "SampleRows.h"
#include "lists/ListingText.h"

#include "app/history/HistoryWindow.h"
#include "history/HistoryListModel.h"
#include "history/HistoryStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

constexpr int Listings = 50000;
constexpr int Searches = 2;
const QChar Comma = QLatin1Char(',');

QTemporaryDir *folder = nullptr;
HistoryStore *store = nullptr;
qint64 benchSearch = 0;
int nextNew = 0;
int nextKnown = 0;
double fillMs = 0;
qint64 storeBytes = 0;

QDateTime when(int search)
{
    return QDateTime(QDate(2026, 11, 1).addDays(7 * search), QTime(10, 0), Qt::UTC);
}

// Listing k as search s sees it: the same cells, the price 1,000 € lower each search for
// every third listing.
Listing sighting(int k, int s)
{
    Listing listing = SampleRows::row(k);
    if (k % 3 == 0)
        listing.Preis -= 1000 * s;
    return listing;
}

void fill(HistoryStore &target)
{
    QElapsedTimer timer;
    timer.start();
    for (int s = 0; s < Searches; ++s) {
        const qint64 search = target.beginSearch(QStringLiteral("https://portal/suche"), when(s));
        for (int k = 0; k < Listings; ++k)
            target.record(search, sighting(k, s), Comma, when(s), nullptr);
        target.endSearch(search, when(s), Listings, false);
    }
    fillMs = double(timer.elapsed());
}

// A new listing (never seen) recorded and marked.
void BM_MarkNewRow(benchmark::State &state)
{
    for (auto _ : state) {
        SightingMark mark;
        if (!store->record(benchSearch, SampleRows::row(Listings + nextNew++), Comma, when(3),
                           &mark) ||
            mark.kind != RowMark::New)
            state.SkipWithError("record failed");
    }
}
BENCHMARK(BM_MarkNewRow)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// A listing seen before, recorded and compared with its previous sighting.
void BM_MarkKnownRow(benchmark::State &state)
{
    for (auto _ : state) {
        SightingMark mark;
        if (!store->record(benchSearch, sighting(nextKnown++ % Listings, 3), Comma, when(3), &mark))
            state.SkipWithError("record failed");
    }
}
BENCHMARK(BM_MarkKnownRow)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Baseline: the sightings alone in a plain table; the previous sighting of a key is found by
// reading the table, the new one appended, one transaction per row as in the store.
QSqlDatabase plainDb;
void BM_PlainScanMark(benchmark::State &state)
{
    QSqlQuery find(plainDb);
    find.prepare(
        QStringLiteral("SELECT price FROM plain WHERE key = ? ORDER BY rowid DESC LIMIT 1"));
    QSqlQuery insert(plainDb);
    insert.prepare(QStringLiteral("INSERT INTO plain(key, price, cells) VALUES(?, ?, ?)"));
    // Keys never seen, also over repetitions: each lookup reads the whole table.
    static int k = 0;
    for (auto _ : state) {
        const Listing listing = SampleRows::row(Listings + 500000 + k++);
        const QStringList cells = ListingText::cells(listing, Comma);
        QSqlQuery(plainDb).exec(QStringLiteral("BEGIN"));
        find.addBindValue(cells.at(6));
        if (!find.exec())
            state.SkipWithError(qPrintable(find.lastError().text()));
        benchmark::DoNotOptimize(find.next());
        find.finish();
        insert.addBindValue(cells.at(6));
        insert.addBindValue(double(listing.Preis));
        insert.addBindValue(cells.join(QLatin1Char(';')));
        insert.exec();
        QSqlQuery(plainDb).exec(QStringLiteral("COMMIT"));
    }
}
BENCHMARK(BM_PlainScanMark)->Unit(benchmark::kMicrosecond)->Repetitions(3)->Iterations(20);

// Opening "Verlauf": the window made, the listings read from the store, shown and painted.
void BM_OpenHistoryWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto *window = new HistoryWindow;
        window->load(store);
        window->show();
        QCoreApplication::processEvents();
        auto *table = window->findChild<QTableView *>(QStringLiteral("HistoryTable"));
        table->viewport()->repaint();
        state.PauseTiming();
        if (table->model()->rowCount() < Listings)
            state.SkipWithError("listings missing");
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

// Part of the above: the listings read from the store.
void BM_ReadListings(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(store->listings());
}
BENCHMARK(BM_ReadListings)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Baseline: the same listings as a QTableWidget with an item per cell, shown and painted.
void BM_PlainTableWidget(benchmark::State &state)
{
    for (auto _ : state) {
        auto *table = new QTableWidget;
        const QList<ListingSummary> listings = store->listings();
        HistoryListModel texts;
        texts.setListings(listings);
        table->setColumnCount(HistoryListModel::ColumnCount);
        table->setRowCount(int(listings.size()));
        for (int r = 0; r < texts.rowCount(); ++r)
            for (int c = 0; c < HistoryListModel::ColumnCount; ++c)
                table->setItem(r, c, new QTableWidgetItem(texts.index(r, c).data().toString()));
        table->resize(980, 620);
        table->show();
        QCoreApplication::processEvents();
        table->viewport()->repaint();
        state.PauseTiming();
        delete table;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainTableWidget)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
        HistoryStore filling;
        if (!filling.open(path))
            return 1;
        fill(filling);
    }
    // Closed, so the log is folded into the file: its size is the store's.
    storeBytes = QFileInfo(path).size();
    HistoryStore opened;
    if (!opened.open(path))
        return 1;
    store = &opened;
    const qint64 sightings = opened.sightingCount();
    benchSearch = opened.beginSearch(QStringLiteral("https://portal/suche"), when(3));

    plainDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plainDb.setDatabaseName(dir.filePath(QStringLiteral("plain.sqlite")));
    plainDb.open();
    QSqlQuery(plainDb).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    QSqlQuery(plainDb).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    QSqlQuery(plainDb).exec(QStringLiteral("CREATE TABLE plain(key TEXT, price REAL, cells TEXT)"));
    QSqlQuery(plainDb).exec(QStringLiteral("BEGIN"));
    {
        QSqlQuery insert(plainDb);
        insert.prepare(QStringLiteral("INSERT INTO plain(key, price, cells) VALUES(?, ?, ?)"));
        for (int s = 0; s < Searches; ++s)
            for (int k = 0; k < Listings; ++k) {
                const Listing listing = sighting(k, s);
                const QStringList cells = ListingText::cells(listing, Comma);
                insert.addBindValue(cells.at(6));
                insert.addBindValue(double(listing.Preis));
                insert.addBindValue(cells.join(QLatin1Char(';')));
                insert.exec();
            }
    }
    QSqlQuery(plainDb).exec(QStringLiteral("COMMIT"));

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double markNew = reporter.ns("BM_MarkNewRow/repeats:3") / 1e6;
    const double markKnown = reporter.ns("BM_MarkKnownRow/repeats:3") / 1e6;
    const double plainMark = reporter.ns("BM_PlainScanMark/iterations:20/repeats:3") / 1e6;
    const double window = reporter.ns("BM_OpenHistoryWindow/iterations:1/repeats:3") / 1e6;
    const double read = reporter.ns("BM_ReadListings/repeats:3") / 1e6;
    const double widget = reporter.ns("BM_PlainTableWidget/iterations:1/repeats:3") / 1e6;

    SummaryTable table("History: 50,000 listings x 2 searches = 100,000 sightings (fastest of 3 "
                       "repetitions)");
    table.line("sightings in the store %lld; filling them, one commit per row: %.0f ms "
               "(%.1f us per row)",
               static_cast<long long>(sightings), fillMs, fillMs * 1000.0 / (Listings * Searches));
    table.line("store file %lld bytes = %.2f MB per 10,000 sightings (29 cells each)",
               static_cast<long long>(storeBytes), storeBytes / 1e6 / (double(sightings) / 10000));
    table.header("figure                                                 ms");
    table.line("mark a new row (record + commit + mark)           %10.3f", markNew);
    table.line("mark a known row (record + commit + price mark)   %10.3f", markKnown);
    table.line("baseline: scan the plain sightings table          %10.3f", plainMark);
    table.line("ratio baseline / new row                          %10.1f", plainMark / markNew);
    table.line("open the history window on 50,000 listings        %10.1f", window);
    table.line("  of which reading the listings from the store    %10.1f", read);
    table.line("baseline: QTableWidget, one item per cell         %10.1f", widget);
    table.line("ratio baseline / window                           %10.1f", widget / window);
    table.goal("a new row marked in at most 1 ms (100,000 sightings)", markNew <= 1.0);
    table.goal("history window open with 50,000 listings in at most 300 ms", window <= 300.0);
    plainDb.close();
    plainDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return 0;
}

// The history store: what goes in comes out, a file of the first layout is brought forward
// with its rows, a file of a later layout is refused, and "nicht mehr gefunden".

#include "HistoryRows.h"

#include "history/HistoryListModel.h"
#include "history/HistoryStore.h"
#include "lists/ListingCalc.h"
#include "lists/ListingFigures.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"

#include <QAbstractItemModelTester>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

const QChar Comma = QLatin1Char(',');

// Gives a UTC time in December 2026. The default hour of 10 lets calls with a later hour order
// events within one day.
QDateTime at(int day, int hour = 10)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC);
}

// Runs statements on a file with a connection of its own, closed afterwards.
bool runOn(const QString &path, const QStringList &statements)
{
    // Once a statement fails, ok stays false and the remaining statements are skipped, but the
    // connection is still closed.
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (ok && !query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Every file lives in the one temporary directory, so each case picks its own file name.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void roundTrip()
    {
        const QString file = path("roundtrip.sqlite");
        const Listing first = HistoryRows::expose(250000, 4711);
        Listing cheaper = HistoryRows::expose(239000, 4711);
        // Semicolons, quotes and an equals sign must come back unchanged in the listing's title
        // and in its title cell.
        cheaper.Titel = QStringLiteral("Neuer Titel; mit \"Zeichen\" =1+1");
        {
            HistoryStore store;
            QVERIFY2(store.open(file), qPrintable(store.errorText()));
            QCOMPARE(store.schemaVersion(), HistoryStore::SchemaVersion);
            const qint64 s1 = store.beginSearch(QStringLiteral("https://portal/suche"), at(7));
            QVERIFY(s1 > 0);
            QVERIFY(store.record(s1, first, Comma, at(7, 11), nullptr));
            QVERIFY(store.endSearch(s1, at(7, 12), 1, false));
            const qint64 s2 = store.beginSearch(QStringLiteral("https://portal/suche"), at(14));
            QVERIFY(store.record(s2, cheaper, Comma, at(14, 11), nullptr));
            // The second search ends with true, which reads back below as stopped.
            QVERIFY(store.endSearch(s2, at(14, 12), 1, true));
        }
        HistoryStore store;
        QVERIFY(store.open(file));
        const QList<SearchRecord> searches = store.searches();
        QCOMPARE(searches.size(), 2);
        QCOMPARE(searches.at(0).startAddress, QStringLiteral("https://portal/suche"));
        QCOMPARE(searches.at(0).started, at(7));
        QCOMPARE(searches.at(0).ended, at(7, 12));
        QCOMPARE(searches.at(0).rowsAdded, 1);
        QVERIFY(!searches.at(0).stopped);
        QVERIFY(searches.at(1).stopped);

        const QList<ListingSummary> listings = store.listings();
        // Both rows carry exposé 4711, so they form one listing with two sightings.
        QCOMPARE(listings.size(), 1);
        const ListingSummary &l = listings.first();
        QCOMPARE(store.key(l.id), QStringLiteral("expose:4711"));
        QCOMPARE(l.firstSeen, at(7, 11));
        QCOMPARE(l.lastSeen, at(14, 11));
        // firstPrice keeps the first row's 250000, while price and title follow the latest row.
        QCOMPARE(l.firstPrice, 250000.0);
        QCOMPARE(l.price, 239000.0);
        QCOMPARE(l.yield, 5.25);
        QCOMPARE(l.title, cheaper.Titel);
        // The place joins the post code and the town with one space.
        QCOMPARE(l.place, QStringLiteral("12345 Musterstadt"));
        QCOMPARE(store.link(l.id), cheaper.Link);

        const QList<SightingRecord> sightings = store.sightings(l.id);
        QCOMPARE(sightings.size(), 2);
        // The rows' texts as the list shows them.
        QCOMPARE(sightings.at(0).cells, ListingText::cells(first, Comma));
        QCOMPARE(sightings.at(1).cells, ListingText::cells(cheaper, Comma));
        QCOMPARE(sightings.at(1).cells.value(ResultColumns::Titel), cheaper.Titel);
        QCOMPARE(sightings.at(1).cells.value(ResultColumns::Preis), QStringLiteral("239000"));
        QCOMPARE(sightings.at(0).price, 250000.0);
        QCOMPARE(sightings.at(1).rent, 7320.0);
        QCOMPARE(sightings.at(1).seen, at(14, 11));
        QCOMPARE(store.sightingCount(), 2);
        QCOMPARE(store.listingOf(QStringLiteral("expose:4711")), l.id);
        // A key never recorded yields id 0.
        QCOMPARE(store.listingOf(QStringLiteral("expose:1")), qint64(0));

        // The user's own figures of a listing, kept under its key; emptied with the rest.
        CalcOverrides own;
        own.coldRentCents = 80000;
        own.commission = Rate::percent(3.57);
        own.land = Land::Bremen;
        own.buildingShare = Rate::percent(80.5);
        own.degressiveAfa = true;
        QVERIFY(store.setOverrides(QStringLiteral("expose:4711"), own));
        const CalcOverrides kept = store.overrides(QStringLiteral("expose:4711"));
        QCOMPARE(kept.coldRentCents, own.coldRentCents);
        // A figure left unset reads back as unset.
        QVERIFY(!kept.hausgeldShareCents);
        // Rate::percent(3.57) reads back as 3570 units, that is, a thousand units to the percent.
        QCOMPARE(kept.commission->units, qint64(3570));
        QCOMPARE(kept.land, Land::Bremen);
        QCOMPARE(kept.buildingShare, std::optional<Rate>(Rate::percent(80.5)));
        QVERIFY(kept.degressiveAfa);
        QVERIFY(store.overrides(QStringLiteral("expose:1")).isEmpty());
        // The depreciation's choice alone is kept as well.
        CalcOverrides degressiveOnly;
        // Overrides holding only this flag still count as not empty and are stored.
        degressiveOnly.degressiveAfa = true;
        QVERIFY(store.setOverrides(QStringLiteral("expose:2"), degressiveOnly));
        QVERIFY(store.overrides(QStringLiteral("expose:2")).degressiveAfa);

        // clear also drops the overrides stored under a listing's key, as well as listings,
        // searches and sightings.
        QVERIFY(store.clear());
        QVERIFY(store.overrides(QStringLiteral("expose:4711")).isEmpty());
        QVERIFY(store.listings().isEmpty());
        QVERIFY(store.searches().isEmpty());
        QCOMPARE(store.sightingCount(), 0);
    }

    // The history window's investor figures come from the numbers of the listing's latest
    // row, with the Land of the search's address where the post code names none.
    void calculationColumnsFromTheRecordedNumbers()
    {
        HistoryStore store;
        QVERIFY(store.open(path("calc.sqlite")));
        // Garage, actual rent, area, year and kind of property feed the investor figures, so each
        // must survive the store.
        Listing row = HistoryRows::expose(249000, 90000101);
        row.Garage = 15000;
        row.rentSource = Listing::RentSource::Actual;
        row.MieteIst = 10680;
        row.Wohnflaeche = 85.5;
        row.Baujahr = 1972;
        row.Objektart = QStringLiteral("Mehrfamilienhaus");
        // The address carries the Bavarian state in its path, and that is where the Land column's
        // "Bayern" comes from.
        const QString address =
            QStringLiteral("https://www.immobilienscout24.de/Suche/de/bayern/wohnung-kaufen");
        QVERIFY(store.record(store.beginSearch(address, at(1)), row, Comma, at(1), nullptr));

        CalcAssumptions assumptions;
        // 2000 hundredths is a target price factor of 20.
        assumptions.targetPriceFactorHundredths = 2000;
        CalcContext context;
        context.day = QDate(2026, 12, 14);
        HistoryListModel model;
        model.setListings(store.listings());
        model.setCalculation(assumptions, context);
        // The expected cells come from the original row, while the model reads only what the store
        // kept; equal texts mean no figure was lost.
        const QList<CalcColumns::Cell> expected =
            ListingFigures::cells(row, address, assumptions, context);
        QCOMPARE(model.headerData(HistoryListModel::CalcFirstColumn, Qt::Horizontal),
                 QVariant(QStringLiteral("Land")));
        QCOMPARE(model.index(0, HistoryListModel::CalcFirstColumn).data().toString(),
                 QStringLiteral("Bayern"));
        // Every figure but the Kreis's level and the rent against it, which need a post code.
        for (int i = 0; i < CalcColumns::Count; ++i) {
            // Of Count columns, only the last two (indices Count-2 and Count-1) are empty for this
            // row.
            QCOMPARE(expected.at(i).text.isEmpty(), i >= CalcColumns::Count - 2);
            QCOMPARE(model.index(0, HistoryListModel::CalcFirstColumn + i).data().toString(),
                     expected.at(i).text);
        }
    }

    void unreadableFiguresAreKeptAsUnknown()
    {
        HistoryStore store;
        QVERIFY(store.open(path("unknown.sqlite")));
        const qint64 s = store.beginSearch(QStringLiteral("a"), at(7));
        // No price found: price 0, and the yield undefined ("NAN" in its cell).
        QVERIFY(store.record(s,
                             HistoryRows::row(0, QStringLiteral("x/expose/1"), {},
                                              std::numeric_limits<long double>::quiet_NaN()),
                             Comma, at(7), nullptr));
        // value(0) gives a default summary if no listing was stored, so the checks below still run
        // and fail.
        const ListingSummary l = store.listings().value(0);
        QCOMPARE(l.price, 0.0);
        QVERIFY(std::isnan(l.yield));
        // A listing with an unknown price makes changePercent yield NaN rather than a number.
        QVERIFY(std::isnan(HistoryListModel::changePercent(l)));
    }

    // A file as the first version of the program wrote it, with a listing seen twice.
    void migratesTheFirstLayout()
    {
        // A layout-1 file has no first_price column. Its listing row holds 200000, while its
        // earlier sighting read 210000.
        const QString file = path("version1.sqlite");
        QVERIFY(runOn(
            file, {
                      QStringLiteral(
                          "CREATE TABLE searches(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, "
                          "ended INTEGER, start_address TEXT NOT NULL, rows_added INTEGER NOT "
                          "NULL DEFAULT 0, stopped INTEGER NOT NULL DEFAULT 0)"),
                      QStringLiteral(
                          "CREATE TABLE listings(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                          "first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, first_search "
                          "INTEGER, last_search INTEGER, price REAL, rent REAL, yield REAL, title "
                          "TEXT, place TEXT, link TEXT)"),
                      QStringLiteral(
                          "CREATE TABLE sightings(id INTEGER PRIMARY KEY, search INTEGER NOT NULL, "
                          "listing INTEGER NOT NULL, seen INTEGER NOT NULL, price REAL, rent "
                          "REAL, yield REAL, cells TEXT NOT NULL)"),
                      QStringLiteral("CREATE INDEX sightings_listing ON sightings(listing, id)"),
                      QStringLiteral("INSERT INTO searches VALUES(1, 1000, 2000, 'a', 1, 0), "
                                     "(2, 3000, 4000, 'a', 1, 0)"),
                      QStringLiteral(
                          "INSERT INTO listings VALUES(1, 'expose:9', 1500, 3500, 1, 2, 200000, "
                          "9000, 4.5, 'Alt', '1 Ort', 'https://x/expose/9')"),
                      QStringLiteral(
                          "INSERT INTO sightings VALUES(1, 1, 1, 1500, 210000, 9000, 4.3, '[]'), "
                          "(2, 2, 1, 3500, 200000, 9000, 4.5, '[]')"),
                      QStringLiteral("PRAGMA user_version=1"),
                  }));
        HistoryStore store;
        QVERIFY2(store.open(file), qPrintable(store.errorText()));
        QCOMPARE(store.schemaVersion(), HistoryStore::SchemaVersion);
        const QList<ListingSummary> listings = store.listings();
        QCOMPARE(listings.size(), 1);
        // The upgrade takes the first price from the earliest sighting, giving 210000 and not the
        // listing row's 200000.
        QCOMPARE(listings.first().firstPrice, 210000.0);
        QCOMPARE(listings.first().price, 200000.0);
        QCOMPARE(store.sightingCount(), 2);
        // And it goes on working: the next sighting of the same exposé is cheaper still.
        SightingMark mark;
        const qint64 s3 = store.beginSearch(QStringLiteral("a"), at(14));
        // At 190000, below the latest 200000, the row is marked Cheaper, with 200000 as the
        // previous price.
        QVERIFY(store.record(s3, HistoryRows::expose(190000, 9), Comma, at(14), &mark));
        QCOMPARE(mark.kind, RowMark::Cheaper);
        QCOMPARE(mark.previousPrice, 200000.0);
    }

    // The exposé's terms of the latest row come back as recorded: the rent to the cent, the
    // commission as stated, the kind of property and the estimated units; the history window
    // shows the figures the list shows.
    void keepsTheExposeTerms()
    {
        HistoryStore store;
        QVERIFY(store.open(path("terms.sqlite")));
        Listing row = HistoryRows::expose(150025, 90000201);
        row.rentSource = Listing::RentSource::Actual;
        row.MieteIst = 7863; // 655,33 € × 12, truncated
        row.rentMonthCents = 65533;
        row.Wohnflaeche = 72.5;
        row.Baujahr = 1990;
        row.PLZ = QStringLiteral("04109");
        row.Objektart = QStringLiteral("Mehrfamilienhaus");
        row.commission = Commission::ofMonthlyRents(238, true);
        row.kind = ObjectType::Other;
        row.units = 2;
        row.unitsEstimated = true;
        row.hausgeldCents = 31250;
        QVERIFY(store.record(store.beginSearch(QStringLiteral("a"), at(1)), row, Comma, at(1),
                             nullptr));

        // figures rebuilds a Listing from the numbers stored with the latest row.
        const Listing kept = store.listings().value(0).figures;
        QCOMPARE(kept.hausgeldCents, std::optional<qint64>(31250));
        QCOMPARE(calcListingOf(kept).hausgeldCents, qint64(31250));
        QCOMPARE(kept.rentMonthCents, std::optional<qint64>(65533));
        // Only a monthly rent was given, so the yearly one stays unset.
        QVERIFY(!kept.rentYearCents);
        QCOMPARE(kept.commission, row.commission);
        QCOMPARE(kept.kind, row.kind);
        QCOMPARE(kept.units, 2);
        QVERIFY(kept.unitsEstimated);
        const CalcListing calc = calcListingOf(kept);
        // The calculation takes the exact monthly 65533 cents, not MieteIst / 12, which would give
        // 65525.
        QCOMPARE(calc.coldRentCents, std::optional<qint64>(65533));

        CalcContext context;
        context.day = QDate(2026, 12, 14);
        HistoryListModel model;
        model.setListings(store.listings());
        model.setCalculation(CalcAssumptions(), context);
        // The expected cells use the search address the store kept, so the model and the list work
        // from the same Land.
        const QList<CalcColumns::Cell> expected = ListingFigures::cells(
            row, store.listings().value(0).searchAddress, CalcAssumptions(), context);
        for (int i = 0; i < CalcColumns::Count; ++i)
            QCOMPARE(model.index(0, HistoryListModel::CalcFirstColumn + i).data().toString(),
                     expected.at(i).text);
    }

    // A file of the layout before the exposé's terms: its numbers stay, the calculation reads
    // them as before (the rent a twelfth of the yearly one), and the next row adds the terms.
    void upgradesTheLayoutBeforeTheTerms()
    {
        const QString file = path("version4.sqlite");
        {
            // Opening once creates a file of the current layout, whose searches table the
            // statements below reuse.
            HistoryStore store;
            QVERIFY(store.open(file));
        }
        // Back to layout 4: its table without the columns of layout 5.
        QVERIFY(runOn(
            file,
            {QStringLiteral("DROP TABLE listings"),
             QStringLiteral(
                 "CREATE TABLE listings(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                 "first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, first_search "
                 "INTEGER, last_search INTEGER, price REAL, rent REAL, yield REAL, title TEXT, "
                 "place TEXT, link TEXT, first_price REAL, garage INTEGER, rent_source INTEGER, "
                 "rent_actual INTEGER, living_area REAL, year_built INTEGER, object_type TEXT, "
                 "post_code TEXT)"),
             QStringLiteral("INSERT INTO searches VALUES(1, 1000, 2000, 'a', 1, 0)"),
             QStringLiteral("INSERT INTO listings VALUES(1, 'expose:9', 1500, 1500, 1, 1, 150025, "
                            "7863, 5.2, 'Alt', '04109 Leipzig', 'https://x/expose/9', 150025, 0, "
                            "0, 7863, 72.5, 1990, 'Mehrfamilienhaus', '04109')"),
             QStringLiteral("PRAGMA user_version=4")}));
        HistoryStore store;
        QVERIFY2(store.open(file), qPrintable(store.errorText()));
        QCOMPARE(store.schemaVersion(), HistoryStore::SchemaVersion);
        const Listing old = store.listings().value(0).figures;
        QCOMPARE(old.Preis, 150025);
        QCOMPARE(old.MieteIst, 7863);
        QCOMPARE(old.Objektart, QStringLiteral("Mehrfamilienhaus"));
        // The terms' columns were absent, so the monthly rent, the kind and the commission read as
        // unknown.
        QVERIFY(!old.rentMonthCents && !old.kind && !old.commission.isKnown());
        const CalcListing calc = calcListingOf(old);
        QCOMPARE(calc.coldRentCents, std::optional<qint64>(65525)); // 7.863 / 12 = 655,25
        // Without a stored kind, the calculation takes Other and one unit.
        QCOMPARE(calc.type, ObjectType::Other);
        QCOMPARE(calc.units, 1);

        Listing row = HistoryRows::expose(150025, 9);
        row.rentSource = Listing::RentSource::Actual;
        row.rentMonthCents = 65533;
        row.commission = Commission::none();
        QVERIFY(store.record(store.beginSearch(QStringLiteral("a"), at(14)), row, Comma, at(14),
                             nullptr));
        const Listing now = store.listings().value(0).figures;
        // The next row of the same exposé fills in the terms the upgraded row lacked.
        QCOMPARE(now.rentMonthCents, std::optional<qint64>(65533));
        QCOMPARE(now.commission, Commission::none());
    }

    // A file of the layout before the Hausgeld: its rows read without one (none known), the
    // next row of the listing keeps the exposé's.
    void upgradesTheLayoutBeforeTheHausgeld()
    {
        const QString file = path("version5.sqlite");
        {
            HistoryStore store;
            QVERIFY(store.open(file));
            QVERIFY(store.record(store.beginSearch(QStringLiteral("a"), at(1)),
                                 HistoryRows::expose(150025, 9), Comma, at(1), nullptr));
        }
        // Dropping the column and setting user_version to 5 turns the file back into the layout
        // before the Hausgeld.
        QVERIFY(runOn(file, {QStringLiteral("ALTER TABLE listings DROP COLUMN hausgeld_cents"),
                             QStringLiteral("PRAGMA user_version=5")}));
        HistoryStore store;
        QVERIFY2(store.open(file), qPrintable(store.errorText()));
        // Reopening brings the file up to version 6.
        QCOMPARE(store.schemaVersion(), 6);
        const Listing old = store.listings().value(0).figures;
        QCOMPARE(old.Preis, 150025);
        QVERIFY(!old.hausgeldCents);
        // An unknown Hausgeld enters the calculation as 0 cents.
        QCOMPARE(calcListingOf(old).hausgeldCents, qint64(0));

        Listing row = HistoryRows::expose(150025, 9);
        row.hausgeldCents = 28790;
        QVERIFY(store.record(store.beginSearch(QStringLiteral("a"), at(14)), row, Comma, at(14),
                             nullptr));
        QCOMPARE(store.listings().value(0).figures.hausgeldCents, std::optional<qint64>(28790));
    }

    void refusesALaterLayout()
    {
        const QString file = path("later.sqlite");
        // The file holds one table and a user_version one above the store's own.
        QVERIFY(runOn(
            file, {QStringLiteral("CREATE TABLE x(y)"),
                   QStringLiteral("PRAGMA user_version=%1").arg(HistoryStore::SchemaVersion + 1)}));
        HistoryStore store;
        QVERIFY(!store.open(file));
        QCOMPARE(store.failure(), HistoryStore::Failure::NewerVersion);
        // A refused file also leaves the store closed, not half open.
        QVERIFY(!store.isOpen());
    }

    // Gone: not found by the latest finished search of the start address that last found it.
    // A stopped search, another start address and a search still running say nothing.
    void notFoundAnyMore()
    {
        HistoryStore store;
        QVERIFY(store.open(path("gone.sqlite")));
        const QString a = QStringLiteral("https://portal/a");
        const QString b = QStringLiteral("https://portal/b");
        const qint64 s1 = store.beginSearch(a, at(1));
        for (int n : {1, 2, 3})
            QVERIFY(store.record(s1, HistoryRows::expose(100000, n), Comma, at(1), nullptr));
        QVERIFY(store.endSearch(s1, at(1, 11), 3, false));
        const qint64 s2 = store.beginSearch(b, at(2));
        QVERIFY(store.record(s2, HistoryRows::expose(100000, 4), Comma, at(2), nullptr));
        QVERIFY(store.endSearch(s2, at(2, 11), 1, false));
        // A stopped search says nothing about what is gone, so exposés 2 and 3 stay current after
        // it.
        const qint64 s3 = store.beginSearch(a, at(3)); // stopped after exposé 1
        QVERIFY(store.record(s3, HistoryRows::expose(100000, 1), Comma, at(3), nullptr));
        QVERIFY(store.endSearch(s3, at(3, 11), 1, true));
        // Sorting the keys makes the comparison independent of the order of the listings.
        auto goneKeys = [&] {
            QStringList keys;
            for (const ListingSummary &l : store.listings())
                if (l.gone)
                    keys.append(store.key(l.id));
            keys.sort();
            return keys;
        };
        QCOMPARE(goneKeys(), QStringList());
        const qint64 s4 = store.beginSearch(a, at(4)); // finds 2 only
        QVERIFY(store.record(s4, HistoryRows::expose(100000, 2), Comma, at(4), nullptr));
        // s4 has not ended, so its missing exposés do not yet count.
        QCOMPARE(goneKeys(), QStringList()); // still running
        QVERIFY(store.endSearch(s4, at(4, 11), 1, false));
        // The latest finished search of address a found only exposé 2, so 1 and 3 are gone. Exposé
        // 4 was last found under b, whose latest search s2 found it.
        QCOMPARE(goneKeys(), (QStringList{QStringLiteral("expose:1"), QStringLiteral("expose:3")}));

        HistoryListModel model;
        QAbstractItemModelTester tester(&model);
        model.setListings(store.listings());
        QCOMPARE(model.rowCount(), 4);
        // Exposé 2, seen last on day 4, is placed in row 0.
        QCOMPARE(model.data(model.index(0, HistoryListModel::TitleColumn)).toString(),
                 QStringLiteral("Wohnung an der https://www.immobilienscout24.de/expose/2"));
        int goneRows = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            goneRows += model.data(model.index(row, HistoryListModel::StateColumn)).toString() ==
                        QStringLiteral("nicht mehr gefunden");
        QCOMPARE(goneRows, 2);
    }

    // Seen without a row (filtered out, or its page failed) is not gone; a later price change
    // is dated by the sighting that read the earlier price.
    void seenWithoutARowIsNotGone()
    {
        HistoryStore store;
        QVERIFY(store.open(path("seen.sqlite")));
        const QString a = QStringLiteral("https://portal/a");
        const qint64 s1 = store.beginSearch(a, at(1));
        for (int n : {1, 2, 3})
            QVERIFY(store.record(s1, HistoryRows::expose(100000, n), Comma, at(1), nullptr));
        QVERIFY(store.endSearch(s1, at(1, 11), 3, false));
        const qint64 s2 = store.beginSearch(a, at(2)); // a row for 1; 2 and 4 found only
        QVERIFY(store.record(s2, HistoryRows::expose(100000, 1), Comma, at(2), nullptr));
        // recordSeen notes keys found without a row. Exposé 4 was never recorded, so it gains no
        // listing.
        QVERIFY(store.recordSeen(
            s2,
            {QStringLiteral("expose:1"), QStringLiteral("expose:2"), QStringLiteral("expose:4")},
            at(2, 11)));
        QVERIFY(store.endSearch(s2, at(2, 11), 1, false));
        QStringList gone;
        QHash<QString, QDateTime> lastSeen;
        for (const ListingSummary &l : store.listings()) {
            lastSeen.insert(store.key(l.id), l.lastSeen);
            if (l.gone)
                gone.append(store.key(l.id));
        }
        QCOMPARE(gone, QStringList{QStringLiteral("expose:3")});
        QCOMPARE(lastSeen.size(), 3); // a listing never recorded is not added
        // Exposé 1 keeps its row's time at(2) and not the later at(2, 11) of recordSeen.
        QCOMPARE(lastSeen.value(QStringLiteral("expose:1")), at(2)); // its row's time stays
        QCOMPARE(lastSeen.value(QStringLiteral("expose:2")), at(2, 11));

        const qint64 s3 = store.beginSearch(a, at(3));
        SightingMark mark;
        QVERIFY(store.record(s3, HistoryRows::expose(90000, 2), Comma, at(3), &mark));
        QCOMPARE(mark.kind, RowMark::Cheaper);
        // The sighting by recordSeen read no price, so the drop from 100000 is dated by the day-1
        // row that read it.
        QCOMPARE(mark.since, at(1));
    }

    // Searches a killed program left open are closed as broken off with the rows they
    // recorded; they say nothing about what is gone.
    void brokenOffSearchesAreClosed()
    {
        const QString file = path("killed.sqlite");
        {
            HistoryStore store;
            QVERIFY(store.open(file));
            const qint64 s1 = store.beginSearch(QStringLiteral("https://portal/a"), at(1));
            for (int n : {1, 2})
                QVERIFY(store.record(s1, HistoryRows::expose(100000, n), Comma, at(1, 10 + n),
                                     nullptr));
            QVERIFY(store.endSearch(s1, at(1, 13), 2, false));
            const qint64 s2 = store.beginSearch(QStringLiteral("https://portal/a"), at(2));
            QVERIFY(store.record(s2, HistoryRows::expose(100000, 1), Comma, at(2, 11), nullptr));
            // This search is left open with no rows, as a killed program would leave it.
            store.beginSearch(QStringLiteral("https://portal/b"), at(3));
        }
        HistoryStore store;
        QVERIFY(store.open(file));
        // Two searches, s2 and the one for address b, were never ended.
        QCOMPARE(store.closeBrokenOff(), 2);
        const QList<SearchRecord> searches = store.searches();
        QCOMPARE(searches.size(), 3);
        QCOMPARE(searches.at(0).stopped, false);
        // A broken-off search ends at the time of its last row, at(2, 11), and counts as stopped.
        QCOMPARE(searches.at(1).ended, at(2, 11));
        QCOMPARE(searches.at(1).rowsAdded, 1);
        QCOMPARE(searches.at(1).stopped, true);
        // With no rows, the search's own start time becomes its end.
        QCOMPARE(searches.at(2).ended, at(3));
        QCOMPARE(searches.at(2).rowsAdded, 0);
        for (const ListingSummary &l : store.listings())
            QVERIFY(!l.gone);
        // A second call finds nothing left open.
        QCOMPARE(store.closeBrokenOff(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"

// The tables beside the history: saved searches keep their names exactly and their order, the
// watch list and its notes outlive a reopened and an emptied history, a file of the previous
// layout gains both, and what one search changed is read back from the history.

#include "HistoryRows.h"

#include "history/HistoryStore.h"
#include "history/ListingKey.h"
#include "history/SavedSearchStore.h"
#include "history/SearchChanges.h"
#include "history/WatchList.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests the tables kept beside the search history by running whole searches through the local
// search() helper and then reading them back through SavedSearchStore, WatchList and
// SearchChangeReader. Each test uses its own SQLite file in one shared temporary directory, and
// data-driven tests put the data tag in the file name so their rows never share a store. The
// watch-list test needs a strict order: open, close, rewrite the file to the previous layout
// through a separate connection, then reopen it. The changes test compares a second search with
// one made on 7 December.
const QChar Comma = QLatin1Char(',');
const QString Address = QStringLiteral("https://portal/suche/leipzig");

// Builds a UTC time on the given December 2026 day: at(7) is 10:00 and at(7, 12) is noon, so a
// search begins, records its rows and ends in that order.
QDateTime at(int day, int hour = 10)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC);
}

// Derives the store's listing key from an exposé link, so a test can name a listing by number even
// if it was never recorded, as keyOf(2) is in the watch-list test.
QString keyOf(int expose)
{
    return ListingKey::fromLink(
        QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(expose));
}

// One complete search of start address that records the rows and sees their exposés.
qint64 search(HistoryStore &store, int day, const QList<Listing> &rows,
              const QString &address = Address, bool stopped = false)
{
    // Runs beginSearch, one record per row at 11:00, then recordSeen and endSearch at 12:00; any
    // failing step returns 0, which callers reject with "> 0".
    const qint64 id = store.beginSearch(address, at(day));
    QStringList keys;
    for (const Listing &row : rows) {
        // No sighting mark is asked for, because these tests only read the history afterwards.
        if (!store.record(id, row, Comma, at(day, 11), nullptr))
            return 0;
        keys.append(ListingKey::of(row));
    }
    // The search is told it saw exactly the rows it recorded; stopped is passed on because a
    // stopped search must not count listings as gone.
    if (!store.recordSeen(id, keys, at(day, 12)) ||
        !store.endSearch(id, at(day, 12), int(rows.size()), stopped))
        return 0;
    return id;
}

} // namespace

// Every slot works on files inside m_dir, which are removed together with the test object.
class TestSavedSearchStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Three names that must survive storage unchanged: quote and formula characters, markup with
    // entities, and 10,000 copies of one non-ASCII letter.
    void savedSearchesKeepNameAndOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("quotes") << QStringLiteral("Leipzig \"Altbau\" 'ruhig'; =1+1");
        QTest::addRow("markup") << QStringLiteral("<b>fett</b> &amp; <img src=x onerror=1> &&");
        QTest::addRow("10000 characters") << QString(10000, QChar(0x00e4));
    }

    void savedSearchesKeepNameAndOrder()
    {
        QFETCH(QString, name);
        const QString file = path(QStringLiteral("saved-%1.sqlite").arg(QTest::currentDataTag()));
        qint64 hostile = 0;
        {
            HistoryStore store;
            QVERIFY(store.open(file));
            SavedSearchStore saved(store);
            const qint64 first = saved.add(QStringLiteral("Dresden"), QStringLiteral("https://a"));
            hostile = saved.add(QStringLiteral("vorläufig"), QStringLiteral("https://b?x=1&y=2"));
            const qint64 third = saved.add(QStringLiteral("Halle"), QStringLiteral("https://c"));
            QVERIFY(first > 0 && hostile > 0 && third > 0);
            QVERIFY(saved.rename(hostile, name));
            // The order lists only third and hostile; Dresden is left out and must come after the
            // ordered entries.
            QVERIFY(saved.setOrder({third, hostile}));
            // Removing third leaves hostile as the only ordered entry, so the reopened list holds
            // two searches with hostile first.
            QVERIFY(saved.remove(third));
        }
        HistoryStore store;
        QVERIFY(store.open(file));
        const QList<SavedSearch> all = SavedSearchStore(store).all();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).id, hostile);
        QCOMPARE(all.at(0).name, name);
        QCOMPARE(all.at(0).address, QStringLiteral("https://b?x=1&y=2"));
        QCOMPARE(all.at(1).name, QStringLiteral("Dresden")); // not named: behind the named ones
    }

    // A file of the previous layout gains the two tables and keeps its listings; the watch list
    // and its notes outlive the reopened file and "Verlauf löschen".
    void watchListOutlivesReopenAndClear()
    {
        const QString file = path(QStringLiteral("watch.sqlite"));
        {
            HistoryStore store;
            QVERIFY(store.open(file));
            // One listing is recorded so the migration has something it must keep.
            QVERIFY(search(store, 7, {HistoryRows::expose(250000, 1)}) > 0);
        }
        {
            // A separate named connection keeps the store's own connection apart while the raw SQL
            // turns the file back into the previous layout.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("DROP TABLE saved_searches")));
            QVERIFY(q.exec(QStringLiteral("DROP TABLE watched")));
            // Nor the listing's figures of a later layout.
            for (const char *column :
                 {"garage", "rent_source", "rent_actual", "living_area", "year_built",
                  "object_type", "post_code", "rent_month_cents", "rent_year_cents",
                  "commission_kind", "commission_value", "commission_vat", "property_kind", "units",
                  "units_estimated", "hausgeld_cents"})
                QVERIFY(q.exec(QStringLiteral("ALTER TABLE listings DROP COLUMN ") +
                               QLatin1String(column)));
            // A user_version of 2 marks the file as the previous layout, so the next open must
            // migrate it up to SchemaVersion.
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=2")));
            // The query is finished and the connection closed before removeDatabase, and the
            // QSqlDatabase object goes out of scope first, because Qt warns about removing a
            // connection that is still in use.
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        {
            HistoryStore store;
            QVERIFY(store.open(file));
            // Migration reached the current version and kept the single listing.
            QCOMPARE(store.schemaVersion(), HistoryStore::SchemaVersion);
            QCOMPARE(store.listings().size(), 1);
            WatchList watch(store);
            QVERIFY(watch.watch(keyOf(1), at(8)));
            QVERIFY(watch.setNote(keyOf(1), QStringLiteral("Besichtigung <Di>\n2. Zeile"), at(8)));
            QVERIFY(watch.watch(keyOf(1), at(9))); // marking again keeps the note
            // A note can be attached to a key that has no listing in the history yet.
            QVERIFY(watch.setNote(keyOf(2), QStringLiteral("noch nicht im Verlauf"), at(9)));
            // Watching and then unwatching exposé 3 leaves no entry, so only keys 1 and 2 are
            // expected.
            QVERIFY(watch.watch(keyOf(3), at(9)));
            QVERIFY(watch.unwatch(keyOf(3)));
        }
        HistoryStore store;
        QVERIFY(store.open(file));
        const QHash<QString, QString> expected = {
            {keyOf(1), QStringLiteral("Besichtigung <Di>\n2. Zeile")},
            {keyOf(2), QStringLiteral("noch nicht im Verlauf")}};
        QCOMPARE(WatchList(store).notes(), expected);
        // listingNotes is keyed by listing id and holds only notes whose key has a listing; here
        // that is exposé 1, the one listing recorded on day 7.
        const qint64 listing = store.listings().first().id;
        QCOMPARE(WatchList(store).listingNotes(),
                 (QHash<qint64, QString>{{listing, expected.value(keyOf(1))}}));
        QVERIFY(SavedSearchStore(store).add(QStringLiteral("bleibt"), Address) > 0);
        // Clearing the history must leave the watch list, its notes and the saved search
        // untouched.
        QVERIFY(store.clear());
        QCOMPARE(WatchList(store).notes(), expected);
        QCOMPARE(SavedSearchStore(store).all().size(), 1);
    }

    // Against the search of 7 December (exposés 1 to 4): the second search finds 1 as before, 2
    // cheaper, 3 dearer and 5 new, and no longer 4; marked 2 and 4 are named, unmarked 1 not.
    // A stopped search says nothing about what is gone; a search of another address neither.
    void changesOfASearch_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("gone");
        // Only a complete search of the same address counts exposé 4 as gone.
        QTest::addRow("complete") << Address << false << 1;
        QTest::addRow("stopped") << Address << true << 0;
        QTest::addRow("other address")
            << QStringLiteral("https://portal/suche/halle") << false << 0;
    }

    void changesOfASearch()
    {
        QFETCH(QString, address);
        QFETCH(bool, stopped);
        QFETCH(int, gone);
        HistoryStore store;
        QVERIFY(store.open(path(QStringLiteral("changes-%1.sqlite").arg(QTest::currentDataTag()))));
        using HistoryRows::expose;
        // The first search finds exposés 1 to 4 at 100,000 to 400,000.
        QVERIFY(search(store, 7,
                       {expose(100000, 1), expose(200000, 2), expose(300000, 3),
                        expose(400000, 4)}) > 0);
        WatchList watch(store);
        // Exposés 2 and 4 are marked between the two searches; exposés 1 and 3 stay unmarked.
        for (int marked : {2, 4})
            QVERIFY(watch.watch(keyOf(marked), at(8)));
        // Against the first search: 1 keeps its price, 2 drops 200,000 to 190,000, 3 rises 300,000
        // to 310,000, 5 is new and 4 is missing.
        const qint64 second = search(
            store, 14, {expose(100000, 1), expose(190000, 2), expose(310000, 3), expose(500000, 5)},
            address, stopped);
        QVERIFY(second > 0);

        SearchChangeReader reader(store);
        QCOMPARE(reader.latestSearch(), second);
        SearchChanges changes;
        QVERIFY(reader.read(second, changes));
        // rows counts the second search's rows only.
        QCOMPARE(changes.rows, 4);
        QCOMPARE(changes.added, 1);
        QCOMPARE(changes.cheaper, 1);
        QCOMPARE(changes.dearer, 1);
        QCOMPARE(changes.stopped, stopped);
        QCOMPARE(changes.gone, gone);
        // Watched changes always hold the cheaper marked exposé 2, and hold exposé 4 only when it
        // is counted as gone.
        QCOMPARE(changes.watched.size(), 1 + gone);
        const WatchedChange &cheaper = changes.watched.first();
        QVERIFY(!cheaper.gone);
        QCOMPARE(cheaper.title,
                 QStringLiteral("Wohnung an der https://www.immobilienscout24.de/expose/2"));
        QCOMPARE(cheaper.previousPrice, 200000.0);
        QCOMPARE(cheaper.price, 190000.0);
        if (gone)
            QVERIFY(changes.watched.last().gone);
        // Under Address the listings are 1 to 5 when both searches used it; when the second search
        // used another address, exposé 5 exists only under that one, leaving 4.
        QCOMPARE(reader.listingsOf(Address).size(), address == Address ? 5 : 4);
    }
};

QTEST_GUILESS_MAIN(TestSavedSearchStore)
#include "tst_savedsearchstore.moc"

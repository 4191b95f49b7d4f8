// The marks of a recorded row against what earlier searches saw: new, cheaper, dearer,
// unchanged, and one listing under two addresses.

#include "HistoryRows.h"

#include "history/HistoryStore.h"
#include "history/ListingKey.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the SightingMark that HistoryStore::record fills in when a row is recorded against
// earlier searches, and the keys that ListingKey::of derives. marks() records each earlier row in
// its own search, one day each from 7 December, in a fresh file. It then records the row under
// test on 14 December, in a new search or, with sameSearch, in the last earlier search left open.
// The mark's kind and tool tip are compared with the table; keys() compares derived keys directly.
QDateTime day(int d)
{
    return QDateTime(QDate(2026, 12, d), QTime(10, 0), Qt::UTC);
}

// Link prefix to which the test rows append exposé numbers.
const QString Is24 = QStringLiteral("https://www.immobilienscout24.de/expose/");

} // namespace

class TestSightingMarks : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Only ever increases, so every data row of marks() gets a file of its own.
    int m_files = 0;

private slots:
    void marks_data()
    {
        // earlier: rows recorded one search each, on 7, 8, 9 … December; the row under test
        // comes on 14 December in a search of its own, or with the last earlier row's search.
        QTest::addColumn<QList<Listing>>("earlier");
        QTest::addColumn<bool>("sameSearch");
        QTest::addColumn<Listing>("row");
        QTest::addColumn<RowMark>("kind");
        QTest::addColumn<QString>("toolTip");

        using HistoryRows::expose;
        using HistoryRows::row;
        // Prices appear in the tool tips with thousands points, e.g. 250000 as "250.000 €".
        const qint32 p250 = 250000;
        const qint32 p239 = 239000;

        // Exposé 2 was never seen, so it is New, dated by the search it was recorded in,
        // 14.12.2026.
        QTest::addRow("new") << QList<Listing>{expose(p250, 1)} << false << expose(p250, 2)
                             << RowMark::New << QStringLiteral("Neu seit 14.12.2026");
        // The tool tip dates the earlier sighting, 07.12.2026, not the day of the new row.
        QTest::addRow("cheaper") << QList<Listing>{expose(p250, 1)} << false << expose(p239, 1)
                                 << RowMark::Cheaper
                                 << QStringLiteral(
                                        "Preis gesenkt: 250.000 € → 239.000 € (07.12.2026)");
        QTest::addRow("dearer") << QList<Listing>{expose(p239, 1)} << false << expose(p250, 1)
                                << RowMark::Dearer
                                << QStringLiteral(
                                       "Preis erhöht: 239.000 € → 250.000 € (07.12.2026)");
        QTest::addRow("unchanged") << QList<Listing>{expose(p250, 1)} << false << expose(p250, 1)
                                   << RowMark::None << QString();
        // Seen at 250,000 on the 7th and 239,000 on the 8th, a row at 245,000 is compared with the
        // later sighting and marked dearer, dated 08.12.2026.
        QTest::addRow("against the previous sighting, not the first")
            << QList<Listing>{expose(p250, 1), expose(p239, 1)} << false << expose(245000, 1)
            << RowMark::Dearer
            << QStringLiteral("Preis erhöht: 239.000 € → 245.000 € (08.12.2026)");
        // Links that differ in scheme, a leading zero and a query still give one exposé, so the
        // new street does not make it a new listing.
        QTest::addRow("one exposé under two addresses")
            << QList<Listing>{row(p250, Is24 + QStringLiteral("4711"),
                                  QStringLiteral("Hauptstraße 5"))}
            << false
            << row(p239,
                   QStringLiteral(
                       "http://www.immobilienscout24.de/expose/04711?referrer=RESULT_LIST"),
                   QStringLiteral("Am Markt 1"))
            << RowMark::Cheaper
            << QStringLiteral("Preis gesenkt: 250.000 € → 239.000 € (07.12.2026)");
        // Without a link, case and extra spaces in the street do not matter; at the same price the
        // mark is None.
        QTest::addRow("one address without exposé number, written two ways")
            << QList<Listing>{row(p250, QString(), QStringLiteral("Hauptstraße 5"))} << false
            << row(p250, QString(), QStringLiteral(" hauptstraße  5 ")) << RowMark::None
            << QString();
        // Different exposé numbers are separate listings even at one street address.
        QTest::addRow("two exposés at one address are two listings")
            << QList<Listing>{row(p250, Is24 + QStringLiteral("1"),
                                  QStringLiteral("Hauptstraße 5"))}
            << false << row(p239, Is24 + QStringLiteral("2"), QStringLiteral("Hauptstraße 5"))
            << RowMark::New << QStringLiteral("Neu seit 14.12.2026");
        // The earlier row and the test row share one search on 7 December, so the lower price is
        // not a change and the row stays New since that day.
        QTest::addRow("seen twice in its first search stays new")
            << QList<Listing>{expose(p250, 1)} << true << expose(p239, 1) << RowMark::New
            << QStringLiteral("Neu seit 07.12.2026");
    }

    void marks()
    {
        QFETCH(QList<Listing>, earlier);
        QFETCH(bool, sameSearch);
        QFETCH(Listing, row);
        QFETCH(RowMark, kind);
        QFETCH(QString, toolTip);

        HistoryStore store;
        QVERIFY(store.open(m_dir.filePath(QStringLiteral("marks-%1.sqlite").arg(++m_files))));
        qint64 search = 0;
        for (int i = 0; i < earlier.size(); ++i) {
            search = store.beginSearch(QStringLiteral("https://portal/suche"), day(7 + i));
            QVERIFY(store.record(search, earlier.at(i), QLatin1Char(','), day(7 + i), nullptr));
            // With sameSearch, the last earlier search is left open so the test row is recorded
            // into it.
            if (!sameSearch || i + 1 < earlier.size())
                QVERIFY(store.endSearch(search, day(7 + i), 1, false));
        }
        // Otherwise the test row gets its own search on day 14, which is never ended.
        if (!sameSearch)
            search = store.beginSearch(QStringLiteral("https://portal/suche"), day(14));
        SightingMark mark;
        QVERIFY(store.record(search, row, QLatin1Char(','), day(14), &mark));
        QCOMPARE(mark.kind, kind);
        QCOMPARE(mark.toolTip(), toolTip);
    }

    void keys_data()
    {
        QTest::addColumn<Listing>("row");
        QTest::addColumn<QString>("key");
        QTest::addRow("exposé number")
            << HistoryRows::expose(1, 123) << QStringLiteral("expose:123");
        // The expected key has the street lowercased with its double space collapsed; its post
        // code and place are the ones HistoryRows::row fills in.
        QTest::addRow("street, post code, place")
            << HistoryRows::row(1, QStringLiteral("https://x/objekt/7"),
                                QStringLiteral("Lindenweg  12"))
            << QStringLiteral("address:lindenweg 12|12345|musterstadt");
        // With link, title, post code and place all empty, there is nothing to key the row by, and
        // the key is empty.
        Listing bare = HistoryRows::row(1, QString());
        bare.Titel.clear();
        bare.PLZ.clear();
        bare.Ort.clear();
        QTest::addRow("nothing to know it by") << bare << QString();
    }

    void keys()
    {
        QFETCH(Listing, row);
        QFETCH(QString, key);
        QCOMPARE(ListingKey::of(row), key);
    }
};

QTEST_GUILESS_MAIN(TestSightingMarks)
#include "tst_sightingmarks.moc"

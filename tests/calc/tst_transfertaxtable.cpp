/*
 * Checks the Land transfer tax table and the Land helpers around it. A table is read from CSV
 * lines of Land name, rate in per cent and start day. on(land, day) returns the entry in force on
 * that day, with its rate in thousandths of a per cent and its start day. Rate::fromDecimalText
 * parses the rate text, and Laender maps between keys, names, slugs and the Land segment of a
 * property search address.
 */
#include "calc/TransferTaxTable.h"

#include <QTest>

Q_DECLARE_METATYPE(Land)

class TestTransferTaxTable : public QObject
{
    Q_OBJECT

private slots:
    void everyLandHasARate();
    void builtInRates_data();
    void builtInRates();
    void rateOnADay_data();
    void rateOnADay();
    void unreadableLine();
    void decimalText_data();
    void decimalText();
    void searchAddress_data();
    void searchAddress();
    void namesAndSlugs();
};

void TestTransferTaxTable::everyLandHasARate()
{
    const TransferTaxTable &table = TransferTaxTable::builtIn();
    // Land keys run from 1 to Laender::Count; on the last day of 2026 every Land must have a rate
    // between 3.5 % and 6.5 %, and Land::None must have none at all.
    for (int key = 1; key <= Laender::Count; ++key) {
        const auto entry = table.on(Laender::fromKey(key), QDate(2026, 12, 31));
        QVERIFY2(entry, qPrintable(Laender::name(Laender::fromKey(key))));
        QVERIFY(entry->rate.units >= Rate::percent(3.5).units);
        QVERIFY(entry->rate.units <= Rate::percent(6.5).units);
    }
    QVERIFY(!table.on(Land::None, QDate(2026, 12, 31)));
}

void TestTransferTaxTable::builtInRates_data()
{
    QTest::addColumn<Land>("land");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QDate>("since");

    // Units are thousandths of a per cent, so 3.5 % is 3500; since is the start day of the rate in
    // force on 1 June 2026.
    QTest::addRow("Bayern") << Land::Bayern << qint64(3500) << QDate(1997, 1, 1);
    QTest::addRow("Nordrhein-Westfalen")
        << Land::NordrheinWestfalen << qint64(6500) << QDate(2015, 1, 1);
    QTest::addRow("Bremen") << Land::Bremen << qint64(5500) << QDate(2025, 7, 1);
    QTest::addRow("Thüringen") << Land::Thueringen << qint64(5000) << QDate(2024, 1, 1);
    QTest::addRow("Baden-Württemberg")
        << Land::BadenWuerttemberg << qint64(5000) << QDate(2011, 11, 5);
}

void TestTransferTaxTable::builtInRates()
{
    QFETCH(Land, land);
    const auto entry = TransferTaxTable::builtIn().on(land, QDate(2026, 6, 1));
    QVERIFY(entry);
    QTEST(entry->rate.units, "units");
    QTEST(entry->since, "since");
}

void TestTransferTaxTable::rateOnADay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<qint64>("units"); // -1: none

    // The earliest Bremen line starts on 1 January 2012, so the day before it finds no rate.
    QTest::addRow("before the first line") << QDate(2011, 12, 31) << qint64(-1);
    QTest::addRow("the first line's day") << QDate(2012, 1, 1) << qint64(5000);
    QTest::addRow("the day before a change") << QDate(2025, 6, 30) << qint64(5000);
    QTest::addRow("the day of a change") << QDate(2025, 7, 1) << qint64(5500);
    // 6.125 % is 6125 units; the line dated 2031 replaces 5.5 % only from its own start day on.
    QTest::addRow("a change announced") << QDate(2031, 1, 1) << qint64(6125);
}

// A Land's rate changes with one more line; the lines may stand in any order.
void TestTransferTaxTable::rateOnADay()
{
    QFETCH(QDate, day);
    // The Bremen lines are out of date order, so the lookup cannot rely on file order; the Bayern
    // line checks that another Land's lines do not interfere.
    const TransferTaxTable table = TransferTaxTable::fromCsv("land,rate_percent,since\n"
                                                             "Bremen,5.5,2025-07-01\n"
                                                             "Bremen,6.125,2031-01-01\n"
                                                             "Bremen,5.0,2012-01-01\n"
                                                             "Bayern,3.5,1997-01-01\n");
    const auto entry = table.on(Land::Bremen, day);
    QTEST(entry ? entry->rate.units : qint64(-1), "units");
}

void TestTransferTaxTable::unreadableLine()
{
    QString error;
    const TransferTaxTable table = TransferTaxTable::fromCsv(
        "land,rate_percent,since\nBayern,3.5,1997-01-01\nBayern,3,5,1997-01-01\n", &error);
    QVERIFY(table.isEmpty());
    QCOMPARE(error, QStringLiteral("line 3: Bayern,3,5,1997-01-01"));
    // An unknown Land name also leaves the table empty.
    QVERIFY(TransferTaxTable::fromCsv("land,rate_percent,since\nBayernland,3.5,1997-01-01\n")
                .isEmpty());
}

void TestTransferTaxTable::decimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units"); // -1: not a rate

    QTest::addRow("point") << "6.5" << qint64(6500);
    // A comma is read like a point, so 3,57 % is 3570 units.
    QTest::addRow("comma, two decimals") << "3,57" << qint64(3570);
    QTest::addRow("whole") << " 5 " << qint64(5000);
    QTest::addRow("three decimals") << "3.625" << qint64(3625);
    // At most three decimals are accepted, since a unit is a thousandth of a per cent; a fourth
    // cannot be held exactly, so it is refused rather than rounded.
    QTest::addRow("four decimals") << "3.6251" << qint64(-1);
    QTest::addRow("bare separator") << "5." << qint64(-1);
    QTest::addRow("two separators") << "1.2.3" << qint64(-1);
    QTest::addRow("sign") << "-1" << qint64(-1);
    QTest::addRow("empty") << "" << qint64(-1);
}

void TestTransferTaxTable::decimalText()
{
    QFETCH(QString, text);
    const std::optional<Rate> rate = Rate::fromDecimalText(text);
    QTEST(rate ? rate->units : qint64(-1), "units");
}

void TestTransferTaxTable::searchAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Land>("land");

    // The Land is the path segment after /Suche/de/; the rest of the address, including the town
    // and the query, is ignored.
    QTest::addRow("Land and town") << "https://www.immobilienscout24.de/Suche/de/"
                                      "nordrhein-westfalen/koeln/wohnung-kaufen"
                                   << Land::NordrheinWestfalen;
    QTest::addRow("umlaut") << "https://www.immobilienscout24.de/Suche/de/baden-wuerttemberg/"
                               "stuttgart/wohnung-kaufen?price=-200000.0"
                            << Land::BadenWuerttemberg;
    QTest::addRow("query right after the Land")
        << "https://www.immobilienscout24.de/Suche/de/bayern?enteredFrom=one_step_search"
        << Land::Bayern;
    QTest::addRow("letter case") << "/SUCHE/DE/Thueringen/erfurt" << Land::Thueringen;
    // The whole segment must match, so a slug that begins with another Land's slug is not cut
    // short.
    QTest::addRow("Sachsen-Anhalt is not Sachsen")
        << "/Suche/de/sachsen-anhalt/magdeburg/haus-kaufen" << Land::SachsenAnhalt;
    // An address with no Land segment, a radius search or an empty address gives Land::None.
    QTest::addRow("no Land, all of Germany") << "/Suche/de/wohnung-kaufen" << Land::None;
    QTest::addRow("radius search")
        << "/Suche/radius/wohnung-kaufen?centerofsearchaddress=Berlin" << Land::None;
    QTest::addRow("empty") << "" << Land::None;
}

void TestTransferTaxTable::searchAddress()
{
    QFETCH(QString, address);
    QTEST(Laender::fromSearchAddress(address), "land");
}

void TestTransferTaxTable::namesAndSlugs()
{
    for (int key = 1; key <= Laender::Count; ++key) {
        const Land land = Laender::fromKey(key);
        // Every Land's name, matched without regard to case, and its slug inside a search address
        // both lead back to the same Land.
        QCOMPARE(Laender::fromName(Laender::name(land).toUpper()), land);
        QCOMPARE(Laender::fromSearchAddress(QStringLiteral("/Suche/de/") + Laender::slug(land) +
                                            QStringLiteral("/x")),
                 land);
    }
    QCOMPARE(Laender::slug(Land::Thueringen), QStringLiteral("thueringen"));
    QCOMPARE(Laender::fromKey(17), Land::None);
}

QTEST_GUILESS_MAIN(TestTransferTaxTable)
#include "tst_transfertaxtable.moc"

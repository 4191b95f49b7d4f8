/*
 * Checks how Is24Row turns an ExposeData and HarvestSettings into one result row. rowOf builds the
 * listing with a fixed exposé link, a foreclosure flag from RowRules::mentionsForeclosure on a
 * body text and an actual rent source, then splits it into strings with ListingText::cells, and
 * cell picks one string by its ResultColumns position. The expected strings show the comma passed
 * in as the decimal mark. Yields and totals divide by price plus garage, so the tests cover zero
 * area, zero price, figures past 32 bits, full column order, the rent rule, the skip filters and
 * the case of the foreclosure word.
 */
#include "harvest/RowRules.h"
#include "harvest/is24/Is24Row.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"

#include <QtTest>

// Registers HarvestSettings with the meta-type system so filters_data can hold it in a column and
// filters can QFETCH it.
Q_DECLARE_METATYPE(HarvestSettings)

namespace {

const QChar Comma = QLatin1Char(',');

// Indexes the row by the column's enum value; QStringList::at expects that index in range, which
// priceRentAndCommission backs by checking the row has Is24Count cells.
QString cell(const QStringList &row, ResultColumns::Column column)
{
    return row.at(column);
}

// Settings default and the body stays null unless a test passes them; the link is the same for
// every row, so everyColumnInItsPlace can expect it verbatim.
QStringList rowOf(const ExposeData &data, const HarvestSettings &settings = {},
                  const QString &body = QString())
{
    return ListingText::cells(
        Is24Row::listing(data, settings, QStringLiteral("https://portal.example/expose/1"),
                         RowRules::mentionsForeclosure(body), Listing::RentSource::Actual),
        Comma);
}

} // namespace

// Each slot with a _data twin runs once per row that twin adds, reading the row's values through
// QFETCH and QTEST.
class tst_Is24Row : public QObject
{
    Q_OBJECT

private slots:
    void priceRentAndCommission();
    void areaAndTargetRent();
    void withoutLivingArea();
    void withoutPrice_data();
    void withoutPrice();
    void largeFiguresDoNotOverflow();
    void everyColumnInItsPlace();
    void rentRule_data();
    void rentRule();
    void filters_data();
    void filters();
    void foreclosure_data();
    void foreclosure();
};

void tst_Is24Row::priceRentAndCommission()
{
    ExposeData data;
    data.Preis = 200000;
    data.Miete = 12000;
    data.Provision = 7140;

    const QStringList row = rowOf(data);

    // Every row has exactly Is24Count cells, which cell() relies on for its index.
    QCOMPARE(row.size(), int(ResultColumns::Is24Count));
    // 12000 * 100 / 200000 = 6, printed with two decimals; no garage is set, so the divisor is the
    // price alone.
    QCOMPARE(cell(row, ResultColumns::Rendite), QStringLiteral("6,00"));
    // 1200000 / 207140 = 5.7932...
    QCOMPARE(cell(row, ResultColumns::RenditeMitProvision), QStringLiteral("5,79"));
    // 3.5 % tax on the price, the commission added without tax.
    QCOMPARE(cell(row, ResultColumns::Endpreis), QStringLiteral("214140"));
}

void tst_Is24Row::areaAndTargetRent()
{
    ExposeData data;
    data.Wohnflaeche = 80;
    data.Miete = 9600;
    data.Preis = 160000;
    HarvestSettings settings;
    // The computed target rent is MieteSollEd times living area times 12: 5 * 80 * 12 = 4800.
    settings.MieteSollEd = 5;

    const QStringList row = rowOf(data, settings);

    // 9600 / 12 / 80 = 10 per square metre and month.
    QCOMPARE(cell(row, ResultColumns::MieteProM2), QStringLiteral("10,00"));
    QCOMPARE(cell(row, ResultColumns::MieteSollBerechnet), QStringLiteral("4800"));
    // 4800 * 100 / 160000 = 3.
    QCOMPARE(cell(row, ResultColumns::RenditeSoll), QStringLiteral("3,00"));
    // 160000 / 80 = 2000, again with two decimals.
    QCOMPARE(cell(row, ResultColumns::PreisProM2), QStringLiteral("2000,00"));
}

void tst_Is24Row::withoutLivingArea()
{
    ExposeData data;
    data.Preis = 150000;
    data.Miete = 9000;

    const QStringList row = rowOf(data);

    // With no living area the price per square metre cell is empty, while the other area-based
    // cells print 0 or 0,00.
    QCOMPARE(cell(row, ResultColumns::Wohnflaeche), QStringLiteral("0"));
    QCOMPARE(cell(row, ResultColumns::MieteProM2), QStringLiteral("0"));
    QCOMPARE(cell(row, ResultColumns::MieteSollBerechnet), QStringLiteral("0"));
    QCOMPARE(cell(row, ResultColumns::RenditeSoll), QStringLiteral("0,00"));
    QCOMPARE(cell(row, ResultColumns::PreisProM2), QString());
}

// Price stays 0 in every row, so the yields are divisions by zero printed as INF or NAN.
void tst_Is24Row::withoutPrice_data()
{
    QTest::addColumn<int>("miete");
    QTest::addColumn<int>("provision");
    QTest::addColumn<QString>("rendite");
    QTest::addColumn<QString>("mitProvision");
    QTest::addColumn<QString>("renditeSoll");

    // 12000 * 100 / 0 gives INF; the target yield is 0 / 0 because no area is set.
    QTest::addRow("rent, no commission") << 12000 << 0 << "INF"
                                         << "INF"
                                         << "NAN";
    // With no rent both actual yields are 0 / 0, printed as NAN.
    QTest::addRow("no rent") << 0 << 0 << "NAN"
                             << "NAN"
                             << "NAN";
    // The commission becomes the only divisor: 1200000 / 6000 = 200,00, while the plain yield is
    // still INF.
    QTest::addRow("commission only") << 12000 << 6000 << "INF"
                                     << "200,00"
                                     << "NAN";
}

void tst_Is24Row::withoutPrice()
{
    QFETCH(int, miete);
    QFETCH(int, provision);
    ExposeData data;
    data.Miete = miete;
    data.Provision = provision;

    const QStringList row = rowOf(data);

    QTEST(cell(row, ResultColumns::Rendite), "rendite");
    QTEST(cell(row, ResultColumns::RenditeMitProvision), "mitProvision");
    // 0 area over a price of 0.
    QTEST(cell(row, ResultColumns::RenditeSoll), "renditeSoll");
    // Tax on a price of 0 is 0, so the total price is the commission alone.
    QCOMPARE(cell(row, ResultColumns::Endpreis), QString::number(provision));
}

void tst_Is24Row::largeFiguresDoNotOverflow()
{
    ExposeData data;
    // Price plus garage is 4000000000, already past a signed 32-bit int.
    data.Preis = 2000000000;
    data.Garage = 2000000000;
    data.Provision = 2000000000;
    data.Miete = 30000000; // times 100 is beyond 32 bits

    const QStringList row = rowOf(data);

    // 30000000 * 100 / 4000000000 = 0,75; with the commission the divisor is 6000000000, giving
    // 0,50.
    QCOMPARE(cell(row, ResultColumns::Rendite), QStringLiteral("0,75"));
    QCOMPARE(cell(row, ResultColumns::RenditeMitProvision), QStringLiteral("0,50"));
    // 3.5 % of 4000000000 is 140000000, plus 4000000000 and the commission of 2000000000 gives
    // 6140000000.
    QCOMPARE(cell(row, ResultColumns::Endpreis), QStringLiteral("6140000000"));
}

void tst_Is24Row::everyColumnInItsPlace()
{
    ExposeData data;
    data.Titel = QStringLiteral("Altbau mit Balkon");
    data.Anbieter = QStringLiteral("Muster Immobilien");
    data.Strasse = QStringLiteral("Hauptstraße 5");
    data.PLZ = QStringLiteral("12345");
    data.Ort = QStringLiteral("Musterstadt");
    data.Miete = 11500;
    data.MieteIst = 11500;
    data.MieteSoll = 12000;
    data.Preis = 230000;
    data.Garage = 15000;
    data.Provision = 8746;
    data.Baujahr = 1972;
    // Areas print with only the decimals they need (65,5, 12,25, 70), while per-area and yield
    // cells always print two.
    data.Wohnflaeche = 65.5;
    data.Gewerbeflaeche = 12.25;
    data.VermietbareFlaeche = 70;
    data.Gesamtflaeche = 77.75;
    data.Objektart = QStringLiteral("Etagenwohnung");
    data.Zimmer = 3;
    data.Zustand = QStringLiteral("gepflegt");
    data.Impressum = QStringLiteral("https://portal.example/impressum/9");
    HarvestSettings settings;
    // The settings' tax rate replaces the 3.5 % of the other tests, as the total price trace below
    // shows.
    settings.MieteSollEd = 8;
    settings.SteuerEd = 6.5;

    // The body text fills the foreclosure cell, which prints the fixed word.
    const QStringList row = rowOf(data, settings, QStringLiteral("Zwangsversteigerung"));

    // The list order is the column order; MieteIst and MieteSoll appear as given, beside the
    // target rent computed from the settings.
    const QStringList expected = {
        QStringLiteral("230000"),
        QStringLiteral("11500"),
        QStringLiteral("15000"),
        QStringLiteral("8746"),
        QStringLiteral("4,69"), // 1150000 / 245000 = 4.6938...
        QStringLiteral("4,53"), // 1150000 / 253746 = 4.5320...
        QStringLiteral("https://portal.example/expose/1"),
        QStringLiteral("Altbau mit Balkon"),
        QStringLiteral("1972"),
        QStringLiteral("65,5"),
        QStringLiteral("14,63"),  // 11500 / 12 / 65.5 = 14.631...
        QStringLiteral("6288"),   // 8 * 65.5 * 12
        QStringLiteral("2,57"),   // 628800 / 245000 = 2.5665...
        QStringLiteral("269671"), // 6.5 * 245000 / 100 + 245000 + 8746 = 269671
        QStringLiteral("3"),
        QStringLiteral("Zwangsversteigerung"),
        QStringLiteral("Muster Immobilien"),
        QStringLiteral("3511,45"), // 230000 / 65.5 = 3511.450...
        QStringLiteral("gepflegt"),
        QStringLiteral("https://portal.example/impressum/9"),
        QStringLiteral("12,25"),
        QStringLiteral("70"),
        QStringLiteral("77,75"),
        QStringLiteral("Etagenwohnung"),
        QStringLiteral("Hauptstraße 5"),
        QStringLiteral("12345"),
        QStringLiteral("Musterstadt"),
        QStringLiteral("11500"),
        QStringLiteral("12000"),
    };
    QCOMPARE(row, expected);
}

// found is the rent read from the page, -1 when none was found; every row has a target rent of
// 14400.
void tst_Is24Row::rentRule_data()
{
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("onlyIst");
    QTest::addColumn<int>("miete");

    // Without an actual rent the rule takes the target rent, unless only actual yields count, in
    // which case the rent becomes 0.
    QTest::addRow("no actual rent: target rent") << -1 << false << 14400;
    QTest::addRow("no actual rent, only actual yields") << -1 << true << 0;
    QTest::addRow("actual rent kept") << 12000 << false << 12000;
    QTest::addRow("actual rent kept, only actual yields") << 12000 << true << 12000;
    // A found rent of 0 is kept as 0, unlike -1.
    QTest::addRow("actual rent of 0 kept") << 0 << false << 0;
}

void tst_Is24Row::rentRule()
{
    QFETCH(int, found);
    QFETCH(bool, onlyIst);
    QFETCH(int, miete);
    ExposeData data;
    data.Miete = found;
    data.MieteSoll = 14400;
    data.Preis = 100000;
    HarvestSettings settings;
    settings.OnlyIstRenditeCheck = onlyIst;

    // applyRentRule changes data in place and has to run before rowOf, which prints data.Miete as
    // the rent cell.
    Is24Row::applyRentRule(data, settings);

    QCOMPARE(data.Miete, miete);
    const QStringList row = rowOf(data, settings);
    QCOMPARE(cell(row, ResultColumns::Miete), QString::number(miete));
    // MieteIst is never set here and stays 0, so the rule writes only Miete.
    QCOMPARE(cell(row, ResultColumns::MieteIst), QStringLiteral("0"));
}

// Each row turns on at most one filter; default settings filter nothing, as the first row shows.
void tst_Is24Row::filters_data()
{
    QTest::addColumn<HarvestSettings>("settings");
    QTest::addColumn<int>("baujahr");
    QTest::addColumn<double>("gewerbe");
    QTest::addColumn<double>("wohn");
    QTest::addColumn<double>("gesamt");
    QTest::addColumn<bool>("skipped");

    HarvestSettings none;
    HarvestSettings year;
    year.FilterBaujahrCheck = true;
    year.BauJahrEd = 1990;
    HarvestSettings noCommerce;
    noCommerce.KeinGewerbeCheck = true;
    HarvestSettings sameArea;
    sameArea.WohnflgleichGesamtFlCheck = true;

    QTest::addRow("no filter") << none << 0 << 50.0 << 80.0 << 95.0 << false;
    // The year limit is inclusive: 1990 passes, 1989 is skipped, and an unknown year of 0 is
    // skipped too.
    QTest::addRow("year equal to the limit") << year << 1990 << 0.0 << 80.0 << 0.0 << false;
    QTest::addRow("year below the limit") << year << 1989 << 0.0 << 80.0 << 0.0 << true;
    QTest::addRow("year unknown") << year << 0 << 0.0 << 80.0 << 0.0 << true;
    QTest::addRow("no commercial area") << noCommerce << 0 << 0.0 << 80.0 << 0.0 << false;
    // Any commercial area above 0, even 0.5, skips the listing when KeinGewerbeCheck is on.
    QTest::addRow("commercial area") << noCommerce << 0 << 0.5 << 80.0 << 0.0 << true;
    // A total area of 0 counts as unknown and passes; only a known total that differs from the
    // living area skips.
    QTest::addRow("total area unknown") << sameArea << 0 << 0.0 << 80.0 << 0.0 << false;
    QTest::addRow("areas equal") << sameArea << 0 << 0.0 << 80.0 << 80.0 << false;
    QTest::addRow("areas differ") << sameArea << 0 << 0.0 << 80.0 << 95.0 << true;
}

void tst_Is24Row::filters()
{
    QFETCH(HarvestSettings, settings);
    ExposeData data;
    QFETCH(int, baujahr);
    QFETCH(double, gewerbe);
    QFETCH(double, wohn);
    QFETCH(double, gesamt);
    data.Baujahr = baujahr;
    data.Gewerbeflaeche = gewerbe;
    data.Wohnflaeche = wohn;
    data.Gesamtflaeche = gesamt;

    // skippedByFilters reads only the data and the settings; no row is built here.
    QTEST(Is24Row::skippedByFilters(data, settings), "skipped");
}

// The cell holds the word as spelled in the code whatever case the body used, and stays empty when
// the word is absent.
void tst_Is24Row::foreclosure_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("cell");

    const QString word = QStringLiteral("Zwangsversteigerung");
    // The word is found inside longer text, between other words and punctuation.
    QTest::addRow("as written") << "Objekt aus Zwangsversteigerung, Termin" << word;
    QTest::addRow("upper case") << "ZWANGSVERSTEIGERUNG" << word;
    QTest::addRow("mixed case") << "eine zWaNgSvErStEiGeRuNg" << word;
    QTest::addRow("absent") << "Provisionsfrei" << QString();
    // Only ASCII letters are matched regardless of case: the long s is not an s here.
    QTest::addRow("letter outside ASCII")
        << QStringLiteral("Zwangsver\u017Fteigerung") << QString();
}

void tst_Is24Row::foreclosure()
{
    QFETCH(QString, body);
    // Default ExposeData and settings, so only the body affects this cell.
    QTEST(cell(rowOf(ExposeData(), {}, body), ResultColumns::Zwangsversteigerung), "cell");
}

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(tst_Is24Row)
#include "tst_is24row.moc"

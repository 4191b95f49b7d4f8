/*
 * Checks the row of result cells built from an Immonet exposé. cellsOf runs a body text through
 * RowRules::mentionsForeclosure, passes that flag with the exposé, settings and location URL to
 * ImmonetRow::listing, and formats the listing with ListingText::cells using a chosen decimal
 * separator. The worked example fixes all twenty columns. The other cases pin the commission
 * rounding, the separator, division by zero printing INF or NAN, a missing area, sums past 32
 * bits, settings read per call and the foreclosure word search. Each test builds its own exposé
 * and settings, so no state carries between them.
 */
#include "harvest/RowRules.h"
#include "harvest/immonet/ImmonetRow.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"

#include <QTest>

namespace {

const QChar Comma = QLatin1Char(',');

// Builds one row the way a harvest would. The foreclosure flag comes from the body text rather
// than from the exposé, so the same exposé can be tried with different bodies.
QStringList cellsOf(const ImmonetExpose &expose, const HarvestSettings &settings,
                    const QString &locationUrl, const QString &bodyText, QChar decimalSeparator)
{
    return ListingText::cells(
        ImmonetRow::listing(expose, settings, locationUrl, RowRules::mentionsForeclosure(bodyText)),
        decimalSeparator);
}

// The defaults are the worked example's rates: 7 % commission, a target rent of 5 per m² and
// month, and 3.5 % tax. Tests that need other rates pass their own.
HarvestSettings settings(long double makler = 7, long double mieteSoll = 5,
                         long double steuer = 3.5)
{
    HarvestSettings s;
    s.MaklerEd = makler;
    s.MieteSollEd = mieteSoll;
    s.SteuerEd = steuer;
    return s;
}

// The figures of a flat for 200000 euro with a garage for 10000 and 12000 euro rent a year.
ImmonetExpose workedExample()
{
    ImmonetExpose e;
    e.Titel = QStringLiteral("Helle 3-Zimmer-Wohnung");
    e.Anbieter = QStringLiteral("Muster Immobilien");
    e.Preis = 200000;
    e.Garage = 10000;
    e.Miete = 12000;
    e.Wohnflaeche = 85.5;
    e.Zimmer = 3;
    e.Baujahr = 1972;
    e.Zustand = QStringLiteral("gepflegt");
    return e;
}

} // namespace

class TestImmonetRow : public QObject
{
    Q_OBJECT

private slots:
    void workedExampleGivesEveryColumn()
    {
        const QStringList row =
            cellsOf(workedExample(), settings(), QStringLiteral("https://x/expose/1"),
                    QStringLiteral("Wohnung"), Comma);
        // Traced through the worked example. Commission is 7 % of 200000 = 14000. Yield is 12000 /
        // (200000 + 10000) = 5.714 %, and with commission 12000 / 224000 = 5.357 %. Rent per m² is
        // 12000 / 12 / 85.5 = 11.70. Target rent is 85.5 × 5 × 12 = 5130, giving 5130 / 210000 =
        // 2.44 %. Final price is 224000 plus 3.5 % of 210000 = 231350. Price per m² is 200000 /
        // 85.5 = 2339.18. The last cell is empty because the body has no foreclosure word.
        const QStringList expected = {"200000",
                                      "12000",
                                      "10000",
                                      "14000",
                                      "5,71",
                                      "5,36",
                                      "https://x/expose/1",
                                      "Helle 3-Zimmer-Wohnung",
                                      "1972",
                                      "85,5",
                                      "11,70",
                                      "5130",
                                      "2,44",
                                      "231350",
                                      "3",
                                      "",
                                      "Muster Immobilien",
                                      "2339,18",
                                      "gepflegt",
                                      ""};
        // The size is compared first, so a column added to ResultColumns shows up as a count
        // mismatch before the full list comparison.
        QCOMPARE(row.size(), int(ResultColumns::ImmonetCount));
        QCOMPARE(row, expected);
    }

    void decimalSeparatorIsAParameter()
    {
        const QStringList row =
            cellsOf(workedExample(), settings(), QString(), QString(), QLatin1Char('.'));
        // Only the separator differs: these are the worked example's 5.71, 85.5 and 2339.18
        // written with a point.
        QCOMPARE(row.at(ResultColumns::Rendite), QStringLiteral("5.71"));
        QCOMPARE(row.at(ResultColumns::Wohnflaeche), QStringLiteral("85.5"));
        QCOMPARE(row.at(ResultColumns::PreisProM2), QStringLiteral("2339.18"));
    }

    void provisionTruncatesTowardZero_data()
    {
        QTest::addColumn<double>("makler");
        QTest::addColumn<qint32>("preis");
        QTest::addColumn<qint32>("provision");
        // The commission is makler × preis / 100, cut toward zero. For example, 7 × 150001 / 100 =
        // 10500.07 gives 10500, and its negative gives -10500 rather than -10501. The figure 500 ×
        // 2e9 / 100 = 1e10 does not fit a qint32, so the result is 0.
        QTest::addRow("worked example") << 7.0 << 200000 << 14000;
        QTest::addRow("10500.07 truncated") << 7.0 << 150001 << 10500;
        QTest::addRow("negative price toward zero") << 7.0 << -150001 << -10500;
        QTest::addRow("fractional rate") << 2.5 << 100001 << 2500;
        QTest::addRow("no commission") << 0.0 << 150001 << 0;
        QTest::addRow("outside 32 bits gives 0") << 500.0 << 2000000000 << 0;
    }
    void provisionTruncatesTowardZero()
    {
        QFETCH(double, makler);
        QFETCH(qint32, preis);
        QFETCH(qint32, provision);
        QCOMPARE(ImmonetRow::provision(makler, preis), provision);
    }

    void pageWithoutFiguresDividesByZero()
    {
        // A default exposé, such as a search results page, has every figure at zero. The yields
        // are then 0 / 0 and print as NAN, the rent per m² prints 0, and the price per m² stays
        // empty.
        ImmonetExpose e;
        e.Titel = QStringLiteral("Suchergebnisse");
        const QStringList row =
            cellsOf(e, settings(), QStringLiteral("https://x/list"), QString(), Comma);
        const QStringList expected = {"0",
                                      "0",
                                      "0",
                                      "0",
                                      "NAN",
                                      "NAN",
                                      "https://x/list",
                                      "Suchergebnisse",
                                      "0",
                                      "0",
                                      "0",
                                      "0",
                                      "NAN",
                                      "0",
                                      "0",
                                      "",
                                      "",
                                      "",
                                      "",
                                      ""};
        QCOMPARE(row, expected);
    }

    void divisionByZeroTakesTheDividendsSign_data()
    {
        QTest::addColumn<qint32>("miete");
        QTest::addColumn<double>("wohnflaeche");
        QTest::addColumn<QString>("rendite");
        QTest::addColumn<QString>("renditeSoll");
        // With no price the yield is 12000 / 0, which prints INF, and the target yield divides
        // 85.5 × 5 × 12 by zero as well. A negative rent gives -INF. With no area the target rent
        // is 0, so the target yield is 0 / 0 and prints NAN.
        QTest::addRow("rent, no price") << 12000 << 85.5 << "INF"
                                        << "INF";
        QTest::addRow("negative rent, no price") << -12000 << 0.0 << "-INF"
                                                 << "NAN";
    }
    void divisionByZeroTakesTheDividendsSign()
    {
        QFETCH(qint32, miete);
        QFETCH(double, wohnflaeche);
        QFETCH(QString, rendite);
        QFETCH(QString, renditeSoll);
        ImmonetExpose e;
        e.Miete = miete;
        e.Wohnflaeche = wohnflaeche;
        const QStringList row = cellsOf(e, settings(), QString(), QString(), Comma);
        // With no price, garage or commission, both yields divide by the same zero, so the plain
        // yield and the yield with commission expect the same text.
        QCOMPARE(row.at(ResultColumns::Rendite), rendite);
        QCOMPARE(row.at(ResultColumns::RenditeMitProvision), rendite);
        QCOMPARE(row.at(ResultColumns::RenditeSoll), renditeSoll);
    }

    void noAreaLeavesAreaColumnsAtZeroOrEmpty()
    {
        ImmonetExpose e = workedExample();
        // Only the area is removed. Rent per m² and target rent fall to 0, and the target yield
        // becomes 0 / 210000, printed as 0,00. The price per m² is left empty rather than divided
        // by zero.
        e.Wohnflaeche = 0;
        const QStringList row = cellsOf(e, settings(), QString(), QString(), Comma);
        QCOMPARE(row.at(ResultColumns::Wohnflaeche), QStringLiteral("0"));        // Wohnfläche
        QCOMPARE(row.at(ResultColumns::MieteProM2), QStringLiteral("0"));         // Miete/m²
        QCOMPARE(row.at(ResultColumns::MieteSollBerechnet), QStringLiteral("0")); // Miete soll
        QCOMPARE(row.at(ResultColumns::RenditeSoll), QStringLiteral("0,00"));     // Rendite soll
        QCOMPARE(row.at(ResultColumns::PreisProM2), QString());                   // Preis pro m²
    }

    void sumsBeyond32BitsStayExact()
    {
        ImmonetExpose e;
        // The sum 2000000000 + 1000000000 overflows a qint32, so these figures check that sums are
        // kept wide. The yield is 30000000 / 3e9 = 1 %. The commission is 7 % of the price alone.
        // The final price is 3.5 % of 3e9 = 105e6, plus price, garage and commission = 3140e6.
        e.Preis = 2000000000;
        e.Garage = 1000000000;
        e.Miete = 30000000;
        const QStringList row = cellsOf(e, settings(), QString(), QString(), Comma);
        QCOMPARE(row.at(ResultColumns::Provision), QStringLiteral("140000000")); // Provision
        QCOMPARE(row.at(ResultColumns::Rendite), QStringLiteral("1,00"));        // 3e9 / 3e9
        QCOMPARE(row.at(ResultColumns::Endpreis), QStringLiteral("3245000000")); // 105e6 + 3140e6
    }

    void settingsAreReadForEachRow()
    {
        // The rates 3, 10 and 6.5 replace the defaults. This gives a commission of 3 % of 200000 =
        // 6000 and a target rent of 85.5 × 10 × 12 = 10260. The final price is 6.5 % of 210000 =
        // 13650, plus 216000.
        const QStringList row =
            cellsOf(workedExample(), settings(3, 10, 6.5), QString(), QString(), Comma);
        QCOMPARE(row.at(ResultColumns::Provision), QStringLiteral("6000"));
        QCOMPARE(row.at(ResultColumns::MieteSollBerechnet), QStringLiteral("10260"));
        QCOMPARE(row.at(ResultColumns::Endpreis), QStringLiteral("229650")); // 13650 + 216000
    }

    void foreclosureWordAnywhere_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("found");
        // The search is a case-insensitive substring test. Any case matches, and so does the start
        // of a longer word. A hyphen inside the word does not match, nor does a dotless ı in place
        // of i. An empty body never matches.
        QTest::addRow("as written") << "Objekt in Zwangsversteigerung." << true;
        QTest::addRow("capitals") << "ZWANGSVERSTEIGERUNG" << true;
        QTest::addRow("small letters") << "zwangsversteigerung" << true;
        QTest::addRow("start of a longer word") << "Termin: Zwangsversteigerungstermin" << true;
        QTest::addRow("split word") << "Zwangs-versteigerung" << false;
        QTest::addRow("dotless i is no i")
            << QString::fromUtf8("Zwangsverste\u0131gerung") << false;
        QTest::addRow("empty body") << "" << false;
    }
    void foreclosureWordAnywhere()
    {
        QFETCH(QString, body);
        QFETCH(bool, found);
        QCOMPARE(RowRules::mentionsForeclosure(body), found);
        // The flag is also checked through the full row: a match prints the word itself in the
        // foreclosure column, and no match leaves that cell empty.
        const QStringList row = cellsOf(workedExample(), settings(), QString(), body, Comma);
        QCOMPARE(row.at(ResultColumns::Zwangsversteigerung),
                 found ? QStringLiteral("Zwangsversteigerung") : QString());
    }
};

QTEST_GUILESS_MAIN(TestImmonetRow)
#include "tst_immonetrow.moc"

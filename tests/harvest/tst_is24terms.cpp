// The exposé's own terms: its commission as stated, its kind of property by the portal's
// classification and its units.

#include "harvest/is24/Is24Terms.h"

#include <QtTest>

// Registers Commission as a meta-type so commission_data can hold expected values in a column.
Q_DECLARE_METATYPE(Commission)

namespace {

// Decimal mark handed to commissionOf; the dot in amounts such as 5.950 is then read as a
// thousands separator.
const QChar Comma = QLatin1Char(',');

} // namespace

// Each slot pair feeds one parser of Is24Terms: the _data slot adds named rows and its twin runs
// once per row.
class TestIs24Terms : public QObject
{
    Q_OBJECT

private slots:
    // Rates are kept in thousandths of a percent (3,57 % is Rate{3570}), amounts in cents (5.950 €
    // is 595000) and monthly rents in hundredths (2,38 is 238); the second argument is true only
    // where the text says zzgl. MwSt., tax on top.
    void commission_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("flag"); // script data's no-commission flag: -1 none, 0 "n", 1 "y"
        QTest::addColumn<Commission>("expected");

        // A default Commission stands for a commission that could not be read.
        const Commission unknown;
        QTest::addRow("rate") << "3,57 % inkl. MwSt."
                              << "" << -1 << Commission::ofRate(Rate{3570});
        QTest::addRow("rate, VAT in brackets") << "3,57 % (inkl. 19 % MwSt.)"
                                               << "" << -1 << Commission::ofRate(Rate{3570});
        QTest::addRow("rate zzgl. MwSt.") << "3 % zzgl. MwSt."
                                          << "" << -1 << Commission::ofRate(Rate{3000}, true);
        QTest::addRow("rate of three decimals") << "5,95% vom Kaufpreis"
                                                << "" << -1 << Commission::ofRate(Rate{5950});
        QTest::addRow("amount") << "5.950 €"
                                << "" << -1 << Commission::ofAmount(595000);
        QTest::addRow("amount with cents zzgl. MwSt.")
            << "4.999,50 EUR zzgl. 19% MwSt."
            << "" << -1 << Commission::ofAmount(499950, true);
        // A figure found first wins over later words of none such as keine.
        QTest::addRow("amount before words of none") << "5.950 €, sonst keine Kosten"
                                                     << "" << -1 << Commission::ofAmount(595000);
        // Nein, provisionsfrei, keine and a rate of 0 % all give none.
        QTest::addRow("Nein") << "Nein"
                              << "" << -1 << Commission::none();
        QTest::addRow("provisionsfrei") << "provisionsfrei"
                                        << "" << -1 << Commission::none();
        QTest::addRow("keine") << "keine Käuferprovision"
                               << "" << -1 << Commission::none();
        QTest::addRow("0 %%") << "0 %"
                              << "" << -1 << Commission::none();
        // Ja carries no figure, so the count of monthly rents comes from the note.
        QTest::addRow("monthly rents in the note")
            << "Ja"
            << "2,38 x Pauschalmiete" << -1 << Commission::ofMonthlyRents(238);
        QTest::addRow("monthly rents in the row")
            << "2 Monatsmieten zzgl. MwSt."
            << "" << -1 << Commission::ofMonthlyRents(200, true);
        QTest::addRow("no commission field") << ""
                                             << "" << -1 << unknown;
        // With no commission text the script flag decides: "n" gives none, while "y" says there is
        // one but not how much, so it stays unknown.
        QTest::addRow("no field, script data: none") << ""
                                                     << "" << 0 << Commission::none();
        QTest::addRow("no field, script data: some") << ""
                                                     << "" << 1 << unknown;
        // A rate in the text takes precedence over a script flag that says none.
        QTest::addRow("the row before the flag") << "3,57 %"
                                                 << "" << 0 << Commission::ofRate(Rate{3570});
        // Text with no figure and no word of none stays unknown.
        QTest::addRow("words only") << "siehe Beschreibung"
                                    << "" << -1 << unknown;
    }

    void commission()
    {
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(int, flag);
        // Turns the row's -1, 0 or 1 into no flag, false or true.
        const std::optional<bool> has = flag < 0 ? std::nullopt : std::optional<bool>(flag == 1);
        const Commission got = Is24Terms::commissionOf(text, note, has, Comma);
        QFETCH(Commission, expected);
        // Comparing the kinds as ints first makes a wrong kind fail with plain numbers before the
        // full comparison checks the figure and the tax mark.
        QCOMPARE(int(got.kind), int(expected.kind));
        QCOMPARE(got, expected);
    }

    // Inputs in the order kindOf takes them: script real estate type, script house type, the
    // page's type text and the search URL. The rows show the precedence: script data first, then
    // the type text, then wohnung-kaufen or haus-kaufen in the search.
    void kind_data()
    {
        QTest::addColumn<QString>("realEstateType");
        QTest::addColumn<QString>("houseType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("kind");

        const int flat = int(ObjectType::Flat);
        const int house = int(ObjectType::SingleFamilyHouse);
        const int other = int(ObjectType::Other);
        const QString flats =
            QStringLiteral("https://p.example/Suche/de/sachsen/leipzig/wohnung-kaufen");
        const QString houses =
            QStringLiteral("https://p.example/Suche/de/sachsen/leipzig/haus-kaufen");
        // Each flat type text becomes its own row named after it; with no search URL the text
        // alone makes it a flat.
        for (const char *type :
             {"Etagenwohnung", "Dachgeschoss", "Maisonette", "Penthouse", "Loft",
              "Terrassenwohnung", "Erdgeschosswohnung", "Hochparterre", "Souterrain"}) {
            QTest::addRow("%s", type) << ""
                                      << "" << type << "" << flat;
        }
        // Sonstige leaves the kind to the search: a flat search gives a flat, but a house search
        // gives Other, not a single-family house.
        QTest::addRow("Sonstige under a flat search") << ""
                                                      << ""
                                                      << "Sonstige" << flats << flat;
        QTest::addRow("Sonstige under a house search") << ""
                                                       << ""
                                                       << "Sonstige" << houses << other;
        QTest::addRow("Doppelhaushälfte") << ""
                                          << ""
                                          << "Doppelhaushälfte"
                                          << "" << house;
        // Mehrfamilienhaus gives Other even under a flat search, so the text outweighs the search.
        QTest::addRow("Mehrfamilienhaus") << ""
                                          << ""
                                          << "Mehrfamilienhaus" << flats << other;
        QTest::addRow("no type, flat search") << ""
                                              << ""
                                              << "" << flats << flat;
        QTest::addRow("no type, house search") << ""
                                               << ""
                                               << "" << houses << house;
        QTest::addRow("no type, no kind in the search") << ""
                                                        << ""
                                                        << ""
                                                        << "" << other;
        // APARTMENT_BUY from the script data outweighs both the text Sonstige and a house search.
        QTest::addRow("script: flat before the type text") << "APARTMENT_BUY"
                                                           << ""
                                                           << "Sonstige" << houses << flat;
        // The script's house type outweighs the text Einfamilienhaus.
        QTest::addRow("script: multi-family house before the type text")
            << "HOUSE_BUY"
            << "multi_family_house"
            << "Einfamilienhaus" << houses << other;
        QTest::addRow("script: single-family house") << "HOUSE_BUY"
                                                     << "SINGLE_FAMILY_HOUSE"
                                                     << "" << flats << house;
        // HOUSE_BUY without a house type lets the type text decide; with no text either, the
        // result is a single-family house.
        QTest::addRow("script: house without its type, the text") << "HOUSE_BUY"
                                                                  << ""
                                                                  << "Mehrfamilienhaus"
                                                                  << "" << other;
        QTest::addRow("script: house and nothing else") << "HOUSE_BUY"
                                                        << ""
                                                        << ""
                                                        << "" << house;
    }

    void kind()
    {
        QFETCH(QString, realEstateType);
        QFETCH(QString, houseType);
        QFETCH(QString, text);
        QFETCH(QString, search);
        QTEST(int(Is24Terms::kindOf(realEstateType, houseType, text, search)), "kind");
    }

    // given is the unit count stated on the page; with 0 the count is estimated from the area
    // where the property is a multi-family kind.
    void units_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<QString>("houseType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("estimated");

        // A stated count is used as is and not marked estimated.
        QTest::addRow("named by the page") << 6 << ""
                                           << "Mehrfamilienhaus" << 420.0 << 6 << false;
        // 420 / 70 = 6; 455 / 70 = 6,5 rounds up to 7; 104,99 / 70 = 1,49…: at least 2.
        QTest::addRow("multi-family house, estimated") << 0 << ""
                                                       << "Mehrfamilienhaus" << 420.0 << 6 << true;
        QTest::addRow("half up") << 0 << ""
                                 << "Wohn- und Geschäftshaus" << 455.0 << 7 << true;
        QTest::addRow("at least two") << 0 << ""
                                      << "Wohnanlage" << 104.99 << 2 << true;
        // The script's house type alone marks a multi-family house: 281 / 70 = 4,01, rounded to 4.
        QTest::addRow("house type of the script data") << 0 << "multi_family_house"
                                                       << "" << 281.0 << 4 << true;
        // A flat is one unit whatever its area, and that count is not an estimate.
        QTest::addRow("flat") << 0 << ""
                              << "Etagenwohnung" << 420.0 << 1 << false;
    }

    void units()
    {
        QFETCH(int, given);
        QFETCH(QString, houseType);
        QFETCH(QString, text);
        QFETCH(double, area);
        // unitsOf returns a count and whether it was estimated; both are checked.
        const Is24Terms::Units units = Is24Terms::unitsOf(given, houseType, text, area);
        QTEST(units.count, "count");
        QTEST(units.estimated, "estimated");
    }
};

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestIs24Terms)
#include "tst_is24terms.moc"

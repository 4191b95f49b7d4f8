/*
 * Checks the German lines CalcSteps::lines builds from a result of Calculation::compute: the full
 * chain of a purchase worked out by hand, under the C and the German default locale, plus the
 * user's overrides, the rent level and the Hausgeld share, how the Land is found, the reasons
 * given for missing figures, the number texts of GermanText, and commissions and management units.
 * cologne() builds one listing for several slots, differing only in overrides and area. Each slot
 * builds a listing, assumptions and a context with a fixed day, computes and then compares the
 * lines, or parts of them, with expected text.
 */
#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/GermanText.h"

#include <QLocale>
#include <QMetaType>
#include <QTest>

// Lets Commission be a QTest data column, as commissionAndUnits_data needs.
Q_DECLARE_METATYPE(Commission)

namespace {

// Köln 50667, 250.000 € with a garage of 15.000 €, no rent given, 65,5 m², built 1995, the
// exposé's commission 2,38 %; target rent 10 € per m², one target: a factor of at most 30.
CalcResult cologne(const CalcAssumptions &assumptions, const CalcOverrides &overrides = {},
                   qint64 areaCentiSqm = 6550)
{
    CalcListing listing;
    listing.overrides = overrides;
    // The price is in whole euro, the area in hundredths of a square metre: 6550 is 65,5 m².
    listing.priceEuro = 250000;
    listing.garagePriceEuro = 15000;
    listing.livingAreaCentiSqm = areaCentiSqm;
    listing.yearBuilt = 1995;
    listing.commission = Commission::ofRate(Rate::percent(2.38));
    listing.postCode = QStringLiteral("50667");
    CalcContext context;
    // The fixed day makes the age of the building fixed, so 1995 reads as 31 years.
    context.day = QDate(2026, 6, 1);
    // 1000 cents: the target rent of 10 € per m² that gives 655 € for 65,5 m².
    context.targetRentPerSqmCents = 1000;
    return Calculation::compute(listing, assumptions, context);
}

} // namespace

class TestCalcSteps : public QObject
{
    Q_OBJECT

private slots:
    // The default locale is set for the whole process by two slots, so it is reset after each slot
    // to keep later slots under the C locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void everyStep_data();
    void everyStep();
    void targetAfterTax();
    void overrides();
    void rentLevelAndHausgeld_data();
    void rentLevelAndHausgeld();
    void hausgeldShare();
    void landLine_data();
    void landLine();
    void noTaxNoFiguresAfterTax();
    void gaps();
    void afaWithoutYearAndIrrWithoutCapital();
    void numberTexts_data();
    void numberTexts();
    void commissionAndUnits_data();
    void commissionAndUnits();
};

void TestCalcSteps::everyStep_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addRow("C") << QLocale::c();
    QTest::addRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

// The lines are German whatever the user's locale. By hand: purchase 265.000 €; side costs
// 17.225 + 5.300 + 6.307 = 28.832 € (10,88 %); loan 212.000 €, rate 11.872 / 12 = 989,33 €,
// interest 636 €; rent 655 €; costs 954,99 + 439 + 157,20 = 1.551,19 €, /12 = 129,27 €;
// factor 265.000 / 7.860 = 33,715 = 33,72; net 6.308,81 / 293.832 = 2,147 %; cash flow 655 − 129,27
// − 989,33 = −463,60 €; return (−463,60 + 353,33) × 12 / 81.832 = −1,617 %.
// Tax: 75 % of 293.832 = 220.374 €, AfA 2 % (built 1995) = 4.407,48 €; interest of the first
// year month by month 7.561,33 €; result 7.860 − 157,20 − 954,99 − 439 − 7.561,33 − 4.407,48
// = −5.660 €; 42 % of it saved: 2.377,20 €, / 12 = 198,10 €; −463,60 + 198,10 = −265,50 €.
// Ten years: 81.832 € put in; 265.000 € grown 1 % a year, each year to the cent: 267.650,
// 270.326,50, 273.029,77, 275.760,07, 278.517,67, 281.302,85, 284.115,88, 286.957,04,
// 289.826,61, 292.724,88 €; the loan's balance 161.054,84 €; 131.670,04 € from the sale;
// IRR of −81.832 and the cash flows after tax (−3.185,95 … −3.362,84, last + 131.670,04) =
// 1,6497 %, 1,65 %. Factor 30: 30 × 7.860 = 235.800 € for both, minus the garage: 220.800 €.
void TestCalcSteps::everyStep()
{
    QFETCH(QLocale, locale);
    // Both rows expect the same text, so any formatting through the default locale would show up
    // as a difference.
    QLocale::setDefault(locale);
    CalcAssumptions assumptions;
    // 3000 hundredths is a factor of 30,00, the bound named in the target price line.
    assumptions.targetPriceFactorHundredths = 3000;
    // The lines marked "Annahme" show the defaults of CalcAssumptions: notary 2 %, equity 20 %,
    // interest 3,6 % and repayment 2 %, a rent loss of 2 %, a building share of 75 % and a
    // marginal tax rate of 42 %. Results take "-" as their sign, while the formulas use "−" as the
    // operator; maintenance is 14,58 × 65,5 = 954,99 €.
    const QStringList expected{
        "Kaufpreis 250.000 € + Garage/Stellplatz 15.000 € = 265.000 € (aus dem Exposé)",
        "Land Nordrhein-Westfalen, aus der PLZ 50667 (aus dem Exposé)",
        "Grunderwerbsteuer Nordrhein-Westfalen 6,5 % von 265.000 € = 17.225 €",
        "Notar und Grundbuch 2 % von 265.000 € = 5.300 € (Annahme)",
        "Maklerprovision 2,38 % von 265.000 € = 6.307 € (aus dem Exposé)",
        "Kaufnebenkosten 17.225 € + 5.300 € + 6.307 € = 28.832 € (10,88 %)",
        "Gesamtinvestition 265.000 € + 28.832 € = 293.832 €",
        "Eigenkapital 20 % von 265.000 € = 53.000 € (Annahme)",
        "Darlehen 265.000 € − 53.000 € = 212.000 €",
        "Monatsrate 212.000 € × (3,6 % Zins + 2 % Tilgung) / 12 = 989,33 € (Annahme)",
        "Zins im ersten Monat 212.000 € × 3,6 % / 12 = 636 €",
        "Tilgung im ersten Monat 989,33 € − 636 € = 353,33 €",
        "Wohnfläche 65,5 m² (aus dem Exposé)",
        "Kaltmiete Soll 10 € pro m² × 65,5 m² = 655 € pro Monat (geschätzt)",
        "Mietniveau des Kreises Köln: 9,39 €/m², Bestandsmieten des Zensus 2022, keine "
        "Angebotsmieten",
        "Jahreskaltmiete 655 € × 12 = 7.860 €",
        "Baujahr 1995: 31 Jahre alt (aus dem Exposé)",
        "Instandhaltung 14,58 € pro m² × 65,5 m² = 954,99 € pro Jahr (Annahme)",
        "Verwaltung 1 × 439 € = 439 € pro Jahr (Annahme)",
        "Mietausfall 2 % von 7.860 € = 157,20 € pro Jahr (Annahme)",
        "Nicht umlegbare Kosten 954,99 € + 439 € + 157,20 € = 1.551,19 € pro Jahr, / 12 = "
        "129,27 € pro Monat",
        "Faktor 265.000 € / 7.860 € = 33,72",
        "Nettorendite (7.860 € − 1.551,19 €) / 293.832 € = 2,15 %",
        "Cashflow 655 € − 129,27 € − 989,33 € = -463,60 € pro Monat vor Steuern",
        "EK-Rendite (-463,60 € + 353,33 €) × 12 / (53.000 € + 28.832 €) = -1,62 %",
        "Gebäudeanteil 75 % von (265.000 € + 28.832 €) = 220.374 € (Annahme)",
        "AfA-Satz 2 % für Baujahr 1995 (1925 bis 2022, § 7 Abs. 4 EStG)",
        "AfA 2 % von 220.374 € = 4.407,48 € im ersten Jahr",
        "Zins im ersten Jahr, Monat für Monat auf den Cent gerundet = 7.561,33 €",
        "Steuerliches Ergebnis im ersten Jahr 7.860 € − 157,20 € − 954,99 € − 439 € − "
        "7.561,33 € − 4.407,48 € = -5.660 €",
        "Steuerwirkung 42 % Grenzsteuersatz von 5.660 € Verlust = 2.377,20 € Steuerersparnis "
        "pro Jahr (Annahme)",
        "Cashflow n. St. -463,60 € + 2.377,20 € / 12 = -463,60 € + 198,10 € = -265,50 € pro "
        "Monat",
        "Zehn Jahre: Miete + 1,5 %, Kosten + 2 %, Wert + 1 % pro Jahr, jeder Jahresbetrag auf "
        "den Cent gerundet (Annahme)",
        "Einsatz zu Beginn: Eigenkapital 53.000 € + Kaufnebenkosten 28.832 € = 81.832 €",
        "Wert nach 10 Jahren 265.000 € + 1 % pro Jahr = 292.724,88 €",
        "Verkauf nach 10 Jahren, steuerfrei: 292.724,88 € − Restschuld 161.054,84 € = "
        "131.670,04 €",
        "Rendite 10 J. (IRR) von −81.832 € zu Beginn, den Cashflows n. St. der Jahre 1 bis 10 "
        "und dem Verkauf: 1,65 %",
        "Zielpreis für Faktor bis 30,00: 220.800 €",
        "Zielpreis: 220.800 €",
    };
    const QStringList lines = CalcSteps::lines(cologne(assumptions), assumptions);
    // Comparing line by line first names the first line that differs, and the size check then
    // catches lines that are missing or extra.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines[i], expected[i]);
    QCOMPARE(lines.size(), expected.size());
}

// Leipzig 04109 (6,44 € per m²), 60 m², no rent, a Hausgeld of 250 €, both choices taken:
// 6,44 × 1,2 = 7,728 = 7,73 € per m², × 60 m² = 463,80 €; 40 % of 250 € = 100 € a month. With
// a rent of 726 € (12,10 € per m²): (12,10 − 6,44) / 6,44 = 87,9 % = 88 % above the level.
void TestCalcSteps::rentLevelAndHausgeld_data()
{
    // The same two locales as everyStep.
    everyStep_data();
}

void TestCalcSteps::rentLevelAndHausgeld()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    CalcListing listing;
    listing.priceEuro = 150000;
    listing.livingAreaCentiSqm = 6000;
    listing.yearBuilt = 1995;
    listing.postCode = QStringLiteral("04109");
    listing.hausgeldCents = 25000;
    CalcAssumptions a;
    // Rate::percent gives the 20 % markup on the rent level and the 40 % share of the Hausgeld.
    a.kreisLevelMarkup = Rate::percent(20);
    a.hausgeldShare = Rate::percent(40);
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    context.targetRentPerSqmCents = 1000;
    QStringList lines = CalcSteps::lines(Calculation::compute(listing, a, context), a);
    QVERIFY(lines.contains(QStringLiteral(
        "Kaltmiete geschätzt (Mietniveau) 6,44 € pro m² + 20 % Aufschlag Neuvermietung = "
        "7,73 € pro m² × 60 m² = 463,80 € pro Monat (Annahme)")));
    QVERIFY(lines.contains(QStringLiteral("Mietniveau des Kreises Leipzig (Kreisfreie Stadt): "
                                          "6,44 €/m², Bestandsmieten des Zensus 2022, keine "
                                          "Angebotsmieten")));
    QVERIFY(lines.contains(QStringLiteral("Hausgeld 250 € pro Monat (aus dem Exposé)")));
    QVERIFY(lines.contains(QStringLiteral("Hausgeld, nicht umlegbarer Teil 40 % von 250 € = "
                                          "100 € pro Monat × 12 = 1.200 € pro Jahr (Annahme)")));
    // With a share of the Hausgeld chosen, no maintenance line appears.
    QVERIFY(!lines.filter(QStringLiteral("Instandhaltung")).size());

    // 72600 cents = 726 €, / 60 m² = 12,10 € per m².
    listing.coldRentCents = 72600;
    // A fresh CalcAssumptions turns both choices off again.
    a = CalcAssumptions();
    lines = CalcSteps::lines(Calculation::compute(listing, a, context), a);
    QVERIFY(lines.contains(QStringLiteral(
        "Ist-Miete 12,10 €/m² liegt 88 % über dem Mittel des Kreises Leipzig (Kreisfreie Stadt): "
        "6,44 €/m², Bestandsmieten des Zensus 2022, keine Angebotsmieten")));
    // Without the choice the Hausgeld stands beside the estimate.
    QVERIFY(lines.contains(QStringLiteral("Hausgeld 250 € pro Monat (aus dem Exposé)")));
    // Maintenance comes back with one line, at the same 14,58 € per m² as the 1995 building in
    // cologne().
    QCOMPARE(lines.filter(QStringLiteral("Instandhaltung 14,58 € pro m²")).size(), 1);
}

// The user's own rent, commission and Land replace the exposé's and are marked as assumptions.
// The target after tax is a step of its own and counts for the lowest target price. No price
// keeps the Cologne listing's cash flow after tax at 1.000 € a month: the rent less the costs,
// 655 − 129,27 = 525,73 €, less 42 % of the net 6.308,81 € a year (220,81 € a month) leaves
// 304,92 €, and the tax saved on interest and AfA grows slower with the price than the rate.
void TestCalcSteps::targetAfterTax()
{
    CalcAssumptions assumptions;
    // 100000 cents: 1.000 € a month after tax.
    assumptions.targetCashFlowAfterTaxCents = 100000;
    const QStringList lines = CalcSteps::lines(cologne(assumptions), assumptions);
    // The last two lines are this target's own line and the overall target price.
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList({"Zielpreis für Cashflow n. St. ab 1.000 € pro Monat: bei keinem Preis "
                          "erreicht",
                          "Zielpreis: bei keinem Preis erreicht"}));
}

void TestCalcSteps::overrides()
{
    CalcOverrides overrides;
    // 80000 cents = 800 € a month, so 9.600 € a year, 960000 cents.
    overrides.coldRentCents = 80000;
    overrides.commission = Rate::percent(3);
    overrides.land = Land::Bayern;
    const CalcAssumptions assumptions;
    const CalcResult r = cologne(assumptions, overrides);
    QCOMPARE(r.yearlyRentCents, qint64(960000));
    const QStringList lines = CalcSteps::lines(r, assumptions);
    // Bavaria's 3,5 % of 265.000 = 9.275 € and 3 % commission = 7.950 €.
    for (const char *line : {"Land Bayern, selbst gewählt (Annahme)",
                             "Grunderwerbsteuer Bayern 3,5 % von 265.000 € = 9.275 €",
                             "Maklerprovision 3 % von 265.000 € = 7.950 € (Annahme)",
                             "Kaltmiete eigene Angabe 800 € pro Monat (Annahme)"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
}

// The user's share of the Hausgeld replaces maintenance and management, also where the exposé
// gives no living area. By hand: 150 € × 12 = 1.800 €; with the rent loss of 157,20 € (655 €
// target rent) 1.957,20 €, / 12 = 163,10 €; cash flow 655 − 163,10 − 989,33 = −497,43 €; net
// 5.902,80 / 293.832 = 2,009 %. Without an area and an own rent of 800 €: rent loss 192 €,
// costs 1.992 €, / 12 = 166 €, cash flow 800 − 166 − 989,33 = −355,33 €.
void TestCalcSteps::hausgeldShare()
{
    const CalcAssumptions assumptions;
    CalcOverrides overrides;
    // 15000 cents: 150 € a month of the Hausgeld the owner bears.
    overrides.hausgeldShareCents = 15000;
    const CalcResult r = cologne(assumptions, overrides);
    QCOMPARE(r.cashFlowCents, std::optional<qint64>(-49743));
    // 2,009 % is 200,9 basis points, held as 201.
    QCOMPARE(r.netYieldBasisPoints, std::optional<qint64>(201));
    const QStringList lines = CalcSteps::lines(r, assumptions);
    for (const char *line :
         {"Hausgeld, nicht umlegbarer Teil, eigene Angabe 150 € pro Monat × 12 = 1.800 € pro Jahr "
          "(Annahme)",
          "Nicht umlegbare Kosten 1.800 € + 157,20 € = 1.957,20 € pro Jahr, / 12 = 163,10 € pro "
          "Monat",
          "Cashflow 655 € − 163,10 € − 989,33 € = -497,43 € pro Monat vor Steuern"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    QVERIFY(!lines.join('\n').contains(QStringLiteral("Instandhaltung")));
    QVERIFY(!lines.join('\n').contains(QStringLiteral("Verwaltung")));

    overrides.coldRentCents = 80000;
    // An area of 0 with the Hausgeld share raises no missing-area gap, since the share replaces
    // the maintenance that needs an area.
    const CalcResult noArea = cologne(assumptions, overrides, 0);
    QVERIFY(!noArea.has(CalcGap::NoArea));
    QCOMPARE(noArea.cashFlowCents, std::optional<qint64>(-35533));
    // A one-year projection still yields its cash flow.
    const std::vector<CalcYear> years = Calculation::years(noArea, assumptions, 1);
    QCOMPARE(years.size(), size_t(1));
    QVERIFY(years.front().cashFlowCents.has_value());
}

void TestCalcSteps::landLine_data()
{
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<int>("searchLand");
    QTest::addColumn<QString>("line");

    // 0 is taken as no Land from the search, as the check below relies on.
    QTest::addRow("two Länder")
        << "14715" << 0
        << "Land Brandenburg, aus der PLZ 14715, die auch in Sachsen-Anhalt liegt (geschätzt)";
    QTest::addRow("search address")
        << "" << int(Land::Hessen) << "Land Hessen, aus der Adresse der Suche (geschätzt)";
    // No post code and no Land from the search fall back to the tax of the settings.
    QTest::addRow("settings") << "" << 0
                              << "Land unbekannt: Grunderwerbsteuer der Einstellungen (Annahme)";
}

void TestCalcSteps::landLine()
{
    QFETCH(QString, postCode);
    QFETCH(int, searchLand);
    CalcListing listing;
    listing.priceEuro = 100000;
    listing.postCode = postCode;
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    context.searchLand = Land(searchLand);
    context.settingsTax = Rate::percent(3.5);
    const QStringList lines =
        CalcSteps::lines(Calculation::compute(listing, CalcAssumptions(), context), {});
    // value() gives an empty string when the list is short, so a missing line fails the comparison
    // instead of indexing out of range.
    QTEST(lines.value(1), "line");
    if (searchLand == 0 && postCode.isEmpty())
        QCOMPARE(lines.value(2),
                 QStringLiteral("Grunderwerbsteuer (Einstellung) 3,5 % von 100.000 € = 3.500 €"));
}

// Without a Land and a tax of the settings there are no side costs, so no depreciation either:
// the reason names the figures after tax too.
void TestCalcSteps::noTaxNoFiguresAfterTax()
{
    CalcListing listing;
    listing.priceEuro = 100000;
    listing.coldRentCents = 50000;
    listing.livingAreaCentiSqm = 5000;
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    const CalcResult r = Calculation::compute(listing, CalcAssumptions(), context);
    // The cash flow before tax is there, while the figures after tax and the ten-year return are
    // missing.
    QVERIFY(r.cashFlowCents);
    QVERIFY(!r.cashFlowAfterTaxCents);
    QVERIFY(!r.tenYearIrrBasisPoints);
    QCOMPARE(r.irrGap, IrrGap::NoFigures);
    QCOMPARE(CalcSteps::gapTexts(r),
             QStringList{"Kein Land und keine Grunderwerbsteuer: keine Kaufnebenkosten, daher "
                         "weder Gesamtinvestition noch Nettorendite noch EK-Rendite, keine AfA "
                         "und daher weder Cashflow n. St. noch Rendite 10 J."});
}

// Missing figures give no line of their own, only the reason.
void TestCalcSteps::gaps()
{
    CalcListing listing;
    listing.postCode = QStringLiteral("80331");
    const CalcAssumptions assumptions;
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    // Without a price the reason is the only line.
    QCOMPARE(CalcSteps::lines(Calculation::compute(listing, assumptions, context), assumptions),
             QStringList{"Kein Kaufpreis im Exposé: keine Berechnung"});

    listing.priceEuro = 100000;
    const QStringList lines =
        CalcSteps::lines(Calculation::compute(listing, assumptions, context), assumptions);
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{"Keine Miete: weder eine Ist-Miete im Exposé noch Wohnfläche und "
                          "Sollmiete pro m²",
                          "Keine Wohnfläche im Exposé: keine Instandhaltung, daher weder "
                          "Nettorendite noch Cashflow noch EK-Rendite"}));
    // Neither a factor nor a cash flow line appears without a rent.
    for (const QString &line : lines)
        QVERIFY2(!line.startsWith(QStringLiteral("Faktor")) &&
                     !line.startsWith(QStringLiteral("Cashflow")),
                 qPrintable(line));
}

// No year built: the depreciation takes the rate of 1925 to 2022 and says so. No equity and no
// side costs (the settings' tax of 0 %, no notary, no commission): no money of the investor's
// own, so no return on it. By hand: 100.000 €, 500 € rent, 50 m² (18,62 €/m² without a year):
// AfA basis 75 % of 100.000 = 75.000 €, 2 % = 1.500 €.
void TestCalcSteps::afaWithoutYearAndIrrWithoutCapital()
{
    CalcListing listing;
    listing.priceEuro = 100000;
    listing.coldRentCents = 50000;
    listing.livingAreaCentiSqm = 5000;
    // Rate{} is a rate of zero: no commission, no tax of the settings, no equity and no notary.
    listing.overrides.commission = Rate{};
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    context.settingsTax = Rate{};
    CalcAssumptions assumptions;
    assumptions.equityShare = Rate{};
    assumptions.notary = Rate{};
    const CalcResult r = Calculation::compute(listing, assumptions, context);
    // Without a year built the depreciation rate is assumed, which the flag records.
    QVERIFY(r.afaYearAssumed);
    // 150000 cents = 1.500 €.
    QCOMPARE(r.afaCents, std::optional<qint64>(150000));
    QCOMPARE(r.irrGap, IrrGap::NoCapital);
    QVERIFY(!r.tenYearIrrBasisPoints);
    const QStringList lines = CalcSteps::lines(r, assumptions);
    for (const char *line :
         {"Baujahr unbekannt: AfA-Satz 2 % der Baujahre 1925 bis 2022 (Annahme)",
          "AfA 2 % von 75.000 € = 1.500 € im ersten Jahr",
          "Rendite 10 J. (IRR): keine: kein eingesetztes Kapital (weder Eigenkapital noch "
          "Kaufnebenkosten)"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
}

void TestCalcSteps::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // euro() takes cents: 1625000 is 16.250 €, with zero cents left out, while 15720 keeps its
    // trailing zero as 157,20.
    QTest::addRow("whole euro") << GermanText::euro(1625000) << "16.250 €";
    QTest::addRow("cents") << GermanText::euro(93333) << "933,33 €";
    QTest::addRow("ten cents") << GermanText::euro(15720) << "157,20 €";
    QTest::addRow("one cent") << GermanText::euro(1) << "0,01 €";
    QTest::addRow("negative") << GermanText::euro(-46360) << "-463,60 €";
    QTest::addRow("millions") << GermanText::euro(123456789012) << "1.234.567.890,12 €";
    // The lowest qint64 is written out in full, a value whose negation would not fit in qint64.
    QTest::addRow("lowest") << GermanText::grouped(std::numeric_limits<qint64>::min())
                            << "-9.223.372.036.854.775.808";
    // Rate counts thousandths of a percent: 6500 is 6,5 %, 3625 is 3,625 % and 20000 is 20 %, with
    // trailing zeros dropped.
    QTest::addRow("percent, one decimal") << GermanText::percent(Rate{6500}) << "6,5 %";
    QTest::addRow("percent, three decimals") << GermanText::percent(Rate{3625}) << "3,625 %";
    QTest::addRow("whole percent") << GermanText::percent(Rate{20000}) << "20 %";
    // The sign stays for values under one: -5 hundredths read as -0,05.
    QTest::addRow("hundredths") << GermanText::hundredths(-5) << "-0,05";
    // The area is in hundredths of a square metre: 8000 is 80 m².
    QTest::addRow("area") << GermanText::area(8000) << "80 m²";
}

void TestCalcSteps::numberTexts()
{
    QFETCH(QString, text);
    QTEST(text, "expected");
}

// The commission's line by its terms, and the management's units. Köln, purchase 265.000 €,
// target rent 655 € a month.
void TestCalcSteps::commissionAndUnits_data()
{
    QTest::addColumn<Commission>("commission");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("estimated");
    QTest::addColumn<QString>("commissionLine");
    QTest::addColumn<QString>("managementLine");

    // With ObjectType::Other a unit costs 367 € a year, against 439 € for the type cologne()
    // leaves unset.
    const QString one = QStringLiteral("Verwaltung 1 × 367 € = 367 € pro Jahr (Annahme)");
    QTest::addRow("none") << Commission::none() << 1 << false
                          << "Maklerprovision: provisionsfrei, 0 € (aus dem Exposé)" << one;
    // The amount is in cents: 595000 is 5.950 €.
    QTest::addRow("amount") << Commission::ofAmount(595000) << 1 << false
                            << "Maklerprovision 5.950 € (aus dem Exposé)" << one;
    // 5.000 € plus 19 % VAT gives 5.950 €.
    QTest::addRow("amount zzgl. MwSt.")
        << Commission::ofAmount(500000, true) << 1 << false
        << "Maklerprovision 5.000 € zzgl. 19 % MwSt. = 5.950 € (aus dem Exposé)" << one;
    // 265.000 × 3 % × 1,19 = 9.460,50 €.
    QTest::addRow("rate zzgl. MwSt.")
        << Commission::ofRate(Rate{3000}, true) << 1 << false
        << "Maklerprovision 3 % zzgl. 19 % MwSt. von 265.000 € = 9.460,50 € (aus dem Exposé)"
        << one;
    // 2,38 × 655 = 1.558,90 €; six units named by the exposé.
    QTest::addRow("monthly rents, units given")
        << Commission::ofMonthlyRents(238) << 6 << false
        << "Maklerprovision 2,38 Monatsmieten × 655 € = 1.558,90 € (aus dem Exposé)"
        << "Verwaltung 6 Einheiten (aus dem Exposé) × 367 € = 2.202 € pro Jahr (Annahme)";
    // 7,14 % of 265.000 = 18.921 €; five units estimated.
    QTest::addRow("nothing said, units estimated")
        << Commission() << 5 << true << "Maklerprovision 7,14 % von 265.000 € = 18.921 € (Annahme)"
        << "Verwaltung 5 Einheiten (geschätzt) × 367 € = 1.835 € pro Jahr (Annahme)";
}

void TestCalcSteps::commissionAndUnits()
{
    QFETCH(Commission, commission);
    QFETCH(int, units);
    QFETCH(bool, estimated);
    CalcListing listing;
    listing.priceEuro = 250000;
    listing.garagePriceEuro = 15000;
    listing.livingAreaCentiSqm = 6550;
    listing.yearBuilt = 1995;
    listing.type = ObjectType::Other;
    listing.commission = commission;
    // One unit gives a plain "1 ×", more give the count, marked as from the exposé or as estimated
    // by this flag.
    listing.units = units;
    listing.unitsEstimated = estimated;
    listing.postCode = QStringLiteral("50667");
    CalcContext context;
    context.day = QDate(2026, 6, 1);
    context.targetRentPerSqmCents = 1000;
    const QStringList lines =
        CalcSteps::lines(Calculation::compute(listing, CalcAssumptions(), context), {});
    QFETCH(QString, commissionLine);
    QFETCH(QString, managementLine);
    // On failure the message prints every line built.
    QVERIFY2(lines.contains(commissionLine), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(managementLine), qPrintable(lines.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCalcSteps)
#include "tst_calcsteps.moc"

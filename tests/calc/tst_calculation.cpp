#include "calc/Calculation.h"

#include <QTest>

#include <cmath>
#include <optional>

Q_DECLARE_METATYPE(Land)
Q_DECLARE_METATYPE(Commission)

namespace {

// Every row is worked out by hand on this day, with the default assumptions and a target rent
// of 10 € per m² and month from the settings panel.
const QDate Day(2026, 6, 1);
constexpr qint64 TargetRentCents = 1000;

CalcContext context()
{
    CalcContext c;
    c.day = Day;
    c.targetRentPerSqmCents = TargetRentCents;
    c.settingsTax = Rate::percent(3.5);
    return c;
}

// A flat in München (Bayern, 3,5 %) built 2010 (maintenance 11,50 € per m²).
CalcListing munichFlat(qint64 priceEuro, std::optional<qint64> rentCents, qint64 areaCentiSqm)
{
    CalcListing listing;
    listing.priceEuro = priceEuro;
    listing.coldRentCents = rentCents;
    listing.livingAreaCentiSqm = areaCentiSqm;
    listing.yearBuilt = 2010;
    listing.postCode = QStringLiteral("80331");
    return listing;
}

// A flat in Leipzig (Sachsen, 5,5 %).
CalcListing leipzigFlat(qint64 priceEuro, std::optional<qint64> rentCents, qint64 areaCentiSqm,
                        int yearBuilt)
{
    CalcListing listing;
    listing.priceEuro = priceEuro;
    listing.coldRentCents = rentCents;
    listing.livingAreaCentiSqm = areaCentiSqm;
    listing.yearBuilt = yearBuilt;
    listing.postCode = QStringLiteral("04109");
    return listing;
}

template <typename T> std::optional<T> optionalOf(const QVariant &value)
{
    return value.isValid() ? std::optional<T>(value.value<T>()) : std::nullopt;
}

QVariant variantOf(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// "" no target, a whole euro price, "keiner" no price meets it, "jeder" every price does,
// "fehlt" its figures are missing.
QString textOf(const TargetPrice &target)
{
    switch (target.status) {
    case TargetPrice::Status::Price:
        return QString::number(target.euro);
    case TargetPrice::Status::Unreachable:
        return QStringLiteral("keiner");
    case TargetPrice::Status::NoLimit:
        return QStringLiteral("jeder");
    case TargetPrice::Status::NoFigures:
        return QStringLiteral("fehlt");
    case TargetPrice::Status::NotSet:
        break;
    }
    return QString();
}

const QVariant None;

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void handCalculated_data();
    void handCalculated();
    void landAndTax_data();
    void landAndTax();
    void targetLimits_data();
    void targetLimits();
    void targetsMet_data();
    void targetsMet();
    void afterTaxTarget_data();
    void afterTaxTarget();
    void afterTaxTargetIsTheHighest();
    void afterTax_data();
    void afterTax();
    void tenYears();
    void tenYearsAfterTax();
    void internalRate_data();
    void internalRate();
    void loanPaidOffWithinTheYears();
    void objectType_data();
    void objectType();
    void commissionForms_data();
    void commissionForms();
    void halfCents_data();
    void halfCents();
    void localRentLevel_data();
    void localRentLevel();
    void hausgeldCosts_data();
    void hausgeldCosts();
};

void TestCalculation::handCalculated_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<QVariant>("rentCents"); // actual cold rent per month, or none
    QTest::addColumn<qint64>("areaCentiSqm");
    QTest::addColumn<int>("yearBuilt");
    QTest::addColumn<int>("type");            // ObjectType
    QTest::addColumn<QVariant>("commission"); // Rate units, or none
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<QVariant>("targetYield");  // Rate units
    QTest::addColumn<QVariant>("targetCash");   // cents per month
    QTest::addColumn<QVariant>("targetFactor"); // hundredths
    // expected
    QTest::addColumn<Land>("land");
    QTest::addColumn<QVariant>("sideCosts");
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<QVariant>("netYield");
    QTest::addColumn<QVariant>("cashFlow");
    QTest::addColumn<QVariant>("equityReturn");
    QTest::addColumn<int>("gaps");
    QTest::addColumn<QStringList>("targets"); // net yield, cash flow, factor, lowest

    const int flat = int(ObjectType::Flat);
    const int house = int(ObjectType::SingleFamilyHouse);
    const int other = int(ObjectType::Other);

    // München 80331, Bayern 3,5 %; flat built 2010 (16 years: 11,50 €/m²), no commission given.
    // Side costs: 3,5 % 7.000 + notary 2 % 4.000 + 3,57 % 7.140 = 18.140 €; total 218.140 €.
    // Equity 40.000, loan 160.000; rate 160.000 × 5,6 % / 12 = 746,666… = 746,67 €;
    // interest 480 €, repayment 266,67 €. Rent 700 €, 8.400 € a year.
    // Costs: 60 m² × 11,50 = 690 + 439 + 2 % of 8.400 = 168: 1.297 € a year, /12 = 108,08 €.
    // Factor 200.000 / 8.400 = 23,809… = 23,81. Net (8.400 − 1.297) / 218.140 = 3,256… %.
    // Cash flow 700 − 108,08 − 746,67 = −154,75. Return (−154,75 + 266,67) × 12 / 58.140
    // = 2,310… %.
    // Net yield 4 %: P ≤ 7.103 / (0,04 × 1,0907) = 162.808,28; at 162.808 side costs 14.766,69,
    // 4 % of 177.574,69 = 7.102,99 ≤ 7.103; at 162.809 7.103,03: 162.808 €.
    // Cash flow 0: rate ≤ 591,92, P ≤ 591,92 × 12 / (0,8 × 0,056) = 158.550; the rate is
    // rounded: at 158.551 the loan 126.840,80 gives 591,9237 = 591,92, at 158.552 591,93:
    // 158.551 €. Factor 20: P ≤ 20 × 8.400 = 168.000 €. Lowest: 158.551 €.
    QTest::addRow("Bayern, actual rent, targets")
        << qint64(200000) << QVariant(qint64(70000)) << qint64(6000) << 2010 << flat << None
        << "80331" << QVariant(qint64(4000)) << QVariant(qint64(0)) << QVariant(qint64(2000))
        << Land::Bayern << QVariant(qint64(1814000)) << QVariant(qint64(21814000))
        << QVariant(qint64(2381)) << QVariant(qint64(326)) << QVariant(qint64(-15475))
        << QVariant(qint64(231)) << 0 << QStringList{"162808", "158551", "168000", "158551"};

    // Köln 50667, Nordrhein-Westfalen 6,5 %; no rent: target rent 10 € × 65,5 m² = 655 €;
    // built 1995 (31 years: 14,58 €/m²); the exposé's own commission 2,38 %.
    // Side costs 16.250 + 5.000 + 5.950 = 27.200 €; total 277.200 €. Loan 200.000; rate
    // 11.200 / 12 = 933,33 €; interest 600, repayment 333,33. Yearly rent 7.860 €.
    // Costs 65,5 × 14,58 = 954,99 + 439 + 157,20 = 1.551,19 €, /12 = 129,27 €.
    // Factor 250.000 / 7.860 = 31,806… = 31,81. Net 6.308,81 / 277.200 = 2,275… %.
    // Cash flow 655 − 129,27 − 933,33 = −407,60. Return (−407,60 + 333,33) × 12 / 77.200
    // = −1,154… %.
    QTest::addRow("Nordrhein-Westfalen, target rent, exposé's commission")
        << qint64(250000) << None << qint64(6550) << 1995 << flat << QVariant(qint64(2380))
        << "50667" << None << None << None << Land::NordrheinWestfalen << QVariant(qint64(2720000))
        << QVariant(qint64(27720000)) << QVariant(qint64(3181)) << QVariant(qint64(228))
        << QVariant(qint64(-40760)) << QVariant(qint64(-115)) << 0 << QStringList{"", "", "", ""};

    // Dortmund 44135, Nordrhein-Westfalen; multi-family house: commission 7,14 %, management
    // 367 €; built 1965 (61 years: 18,62 €/m²).
    // Side costs 39.000 + 12.000 + 42.840 = 93.840 €; total 693.840 €. Loan 480.000; rate
    // 26.880 / 12 = 2.240 €; interest 1.440, repayment 800. Rent 3.000 €, 36.000 € a year.
    // Costs 400 × 18,62 = 7.448 + 367 + 720 = 8.535 €, /12 = 711,25 €.
    // Factor 600.000 / 36.000 = 16,67. Net 27.465 / 693.840 = 3,958… %.
    // Cash flow 3.000 − 711,25 − 2.240 = 48,75. Return 848,75 × 12 / 213.840 = 4,762… %.
    // Net yield 5 %: P ≤ 27.465 / (0,05 × 1,1564) = 475.008,6; at 475.008 5 % of 549.299,25
    // = 27.464,96; at 475.009 27.465,02: 475.008 €. Cash flow 100 €: rate ≤ 2.188,75,
    // P ≤ 26.265 / 0,0448 = 586.272,3; rounding of the rate allows 586.273 (2.188,7525),
    // not 586.274 (2.188,7563). Lowest: 475.008 €.
    QTest::addRow("multi-family house")
        << qint64(600000) << QVariant(qint64(300000)) << qint64(40000) << 1965 << other << None
        << "44135" << QVariant(qint64(5000)) << QVariant(qint64(10000)) << None
        << Land::NordrheinWestfalen << QVariant(qint64(9384000)) << QVariant(qint64(69384000))
        << QVariant(qint64(1667)) << QVariant(qint64(396)) << QVariant(qint64(4875))
        << QVariant(qint64(476)) << 0 << QStringList{"475008", "586273", "", "475008"};

    // München, no rent and no living area: side costs only, 5.250 + 3.000 + 5.355 = 13.605 €.
    QTest::addRow("no rent") << qint64(150000) << None << qint64(0) << 2000 << flat << None
                             << "80331" << None << None << QVariant(qint64(2000)) << Land::Bayern
                             << QVariant(qint64(1360500)) << QVariant(qint64(16360500)) << None
                             << None << None << None << int(CalcGap::NoRent) + int(CalcGap::NoArea)
                             << QStringList{"", "", "fehlt", "fehlt"};

    // No price: nothing is computed, the Land is still found.
    QTest::addRow("price 0") << qint64(0) << QVariant(qint64(70000)) << qint64(6000) << 2010 << flat
                             << None << "80331" << None << None << QVariant(qint64(2000))
                             << Land::Bayern << None << None << None << None << None << None
                             << int(CalcGap::NoPrice) << QStringList{"", "", "", ""};

    // Köln, actual rent 600 € but no living area: the factor 180.000 / 7.200 = 25,00 and its
    // target price 20 × 7.200 = 144.000 €; no maintenance, so no net figures.
    // Side costs 11.700 + 3.600 + 6.426 = 21.726 €.
    QTest::addRow("no area") << qint64(180000) << QVariant(qint64(60000)) << qint64(0) << 1980
                             << flat << None << "50667" << QVariant(qint64(4000)) << None
                             << QVariant(qint64(2000)) << Land::NordrheinWestfalen
                             << QVariant(qint64(2172600)) << QVariant(qint64(20172600))
                             << QVariant(qint64(2500)) << None << None << None
                             << int(CalcGap::NoArea) << QStringList{"fehlt", "", "144000", "fehlt"};

    // 14715: seven municipalities in Brandenburg, one in Sachsen-Anhalt: Brandenburg 6,5 %.
    // Built 2000 (26 years: 14,58 €/m²). Side costs 19.500 + 6.000 + 10.710 = 36.210 €;
    // total 336.210 €. Loan 240.000; rate 13.440 / 12 = 1.120 €; interest 720, repayment 400.
    // Rent 900 €, 10.800 € a year. Costs 75 × 14,58 = 1.093,50 + 439 + 216 = 1.748,50 €,
    // /12 = 145,708… = 145,71 €. Factor 300.000 / 10.800 = 27,78. Net 9.051,50 / 336.210
    // = 2,692… %. Cash flow 900 − 145,71 − 1.120 = −365,71. Return 34,29 × 12 / 96.210
    // = 0,427… %.
    QTest::addRow("post code in two Länder")
        << qint64(300000) << QVariant(qint64(90000)) << qint64(7500) << 2000 << flat << None
        << "14715" << None << None << None << Land::Brandenburg << QVariant(qint64(3621000))
        << QVariant(qint64(33621000)) << QVariant(qint64(2778)) << QVariant(qint64(269))
        << QVariant(qint64(-36571)) << QVariant(qint64(43)) << 0 << QStringList{"", "", "", ""};

    // Nürnberg 90402, Bayern; built 1893 (133 years: 18,62 €/m²).
    // Side costs 4.200 + 2.400 + 4.284 = 10.884 €; total 130.884 €. Loan 96.000; rate
    // 5.376 / 12 = 448 €; interest 288, repayment 160. Rent 450 €, 5.400 € a year.
    // Costs 50 × 18,62 = 931 + 439 + 108 = 1.478 €, /12 = 123,17 €. Factor 22,22.
    // Net 3.922 / 130.884 = 2,9965… % = 3,00 %. Cash flow 450 − 123,17 − 448 = −121,17.
    // Return 38,83 × 12 / 34.884 = 1,335… %.
    QTest::addRow("building of 1893")
        << qint64(120000) << QVariant(qint64(45000)) << qint64(5000) << 1893 << flat << None
        << "90402" << None << None << None << Land::Bayern << QVariant(qint64(1088400))
        << QVariant(qint64(13088400)) << QVariant(qint64(2222)) << QVariant(qint64(300))
        << QVariant(qint64(-12117)) << QVariant(qint64(134)) << 0 << QStringList{"", "", "", ""};

    // Dresden 01067, Sachsen 5,5 %; single-family house (management 367 €) without a year
    // built: the oldest buildings' 18,62 €/m² assumed.
    // Side costs 22.000 + 8.000 + 14.280 = 44.280 €; total 444.280 €. Loan 320.000; rate
    // 17.920 / 12 = 1.493,33 €; interest 960, repayment 533,33. Rent 1.400 €, 16.800 € a
    // year. Costs 120 × 18,62 = 2.234,40 + 367 + 336 = 2.937,40 €, /12 = 244,78 €.
    // Factor 23,81. Net 13.862,60 / 444.280 = 3,120… %. Cash flow 1.400 − 244,78 − 1.493,33
    // = −338,11. Return 195,22 × 12 / 124.280 = 1,884… %.
    QTest::addRow("house, year built unknown")
        << qint64(400000) << QVariant(qint64(140000)) << qint64(12000) << 0 << house << None
        << "01067" << None << None << None << Land::Sachsen << QVariant(qint64(4428000))
        << QVariant(qint64(44428000)) << QVariant(qint64(2381)) << QVariant(qint64(312))
        << QVariant(qint64(-33811)) << QVariant(qint64(188)) << 0 << QStringList{"", "", "", ""};
}

void TestCalculation::handCalculated()
{
    QFETCH(qint64, price);
    QFETCH(QVariant, rentCents);
    QFETCH(qint64, areaCentiSqm);
    QFETCH(int, yearBuilt);
    QFETCH(int, type);
    QFETCH(QVariant, commission);
    QFETCH(QString, postCode);
    QFETCH(QVariant, targetYield);
    QFETCH(QVariant, targetCash);
    QFETCH(QVariant, targetFactor);

    CalcListing listing;
    listing.priceEuro = price;
    listing.coldRentCents = optionalOf<qint64>(rentCents);
    listing.livingAreaCentiSqm = areaCentiSqm;
    listing.yearBuilt = yearBuilt;
    listing.type = ObjectType(type);
    if (commission.isValid())
        listing.commission = Commission::ofRate(Rate{commission.toLongLong()});
    listing.postCode = postCode;
    CalcAssumptions assumptions;
    if (targetYield.isValid())
        assumptions.targetNetYield = Rate{targetYield.toLongLong()};
    assumptions.targetCashFlowCents = optionalOf<qint64>(targetCash);
    assumptions.targetPriceFactorHundredths = optionalOf<qint64>(targetFactor);

    const CalcResult r = Calculation::compute(listing, assumptions, context());
    QTEST(r.land, "land");
    QTEST(variantOf(r.sideCostsCents), "sideCosts");
    QTEST(variantOf(r.totalInvestmentCents), "total");
    QTEST(variantOf(r.priceFactorHundredths), "factor");
    QTEST(variantOf(r.netYieldBasisPoints), "netYield");
    QTEST(variantOf(r.cashFlowCents), "cashFlow");
    QTEST(variantOf(r.equityReturnBasisPoints), "equityReturn");
    QTEST(int(r.gaps), "gaps");
    const QStringList targets{textOf(r.targetNetYield), textOf(r.targetCashFlow),
                              textOf(r.targetPriceFactor), textOf(r.targetPrice)};
    QTEST(targets, "targets");
    if (r.sideCostsCents)
        QCOMPARE(*r.sideCostsCents, r.taxCents + r.notaryCents + r.commissionCents);
}

void TestCalculation::landAndTax_data()
{
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<Land>("searchLand");
    QTest::addColumn<QVariant>("settingsTax"); // Rate units
    QTest::addColumn<Land>("land");
    QTest::addColumn<int>("source");        // LandSource
    QTest::addColumn<QVariant>("taxCents"); // of 100.000 €, or no side costs

    const QVariant settings(qint64(3500));
    QTest::addRow("post code before the search's Land")
        << "04109" << Land::Bayern << settings << Land::Sachsen << int(LandSource::PostCode)
        << QVariant(qint64(550000));
    // 22113: Hamburg and Oststeinbek, one municipality each; the city wins the tie.
    QTest::addRow("tie of two Länder") << "22113" << Land::None << settings << Land::Hamburg
                                       << int(LandSource::PostCodeTwo) << QVariant(qint64(550000));
    QTest::addRow("unknown post code: the search's Land")
        << "00000" << Land::Thueringen << settings << Land::Thueringen
        << int(LandSource::SearchAddress) << QVariant(qint64(500000));
    QTest::addRow("no post code, no search Land: the settings' tax")
        << "" << Land::None << settings << Land::None << int(LandSource::Settings)
        << QVariant(qint64(350000));
    QTest::addRow("nothing at all")
        << " " << Land::None << QVariant() << Land::None << int(LandSource::None) << QVariant();
}

void TestCalculation::landAndTax()
{
    QFETCH(QString, postCode);
    QFETCH(Land, searchLand);
    QFETCH(QVariant, settingsTax);

    CalcListing listing = munichFlat(100000, std::nullopt, 0);
    listing.postCode = postCode;
    CalcContext c = context();
    c.searchLand = searchLand;
    c.settingsTax.reset();
    if (settingsTax.isValid())
        c.settingsTax = Rate{settingsTax.toLongLong()};
    const CalcResult r = Calculation::compute(listing, CalcAssumptions(), c);
    QTEST(r.land, "land");
    QTEST(int(r.landSource), "source");
    QTEST(r.sideCostsCents ? QVariant(r.taxCents) : QVariant(), "taxCents");
    QCOMPARE(r.has(CalcGap::NoTax), !r.sideCostsCents.has_value());
}

void TestCalculation::targetLimits_data()
{
    QTest::addColumn<qint64>("rentCents");
    QTest::addColumn<qint64>("equityUnits");
    QTest::addColumn<QVariant>("targetYield");
    QTest::addColumn<QVariant>("targetCash");
    QTest::addColumn<QString>("lowest");

    // 100.000 € in Bayern, 50 m² built 2010: costs 575 + 439 € + 2 % of the rent a year.
    // A rent of 50 € a month (600 € a year) leaves less than nothing after the costs; a rent
    // of 800 € leaves 800 − 100,50 € a month for the rate.
    QTest::addRow("costs above the rent: no price meets the yield")
        << qint64(5000) << qint64(20000) << QVariant(qint64(3000)) << QVariant() << "keiner";
    QTest::addRow("without a loan any price meets the cash flow")
        << qint64(80000) << Rate::Whole << QVariant() << QVariant(qint64(0)) << "jeder";
    QTest::addRow("one target unreachable decides")
        << qint64(5000) << Rate::Whole << QVariant(qint64(3000)) << QVariant(qint64(0)) << "keiner";
    QTest::addRow("cash flow above rent minus costs")
        << qint64(80000) << qint64(20000) << QVariant() << QVariant(qint64(80000)) << "keiner";
}

void TestCalculation::targetLimits()
{
    QFETCH(qint64, rentCents);
    QFETCH(qint64, equityUnits);
    QFETCH(QVariant, targetYield);
    QFETCH(QVariant, targetCash);

    const CalcListing listing = munichFlat(100000, rentCents, 5000);
    CalcAssumptions a;
    a.equityShare = Rate{equityUnits};
    if (targetYield.isValid())
        a.targetNetYield = Rate{targetYield.toLongLong()};
    a.targetCashFlowCents = optionalOf<qint64>(targetCash);
    QTEST(textOf(Calculation::compute(listing, a, context()).targetPrice), "lowest");
}

void TestCalculation::targetsMet_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("rentCents");   // per month
    QTest::addColumn<qint64>("equityUnits"); // Rate units: 20 % = 20000
    QTest::addColumn<QVariant>("targetYield");
    QTest::addColumn<QVariant>("targetCash");
    QTest::addColumn<QVariant>("targetFactor");
    QTest::addColumn<bool>("met");

    const QVariant yield4(qint64(4000));
    const QVariant cash0(qint64(0));
    const QVariant factor20(qint64(2000));
    // The München flat of "Bayern, actual rent, targets" (60 m², 700 € rent): target prices
    // 162.808 € (net yield 4 %), 158.551 € (cash flow 0 €), 168.000 € (factor 20); the lowest,
    // 158.551 €, is the highest price that meets all three.
    QTest::addRow("all three at the lowest target price")
        << qint64(158551) << qint64(70000) << qint64(20000) << yield4 << cash0 << factor20 << true;
    QTest::addRow("one euro above it")
        << qint64(158552) << qint64(70000) << qint64(20000) << yield4 << cash0 << factor20 << false;
    QTest::addRow("net yield alone, price below its 162.808 €")
        << qint64(160000) << qint64(70000) << qint64(20000) << yield4 << None << None << true;
    QTest::addRow("no target set: no mark")
        << qint64(100000) << qint64(70000) << qint64(20000) << None << None << None << false;
    // Without a loan every price keeps the cash flow (700 − 108,08 €) above 0 €.
    QTest::addRow("every price meets the cash flow")
        << qint64(500000) << qint64(70000) << Rate::Whole << None << cash0 << None << true;
    // 50 € rent a month do not cover the costs: no price reaches 3 % net yield.
    QTest::addRow("unreachable") << qint64(100000) << qint64(5000) << qint64(20000)
                                 << QVariant(qint64(3000)) << None << None << false;
}

void TestCalculation::targetsMet()
{
    QFETCH(qint64, price);
    QFETCH(qint64, rentCents);
    QFETCH(qint64, equityUnits);
    QFETCH(QVariant, targetYield);
    QFETCH(QVariant, targetCash);
    QFETCH(QVariant, targetFactor);

    CalcAssumptions a;
    a.equityShare = Rate{equityUnits};
    if (targetYield.isValid())
        a.targetNetYield = Rate{targetYield.toLongLong()};
    a.targetCashFlowCents = optionalOf<qint64>(targetCash);
    a.targetPriceFactorHundredths = optionalOf<qint64>(targetFactor);
    const CalcResult r = Calculation::compute(munichFlat(price, rentCents, 6000), a, context());
    QTEST(r.targetsMet(), "met");
}

void TestCalculation::afterTaxTarget_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("rentCents");   // per month
    QTest::addColumn<qint64>("equityUnits"); // Rate units: 20 % = 20000
    QTest::addColumn<QString>("target");     // the target price, as textOf gives it
    QTest::addColumn<bool>("met");           // with a net yield of 4 % beside it, as a new user

    // Leipzig 04109 (Sachsen 5,5 %), 60 m², built 1995 (14,58 €/m²), rent 600 €: costs
    // 874,80 + 439 + 144 = 1.457,80 € a year, 121,48 € a month; net 5.742,20 €. Target 0 €.
    // At 129.001 €: side costs 7.095,06 + 2.580,02 + 4.605,34 = 14.280,42 €; equity 25.800,20,
    // loan 103.200,80, rate × 5,6 % / 12 = 481,6037 = 481,60 €; cash flow 600 − 121,48
    // − 481,60 = −3,08 €. Interest 309,60 + 309,09 + 308,57 + 308,05 + 307,53 + 307,01 + 306,48
    // + 305,96 + 305,43 + 304,90 + 304,37 + 303,84 = 3.680,83 €. AfA basis 75 % of 143.281,42
    // = 107.461,065 = 107.461,07 €, 2 % = 2.149,22 €. Result 5.742,20 − 3.680,83 − 2.149,22
    // = −87,85 €; × 42 % = 36,897 = 36,90 € saved; / 12 = 3,075 = 3,08 €: −3,08 + 3,08 = 0,00 €,
    // met. At 129.002 €: rate 481,6075 = 481,61 €, cash flow −3,09 €; side costs 14.280,52 €,
    // AfA 2 % of 107.461,89 = 2.149,24 €, interest 3.680,84 €; result −87,88 €, × 42 %
    // = 36,9096 = 36,91 €, / 12 = 3,08 €: −0,01 €, missed; so is every higher price (the
    // figure falls by 0,2 ct a euro). At 129.000 € it misses too (rate 481,60 €, result
    // −87,81 €, 36,88 € / 12 = 3,07 €: −0,01 €): the highest price, not the first one below
    // the limit. Net yield at 129.001 €: 5.742,20 / 143.281,42 = 4,01 %: both targets met;
    // at 150.000 € the cash flow after tax is −45,19 € (afterTax).
    QTest::addRow("Leipzig, highest price")
        << qint64(129001) << qint64(60000) << qint64(20000) << "129001" << true;
    QTest::addRow("Leipzig, a euro above")
        << qint64(129002) << qint64(60000) << qint64(20000) << "129001" << false;
    QTest::addRow("Leipzig, its own price")
        << qint64(150000) << qint64(60000) << qint64(20000) << "129001" << false;
    // Rent 100 €: costs 874,80 + 439 + 24 = 1.337,80 €, 111,48 € a month. At 1 €: side costs
    // 0,06 + 0,02 + 0,04 = 0,12 €, loan 0,80 € (rate and interest 0,00 €), AfA 2 % of 0,84
    // = 0,02 €; result 1.200 − 1.337,80 − 0,02 = −137,82 €, × 42 % = 57,88 €, / 12 = 4,82 €;
    // 100 − 111,48 − 0 + 4,82 = −6,66 €. The rate (80 % × 5,6 % / 12 = 0,373 % of the price a
    // month) grows faster than the tax saved (42 % / 12 × (80 % × 3,55 % + 75 % × 111,07 %
    // × 2 %) = 0,157 %): no price meets it.
    QTest::addRow("no price") << qint64(100000) << qint64(10000) << qint64(20000) << "keiner"
                              << false;
    // No loan, rent 600 €: 600 − 121,48 − 5.742,20 × 42 % / 12 = 277,54 € plus the AfA's
    // tax saving at any price: every price meets it (and 4 % net yield at 100.000 €:
    // 5.742,20 / 111.070 = 5,17 %).
    QTest::addRow("every price") << qint64(100000) << qint64(60000) << Rate::Whole << "jeder"
                                 << true;
    // No loan, rent 100 €: the tax saved on the AfA grows with the price, so no price is too
    // high, but at 5.000 €: side costs 275 + 100 + 178,50 = 553,50 €, AfA 2 % of 75 % of
    // 5.553,50 = 4.165,13 € = 83,30 €; result −137,80 − 83,30 = −221,10 €, × 42 % = 92,86 €,
    // / 12 = 7,74 €; −11,48 + 7,74 = −3,74 €: the listing misses it (net yield unset here).
    QTest::addRow("no loan, own price too low")
        << qint64(5000) << qint64(10000) << Rate::Whole << "jeder" << false;
}

// The target "Cashflow n. St./Monat" of 0 € and, where a row gives one, a new user's net yield
// of 4 %: the highest price that keeps the cash flow after tax at the target, to the euro.
void TestCalculation::afterTaxTarget()
{
    QFETCH(qint64, price);
    QFETCH(qint64, rentCents);
    QFETCH(qint64, equityUnits);
    CalcListing listing = leipzigFlat(price, rentCents, 6000, 1995);
    CalcAssumptions a = CalcAssumptions::forNewUser();
    QCOMPARE(a.targetNetYield, std::optional<Rate>(Rate::percent(4)));
    QCOMPARE(a.targetCashFlowAfterTaxCents, std::optional<qint64>(0));
    QVERIFY(!a.targetCashFlowCents && !a.targetPriceFactorHundredths);
    a.equityShare = Rate{equityUnits};
    if (rentCents < 60000 && equityUnits == Rate::Whole)
        a.targetNetYield.reset(); // a net loss: no price meets 4 %
    const CalcResult r = Calculation::compute(listing, a, context());
    QTEST(textOf(r.targetCashFlowAfterTax), "target");
    QTEST(r.targetsMet(), "met");
    QCOMPARE(r.targetMissedAtPrice, *r.cashFlowAfterTaxCents < 0);
    // The figure at the target price and a euro above it, as compute makes it.
    if (r.targetCashFlowAfterTax.status == TargetPrice::Status::Price) {
        listing.priceEuro = r.targetCashFlowAfterTax.euro;
        QCOMPARE(*Calculation::compute(listing, a, context()).cashFlowAfterTaxCents, qint64(0));
        listing.priceEuro += 1;
        QCOMPARE(*Calculation::compute(listing, a, context()).cashFlowAfterTaxCents, qint64(-1));
    }
}

// The cash flow after tax zigzags by a cent around its target (the rate and the tax effect
// round apart): for listings and assumptions of every kind, the target price meets the target
// and no price up to 1.500 € above it does (the first miss above a meeting price is often
// followed by another meeting price a few euros higher).
void TestCalculation::afterTaxTargetIsTheHighest()
{
    quint64 state = 12345;
    const auto next = [&state](quint64 below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return qint64((state >> 33) % below);
    };
    int prices = 0;
    for (int k = 0; k < 200; ++k) {
        CalcListing listing;
        listing.priceEuro = 50000 + next(500000);
        listing.coldRentCents = listing.priceEuro * (2 + next(6)) / 12;
        listing.livingAreaCentiSqm = 3000 + next(10000);
        listing.yearBuilt = 1890 + int(next(137));
        listing.overrides.degressiveAfa = next(2);
        listing.garagePriceEuro = next(5) == 0 ? 10000 : 0;
        if (next(5) == 0)
            listing.commission = Commission::ofAmount(next(1000000));
        listing.postCode = QStringLiteral("04109");
        CalcAssumptions a;
        a.targetCashFlowAfterTaxCents = next(40000) - 20000;
        if (next(2))
            a.equityShare = Rate{next(100001)};
        if (next(3) == 0)
            a.interest = Rate{next(10000)};
        if (next(3) == 0)
            a.repayment = Rate{next(8000)};
        if (next(3) == 0)
            a.incomeTax = Rate{next(60000)};
        const TargetPrice found =
            Calculation::compute(listing, a, context()).targetCashFlowAfterTax;
        if (found.status != TargetPrice::Status::Price)
            continue;
        ++prices;
        const auto meets = [&](qint64 euro) {
            CalcListing at = listing;
            at.priceEuro = euro;
            return *Calculation::compute(at, a, context()).cashFlowAfterTaxCents >=
                   *a.targetCashFlowAfterTaxCents;
        };
        QVERIFY2(meets(found.euro), qPrintable(QString::number(k)));
        for (qint64 euro = found.euro + 1; euro <= found.euro + 1500; ++euro)
            QVERIFY2(!meets(euro), qPrintable(QStringLiteral("%1: %2").arg(k).arg(euro)));
    }
    QVERIFY(prices > 150);
}

void TestCalculation::afterTax_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("rentCents");
    QTest::addColumn<qint64>("areaCentiSqm");
    QTest::addColumn<int>("yearBuilt");
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<QVariant>("ownCommission"); // Rate units, the user's for this listing
    QTest::addColumn<bool>("degressive");        // chosen for this listing
    QTest::addColumn<bool>("fullLoan");          // no equity, no repayment, no value increase
    // expected
    QTest::addColumn<qint64>("afaBasis");
    QTest::addColumn<qint64>("afaRate"); // Rate units
    QTest::addColumn<bool>("degressivePossible");
    QTest::addColumn<qint64>("afa");
    QTest::addColumn<qint64>("interest"); // first year
    QTest::addColumn<qint64>("taxable");
    QTest::addColumn<qint64>("taxEffect");
    QTest::addColumn<qint64>("cashFlowAfterTax"); // per month
    QTest::addColumn<qint64>("saleValue");
    QTest::addColumn<qint64>("saleBalance");
    QTest::addColumn<qint64>("capital");
    QTest::addColumn<QVariant>("irr"); // basis points, or none
    QTest::addColumn<int>("irrGap");

    // Default assumptions: building share 75 %, tax rate 42 %, rent + 1,5 %, costs + 2 %, value
    // + 1 % a year. The interest of the first year is the loan's twelve months, each rounded to
    // the cent (as tenYears shows); the sale value is the purchase price grown 1 % a year, each
    // year rounded to the cent; the balance is the loan's at the end of year ten. Each IRR was
    // checked with LibreOffice Calc's IRR() of the same eleven payments.

    // Leipzig 04109, Sachsen 5,5 %: 150.000 €, 600 € rent, 60 m², built 1995 (14,58 €/m²).
    // Side costs 8.250 + 3.000 + 5.355 = 16.605 €; equity 30.000, loan 120.000, rate 560 €.
    // Costs 874,80 + 439 + 144 = 1.457,80 €, / 12 = 121,48 €; cash flow 600 − 121,48 − 560
    // = −81,48 €. AfA basis 75 % of 166.605 = 124.953,75 €; 2 % = 2.499,075 = 2.499,08 €.
    // Interest 4.279,99 €. Result 7.200 − 144 − 874,80 − 439 − 4.279,99 − 2.499,08
    // = −1.036,87 €; × 42 % = 435,4854 = 435,49 € saved; / 12 = 36,29 €; −81,48 + 36,29
    // = −45,19 €. Sale 165.693,33 € − 91.162,86 € = 74.530,47 €. Payments: −46.605; −542,31,
    // −533,68, −525,79, −518,71, −512,47, −507,12, −502,70, −499,27, −496,89; −495,61
    // + 74.530,47 = 74.034,86. IRR 3,9070 % = 3,91 %.
    QTest::addRow("Leipzig, 1995, rent")
        << qint64(150000) << qint64(60000) << qint64(6000) << 1995 << "04109" << None << false
        << false << qint64(12495375) << qint64(2000) << false << qint64(249908) << qint64(427999)
        << qint64(-103687) << qint64(43549) << qint64(-4519) << qint64(16569333) << qint64(9116286)
        << qint64(4660500) << QVariant(qint64(391)) << int(IrrGap::None);

    // Berlin 10115, 6 %: Altbau of 1898 (18,62 €/m², AfA 2,5 %), 240.000 €, 850 €, 80 m².
    // Side costs 14.400 + 4.800 + 8.568 = 27.768 €; equity 48.000, loan 192.000, rate 896 €.
    // Costs 1.489,60 + 439 + 204 = 2.132,60 €, / 12 = 177,72 €; cash flow 850 − 177,72 − 896
    // = −223,72 €. AfA basis 75 % of 267.768 = 200.826 €; 2,5 % = 5.020,65 €. Interest
    // 6.848,01 €. Result 10.200 − 204 − 1.489,60 − 439 − 6.848,01 − 5.020,65 = −3.801,26 €;
    // × 42 % = 1.596,5292 = 1.596,53 €; / 12 = 133,04 €; −223,72 + 133,04 = −90,68 €.
    // Sale 265.109,30 € − 145.860,53 € = 119.248,77 €. Payments: −75.768; −1.088,07 …
    // −1.093,04; −1.101,29 + 119.248,77 = 118.147,48. IRR 3,4675 % = 3,47 %.
    QTest::addRow("Berlin, Altbau of 1898")
        << qint64(240000) << qint64(85000) << qint64(8000) << 1898 << "10115" << None << false
        << false << qint64(20082600) << qint64(2500) << false << qint64(502065) << qint64(684801)
        << qint64(-380126) << qint64(159653) << qint64(-9068) << qint64(26510930)
        << qint64(14586053) << qint64(7576800) << QVariant(qint64(347)) << int(IrrGap::None);

    // München 80331, Bayern 3,5 %: new build of 2024 (11,50 €/m², AfA 3 %), 400.000 €,
    // 1.300 €, 70 m². Side costs 14.000 + 8.000 + 14.280 = 36.280 €; equity 80.000, loan
    // 320.000, rate 1.493,33 €. Costs 805 + 439 + 312 = 1.556 €, / 12 = 129,67 €; cash flow
    // 1.300 − 129,67 − 1.493,33 = −323 €. AfA basis 75 % of 436.280 = 327.210 €; 3 %
    // = 9.816,30 €. Interest 11.413,34 €. Result 15.600 − 312 − 805 − 439 − 11.413,34
    // − 9.816,30 = −7.185,64 €; × 42 % = 3.017,9688 = 3.017,97 €; / 12 = 251,4975 = 251,50 €;
    // −323 + 251,50 = −71,50 €. Sale 441.848,85 € − 243.101,48 € = 198.747,37 €. Payments:
    // −116.280; −857,99 … −771,18 + 198.747,37 = 197.976,19. IRR 4,9579 % = 4,96 %.
    QTest::addRow("München, new build of 2024, linear")
        << qint64(400000) << qint64(130000) << qint64(7000) << 2024 << "80331" << None << false
        << false << qint64(32721000) << qint64(3000) << true << qint64(981630) << qint64(1141334)
        << qint64(-718564) << qint64(301797) << qint64(-7150) << qint64(44184885)
        << qint64(24310148) << qint64(11628000) << QVariant(qint64(496)) << int(IrrGap::None);
    // The same, degressive 5 % of the book value: 16.360,50 € in the first year (then
    // 5 % of 310.849,50 = 15.542,48 €, …). Result −7.185,64 + 9.816,30 − 16.360,50
    // = −13.729,84 €; × 42 % = 5.766,5328 = 5.766,53 €; / 12 = 480,5442 = 480,54 €;
    // −323 + 480,54 = 157,54 €. Payments: −116.280; 1.890,57, 1.565,56, 1.255,77, 960,23,
    // 678,02, 408,24, 150,04, −97,43, −334,97; −563,32 + 198.747,37 = 198.184,05.
    // IRR 6,0011 % = 6,00 %.
    QTest::addRow("München, new build of 2024, degressive")
        << qint64(400000) << qint64(130000) << qint64(7000) << 2024 << "80331" << None << true
        << false << qint64(32721000) << qint64(5000) << true << qint64(1636050) << qint64(1141334)
        << qint64(-1372984) << qint64(576653) << qint64(15754) << qint64(44184885)
        << qint64(24310148) << qint64(11628000) << QVariant(qint64(600)) << int(IrrGap::None);

    // Nürnberg 90402, Bayern, no commission (the user's 0 %): 180.000 €, 700 €, 65 m², built
    // 2005 (11,50 €/m²). Side costs 6.300 + 3.600 + 0 = 9.900 €; equity 36.000, loan 144.000,
    // rate 672 €. Costs 747,50 + 439 + 168 = 1.354,50 €, / 12 = 112,875 = 112,88 €; cash flow
    // 700 − 112,88 − 672 = −84,88 €. AfA basis 75 % of 189.900 = 142.425 €; 2 % = 2.848,50 €.
    // Interest 5.136 €. Result 8.400 − 168 − 747,50 − 439 − 5.136 − 2.848,50 = −939 €;
    // × 42 % = 394,38 €; / 12 = 32,865 = 32,87 €; −84,88 + 32,87 = −52,01 €. Sale 198.831,98 €
    // − 109.395,47 € = 89.436,51 €. Payments: −45.900; −624,12 … −548,03; −543,49 + 89.436,51
    // = 88.893,02. IRR 5,9465 % = 5,95 %.
    QTest::addRow("Bayern, commission-free")
        << qint64(180000) << qint64(70000) << qint64(6500) << 2005 << "90402" << QVariant(qint64(0))
        << false << false << qint64(14242500) << qint64(2000) << false << qint64(284850)
        << qint64(513600) << qint64(-93900) << qint64(39438) << qint64(-5201) << qint64(19883198)
        << qint64(10939547) << qint64(4590000) << QVariant(qint64(595)) << int(IrrGap::None);

    // Leipzig, 200.000 € on a full, interest-only loan without value increase, 300 € rent,
    // 60 m², built 1990 (18,62 €/m²). Side costs 11.000 + 4.000 + 7.140 = 22.140 € (all the
    // money put in); loan 200.000 €, rate 600 € of interest only. Costs 1.117,20 + 439 + 72
    // = 1.628,20 €, / 12 = 135,68 €; cash flow 300 − 135,68 − 600 = −435,68 €. AfA basis 75 %
    // of 222.140 = 166.605 €; 2 % = 3.332,10 €. Interest 7.200 €. Result 3.600 − 72 − 1.117,20
    // − 439 − 7.200 − 3.332,10 = −8.560,30 €; × 42 % = 3.595,326 = 3.595,33 €; / 12 = 299,61 €;
    // −435,68 + 299,61 = −136,07 €. Sale 200.000 € − 200.000 € = 0. Every payment negative
    // (−22.140; −1.632,87 … −1.515,55): no rate makes them worth nothing, no IRR.
    QTest::addRow("no IRR: every payment negative")
        << qint64(200000) << qint64(30000) << qint64(6000) << 1990 << "04109" << None << false
        << true << qint64(16660500) << qint64(2000) << false << qint64(333210) << qint64(720000)
        << qint64(-856030) << qint64(359533) << qint64(-13607) << qint64(20000000)
        << qint64(20000000) << qint64(2214000) << QVariant() << int(IrrGap::NoSignChange);
}

void TestCalculation::afterTax()
{
    QFETCH(qint64, price);
    QFETCH(qint64, rentCents);
    QFETCH(qint64, areaCentiSqm);
    QFETCH(int, yearBuilt);
    QFETCH(QString, postCode);
    QFETCH(QVariant, ownCommission);
    QFETCH(bool, degressive);
    QFETCH(bool, fullLoan);

    CalcListing listing;
    listing.priceEuro = price;
    listing.coldRentCents = rentCents;
    listing.livingAreaCentiSqm = areaCentiSqm;
    listing.yearBuilt = yearBuilt;
    listing.postCode = postCode;
    if (ownCommission.isValid())
        listing.overrides.commission = Rate{ownCommission.toLongLong()};
    listing.overrides.degressiveAfa = degressive;
    CalcAssumptions a;
    if (fullLoan) {
        a.equityShare = Rate{};
        a.repayment = Rate{};
        a.valueIncrease = Rate{};
    }
    const CalcResult r = Calculation::compute(listing, a, context());
    QTEST(r.afaBasisCents, "afaBasis");
    QTEST(r.afaRate.units, "afaRate");
    QTEST(r.afaDegressivePossible, "degressivePossible");
    QCOMPARE(r.afaDegressive, degressive);
    QTEST(r.afaCents.value_or(-1), "afa");
    QTEST(r.firstYearInterestCents.value_or(-1), "interest");
    QTEST(r.taxableResultCents.value_or(-1), "taxable");
    QTEST(r.taxEffectCents.value_or(-1), "taxEffect");
    QTEST(r.cashFlowAfterTaxCents.value_or(-1), "cashFlowAfterTax");
    QTEST(r.saleValueCents.value_or(-1), "saleValue");
    QTEST(r.saleBalanceCents.value_or(-1), "saleBalance");
    QTEST(r.capitalCents.value_or(-1), "capital");
    QTEST(variantOf(r.tenYearIrrBasisPoints), "irr");
    QTEST(int(r.irrGap), "irrGap");

    // The first row of the ten years is the first year's tax.
    const std::vector<CalcYear> years = Calculation::years(r, a);
    QCOMPARE(years[0].taxEffectCents, r.taxEffectCents);
    QCOMPARE(years[0].interestCents, *r.firstYearInterestCents);
    QCOMPARE(years[9].balanceCents, *r.saleBalanceCents);
}

void TestCalculation::tenYears()
{
    // The Bayern row of the table: loan 160.000 €, rate 746,67 €, costs 1.297 € a year.
    const CalcListing listing = munichFlat(200000, 70000, 6000);
    const CalcAssumptions a;
    const CalcResult r = Calculation::compute(listing, a, context());
    const std::vector<CalcYear> years = Calculation::years(r, a);
    QCOMPARE(int(years.size()), 10);

    // First year by hand, month by month (0,3 % of the balance, rounded to the cent; the rest
    // of 746,67 € repays): interest 480,00, 479,20, 478,40, 477,59, 476,79, 475,98, 475,16,
    // 474,35, 473,53, 472,71, 471,89, 471,07 = 5.706,67 €; repayment 12 × 746,67 − 5.706,67
    // = 3.253,37 €; balance 156.746,63 €.
    QCOMPARE(years[0].interestCents, qint64(570667));
    QCOMPARE(years[0].repaymentCents, qint64(325337));
    QCOMPARE(years[0].balanceCents, qint64(15674663));
    // Rent 8.400 − costs 1.297 − payments 8.960,04 = −1.857,04 €.
    QCOMPARE(years[0].cashFlowCents, std::optional<qint64>(-185704));

    qint64 balance = r.loanCents;
    for (const CalcYear &year : years) {
        QCOMPARE(year.interestCents + year.repaymentCents, 12 * r.monthlyRateCents);
        QCOMPARE(year.balanceCents, balance - year.repaymentCents);
        QVERIFY(year.interestCents < (year.year == 1 ? r.loanCents : balance));
        balance = year.balanceCents;
    }
    QVERIFY(years[9].interestCents < years[0].interestCents);
}

void TestCalculation::tenYearsAfterTax()
{
    // The Leipzig row of afterTax, years 2 and 10 by hand. Rent 7.200 € × 1,015 = 7.308 €;
    // costs without the rent loss 1.313,80 × 1,02 = 1.340,076 = 1.340,08 €, rent loss 2 % of
    // 7.308 = 146,16 €: 1.486,24 €. Interest of year 2 (its twelve months) 4.190,69 €,
    // repayment 6.720 − 4.190,69 = 2.529,31 €. AfA 2.499,08 €. Result 7.308 − 1.486,24
    // − 4.190,69 − 2.499,08 = −868,01 €, × 42 % = 364,5642 = 364,56 € saved. Cash flow
    // 7.308 − 1.486,24 − 6.720 = −898,24 €; after tax −533,68 €.
    CalcListing listing = leipzigFlat(150000, 60000, 6000, 1995);
    const CalcAssumptions a;
    const std::vector<CalcYear> years =
        Calculation::years(Calculation::compute(listing, a, context()), a);
    const CalcYear &second = years[1];
    QCOMPARE(second.rentCents, qint64(730800));
    QCOMPARE(second.costsCents, qint64(148624));
    QCOMPARE(second.interestCents, qint64(419069));
    QCOMPARE(second.afaCents, qint64(249908));
    QCOMPARE(second.taxEffectCents, std::optional<qint64>(36456));
    QCOMPARE(second.cashFlowCents, std::optional<qint64>(-89824));
    QCOMPARE(second.cashFlowAfterTaxCents, std::optional<qint64>(-53368));
    // Year 10: rent 8.232,40 €, costs 1.734,76 €, interest 3.347,97 €, repayment 3.372,03 €;
    // result 8.232,40 − 1.734,76 − 3.347,97 − 2.499,08 = 650,59 € of profit, × 42 %
    // = 273,2478: 273,25 € of tax; cash flow 8.232,40 − 1.734,76 − 6.720 = −222,36 €,
    // after tax −495,61 €; balance 91.162,86 €.
    const CalcYear &tenth = years[9];
    QCOMPARE(tenth.rentCents, qint64(823240));
    QCOMPARE(tenth.costsCents, qint64(173476));
    QCOMPARE(tenth.interestCents, qint64(334797));
    QCOMPARE(tenth.taxEffectCents, std::optional<qint64>(-27325));
    QCOMPARE(tenth.cashFlowAfterTaxCents, std::optional<qint64>(-49561));
    QCOMPARE(tenth.balanceCents, qint64(9116286));
}

void TestCalculation::internalRate_data()
{
    QTest::addColumn<QList<qint64>>("flows");
    QTest::addColumn<double>("rate"); // per cent; NaN: none
    QTest::addColumn<int>("gap");

    const double none = std::nan("");
    // Each rate as LibreOffice Calc's IRR() gives it for the same payments.
    QTest::addRow("two years") << QList<qint64>{-10000, 6000, 6000} << 13.0662386 << 0;
    QTest::addRow("doubled in a year") << QList<qint64>{-100000, 300000} << 200.0 << 0;
    // Calc needs a guess near −90 % here (its own start of 10 % gives Err:523): 10.000 back
    // of 100.000 is −90 %.
    QTest::addRow("nine tenths lost") << QList<qint64>{-100000, 10000} << -90.0 << 0;
    QTest::addRow("a thousandfold in ten years")
        << QList<qint64>{-100000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100000000000} << 298.1071706 << 0;
    QTest::addRow("paying in all along, back to the start")
        << QList<qint64>{-5000000, -100000, -100000, -100000, -100000, -100000,
                         -100000,  -100000, -100000, -100000, 5000000}
        << -1.7834200 << 0;
    // Three sign changes but one rate: found on the grid.
    QTest::addRow("three sign changes, one rate")
        << QList<qint64>{-10000, 5000, -1000, 8000} << 8.6107324 << 0;
    // 10 % and 20 % both solve it (Calc gives the one nearer its guess): none is the rate.
    QTest::addRow("two rates") << QList<qint64>{-10000, 23000, -13200} << none
                               << int(IrrGap::Ambiguous);
    QTest::addRow("no sign change")
        << QList<qint64>{-100, -100, 0} << none << int(IrrGap::NoSignChange);
    QTest::addRow("beyond 10.000 %%")
        << QList<qint64>{-1, 1000000} << none << int(IrrGap::NoSolution);
}

void TestCalculation::internalRate()
{
    QFETCH(QList<qint64>, flows);
    QFETCH(double, rate);
    IrrGap gap = IrrGap::None;
    const std::optional<double> found =
        Calculation::internalRate(std::vector<qint64>(flows.begin(), flows.end()), &gap);
    QTEST(int(gap), "gap");
    QCOMPARE(found.has_value(), !std::isnan(rate));
    if (found)
        QVERIFY2(std::abs(*found * 100 - rate) < 1e-6,
                 qPrintable(QString::number(*found * 100, 'g', 12)));
}

void TestCalculation::loanPaidOffWithinTheYears()
{
    // 10 % repayment a year pays a loan off in under ten years; afterwards nothing is paid.
    const CalcListing listing = munichFlat(100000, std::nullopt, 0);
    CalcAssumptions a;
    a.repayment = Rate::percent(10);
    const CalcResult r = Calculation::compute(listing, a, context());
    const std::vector<CalcYear> years = Calculation::years(r, a);
    QCOMPARE(years.back().balanceCents, qint64(0));
    QCOMPARE(years.back().interestCents + years.back().repaymentCents, qint64(0));
    qint64 repaid = 0;
    for (const CalcYear &year : years)
        repaid += year.repaymentCents;
    QCOMPARE(repaid, r.loanCents);
    QVERIFY(!years.front().cashFlowCents); // no rent, no area
}

void TestCalculation::objectType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");

    QTest::addRow("flat") << "Etagenwohnung" << int(ObjectType::Flat);
    QTest::addRow("penthouse") << "Penthouse" << int(ObjectType::Flat);
    QTest::addRow("semi-detached") << "Doppelhaushälfte" << int(ObjectType::SingleFamilyHouse);
    QTest::addRow("house with a flat in it")
        << "Einfamilienhaus mit Einliegerwohnung" << int(ObjectType::SingleFamilyHouse);
    QTest::addRow("terraced") << "Reihenmittelhaus" << int(ObjectType::SingleFamilyHouse);
    QTest::addRow("two-family house") << "Zweifamilienhaus" << int(ObjectType::Other);
    QTest::addRow("multi-family house") << "Mehrfamilienhaus" << int(ObjectType::Other);
    QTest::addRow("none") << "" << int(ObjectType::Other);
    for (const char *flat : {"Dachgeschoss", "Maisonette", "Loft", "Terrassenwohnung",
                             "Erdgeschosswohnung", "Hochparterre", "Souterrain"})
        QTest::addRow("%s", flat) << flat << int(ObjectType::Flat);
}

void TestCalculation::objectType()
{
    QFETCH(QString, text);
    QTEST(int(objectTypeFromText(text)), "type");
}

// A flat in Leipzig (Sachsen 5,5 %) of 150.025 €, rent 655,33 € a month, 72,5 m², built
// 1990 (36 years: 18,62 €/m²); a target net yield of 3 %. Tax 150.025 × 5,5 % = 8.251,375 =
// 8.251,38 €; notary 3.000,50 €. Costs 1.349,95 + 439 + 157,28 (2 % of 7.863,96) = 1.946,23 €
// a year: net 5.917,73 €.
void TestCalculation::commissionForms_data()
{
    QTest::addColumn<Commission>("commission");
    QTest::addColumn<qint64>("commissionCents");
    QTest::addColumn<qint64>("sideCosts");
    QTest::addColumn<int>("source");        // InputSource
    QTest::addColumn<qint64>("shareUnits"); // commissionRate
    QTest::addColumn<QString>("targetPrice");

    const int expose = int(InputSource::Expose);
    // Target: the highest P with 5.917,73 ≥ 3 % × (P + tax + notary + commission). With a
    // rate s of P: P ≤ 197.257,67 / (1 + 0,075 + s); with an amount A: P ≤ (197.257,67 − A)
    // / 1,075, each checked at the euro with the steps' rounding.
    // Unknown: a flat's 3,57 %, 150.025 × 3,57 % = 5.355,8925 = 5.355,89 €; P ≤ 177.597,9.
    QTest::addRow("nothing said: the flat's default")
        << Commission() << qint64(535589) << qint64(1660777) << int(InputSource::Assumption)
        << qint64(3570) << "177597";
    QTest::addRow("rate 3,57 %%") << Commission::ofRate(Rate{3570}) << qint64(535589)
                                  << qint64(1660777) << expose << qint64(3570) << "177597";
    // 3 % zzgl. 19 %: 150.025 × 3 % × 1,19 = 5.355,8925 = 5.355,89 €, as 3,57 %; its share
    // 5.355,89 / 150.025 = 3,570 %.
    QTest::addRow("rate 3 %% zzgl. MwSt.") << Commission::ofRate(Rate{3000}, true) << qint64(535589)
                                           << qint64(1660777) << expose << qint64(3570) << "177597";
    // 5.950 €: side costs 8.251,38 + 3.000,50 + 5.950 = 17.201,88 €; share 3,966 %;
    // P ≤ (197.257,67 − 5.950) / 1,075 = 177.960,6.
    QTest::addRow("amount") << Commission::ofAmount(595000) << qint64(595000) << qint64(1720188)
                            << expose << qint64(3966) << "177960";
    QTest::addRow("amount zzgl. MwSt.") << Commission::ofAmount(500000, true) << qint64(595000)
                                        << qint64(1720188) << expose << qint64(3966) << "177960";
    // 2,38 × 655,33 = 1.559,6854 = 1.559,69 €; P ≤ (197.257,67 − 1.559,69) / 1,075 = 182.044,6.
    QTest::addRow("monthly rents") << Commission::ofMonthlyRents(238) << qint64(155969)
                                   << qint64(1281157) << expose << qint64(1040) << "182044";
    // None: 0 € from the exposé; P ≤ 197.257,67 / 1,075 = 183.495,5.
    QTest::addRow("none") << Commission::none() << qint64(0) << qint64(1125188) << expose
                          << qint64(0) << "183495";
}

void TestCalculation::commissionForms()
{
    QFETCH(Commission, commission);
    CalcListing listing = leipzigFlat(150025, 65533, 7250, 1990);
    listing.commission = commission;
    CalcAssumptions assumptions;
    assumptions.targetNetYield = Rate::percent(3);

    const CalcResult r = Calculation::compute(listing, assumptions, context());
    QCOMPARE(r.land, Land::Sachsen);
    QCOMPARE(r.taxCents, qint64(825138));
    QTEST(r.commissionCents, "commissionCents");
    QTEST(r.sideCostsCents.value_or(-1), "sideCosts");
    QTEST(int(r.commissionSource), "source");
    QTEST(r.commissionRate.units, "shareUnits");
    QTEST(textOf(r.targetNetYield), "targetPrice");
    QCOMPARE(r.costsYearlyCents, qint64(194623));
}

// Prices off the whole thousands, so the land-transfer tax, the commission, the maintenance
// and the monthly costs each meet half a cent (rounded up, never cut). München, Bayern 3,5 %.
void TestCalculation::halfCents_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("rentCents");
    QTest::addColumn<qint64>("areaCentiSqm");
    QTest::addColumn<int>("yearBuilt");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("units");
    QTest::addColumn<QList<qint64>>("expected"); // tax, commission, maintenance, costs/month,
                                                 // side costs, net yield, cash flow, EK-Rendite,
                                                 // target price (net yield 4 %, or 3 %)

    // Multi-family house of 450.025 €, 4 units, 300,25 m², built 1965, rent 1.500,17 €.
    // Tax 450.025 × 3,5 % = 15.750,875 = 15.750,88; commission 7,14 % = 32.131,785 =
    // 32.131,79; notary 9.000,50: side costs 56.883,17 €, total 506.908,17 €. Maintenance
    // 300,25 × 18,62 = 5.590,655 = 5.590,66; management 4 × 367 = 1.468; rent loss 2 % of
    // 18.002,04 = 360,0408 = 360,04: 7.418,70 a year, / 12 = 618,225 = 618,23 a month.
    // Net (18.002,04 − 7.418,70) / 506.908,17 = 2,0878… % = 2,09 %. Loan 360.020; rate
    // 360.020 × 5,6 % / 12 = 1.680,0933 = 1.680,09; interest 1.080,06, repayment 600,03.
    // Cash flow 1.500,17 − 618,23 − 1.680,09 = −798,15. EK (−798,15 + 600,03) × 12 /
    // (90.005 + 56.883,17) = −1,617… % = −1,62 %. Net yield 4 %: P ≤ 10.583,34 / (0,04 ×
    // 1,1264) = 234.893,5: 234.893 €.
    QTest::addRow("multi-family house, 4 units")
        << qint64(450025) << qint64(150017) << qint64(30025) << 1965 << int(ObjectType::Other) << 4
        << QList<qint64>{1575088, 3213179, 559066, 61823, 5688317, 209, -79815, -162, 234893};
    // Flat of 180.050 €, 72,25 m², built 1990, rent 725,67 €. Tax 6.301,75; commission
    // 3,57 % = 6.427,785 = 6.427,79; notary 3.601: side costs 16.330,54 €. Maintenance
    // 72,25 × 18,62 = 1.345,295 = 1.345,30; management 439; rent loss 2 % of 8.708,04 =
    // 174,16: 1.958,46, / 12 = 163,205 = 163,21. Net 6.749,58 / 196.380,54 = 3,437… % =
    // 3,44 %. Loan 144.040; rate 672,1866 = 672,19; interest 432,12, repayment 240,07.
    // Cash flow 725,67 − 163,21 − 672,19 = −109,73. EK 130,34 × 12 / (36.010 + 16.330,54) =
    // 2,988… % = 2,99 %. Net yield 3 %: P ≤ 224.986 / 1,0907 = 206.276,7: 206.276 €.
    QTest::addRow("flat") << qint64(180050) << qint64(72567) << qint64(7225) << 1990
                          << int(ObjectType::Flat) << 1
                          << QList<qint64>{630175, 642779, 134530, 16321, 1633054,
                                           344,    -10973, 299,    206276};
}

void TestCalculation::halfCents()
{
    QFETCH(qint64, price);
    QFETCH(qint64, rentCents);
    QFETCH(qint64, areaCentiSqm);
    QFETCH(int, yearBuilt);
    QFETCH(int, type);
    QFETCH(int, units);
    QFETCH(QList<qint64>, expected);
    CalcListing listing = munichFlat(price, rentCents, areaCentiSqm);
    listing.yearBuilt = yearBuilt;
    listing.type = ObjectType(type);
    listing.units = units;
    CalcAssumptions assumptions;
    assumptions.targetNetYield = Rate::percent(type == int(ObjectType::Other) ? 4 : 3);

    const CalcResult r = Calculation::compute(listing, assumptions, context());
    const QList<qint64> got{r.taxCents,
                            r.commissionCents,
                            r.maintenanceCents,
                            r.costsMonthlyCents,
                            r.sideCostsCents.value_or(-1),
                            r.netYieldBasisPoints.value_or(-1),
                            r.cashFlowCents.value_or(-1),
                            r.equityReturnBasisPoints.value_or(-1),
                            r.targetNetYield.euro};
    QCOMPARE(got, expected);
}

// Leipzig 04109 (Kreis Leipzig, Kreisfreie Stadt: 6,44 € per m² in the Zensus 2022), Sachsen
// 5,5 %: 150.000 €, 60 m², built 1995 (31 years: 14,58 €/m²), as the afterTax row. Side costs
// 8.250 + 3.000 + 5.355 = 16.605 €, total 166.605 €; loan 120.000 €, rate 560 €.
void TestCalculation::localRentLevel_data()
{
    QTest::addColumn<qint64>("rentCents"); // 0: none
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<QVariant>("markup"); // Rate units; none: the option is off
    // expected
    QTest::addColumn<int>("basis");
    QTest::addColumn<qint64>("levelPerSqm");    // the Kreis's level; 0 without a Kreis
    QTest::addColumn<QVariant>("againstLevel"); // whole per cent
    QTest::addColumn<qint64>("monthlyRent");
    QTest::addColumn<qint64>("costsMonthly");
    QTest::addColumn<qint64>("cashFlow");
    QTest::addColumn<qint64>("netYield"); // basis points

    // Off: the panel's 10 € × 60 m² = 600 €. Costs 874,80 + 439 + 144 = 1.457,80 €, / 12 =
    // 121,48 €; cash flow 600 − 121,48 − 560 = −81,48 €; net yield (7.200 − 1.457,80) /
    // 166.605 = 3,4466 % = 3,45 %.
    QTest::addRow("Leipzig, no rent, level off")
        << qint64(0) << "04109" << None << int(RentBasis::Target) << qint64(644) << None
        << qint64(60000) << qint64(12148) << qint64(-8148) << qint64(345);
    // On, 20 %: 6,44 × 1,2 = 7,728 = 7,73 € per m²; × 60 m² = 463,80 €, 5.565,60 € a year.
    // Rent loss 2 % = 111,312 = 111,31 €; costs 874,80 + 439 + 111,31 = 1.425,11 €, / 12 =
    // 118,7592 = 118,76 €; cash flow 463,80 − 118,76 − 560 = −214,96 €; net yield
    // (5.565,60 − 1.425,11) / 166.605 = 2,4852 % = 2,49 %.
    QTest::addRow("Leipzig, no rent, level on")
        << qint64(0) << "04109" << QVariant(Rate::percent(20).units) << int(RentBasis::Level)
        << qint64(644) << None << qint64(46380) << qint64(11876) << qint64(-21496) << qint64(249);
    // A rent of its own is never replaced: 600 € / 60 m² = 10,00 € per m²; (10,00 − 6,44) /
    // 6,44 = 55,28 % = 55 % above the level. The figures as with the target rent.
    QTest::addRow("Leipzig, actual rent, level on")
        << qint64(60000) << "04109" << QVariant(Rate::percent(20).units) << int(RentBasis::Actual)
        << qint64(644) << QVariant(qint64(55)) << qint64(60000) << qint64(12148) << qint64(-8148)
        << qint64(345);
    // No Kreis for the post code: the target rent, as with the option off. The Land comes
    // from the settings' 3,5 %: side costs 5.250 + 3.000 + 5.355 = 13.605 €; net yield
    // 5.742,20 / 163.605 = 3,5098 % = 3,51 %.
    QTest::addRow("unknown post code, level on")
        << qint64(0) << "00000" << QVariant(Rate::percent(20).units) << int(RentBasis::Target)
        << qint64(0) << None << qint64(60000) << qint64(12148) << qint64(-8148) << qint64(351);
}

void TestCalculation::localRentLevel()
{
    QFETCH(qint64, rentCents);
    QFETCH(QString, postCode);
    QFETCH(QVariant, markup);
    CalcListing listing;
    listing.priceEuro = 150000;
    if (rentCents > 0)
        listing.coldRentCents = rentCents;
    listing.livingAreaCentiSqm = 6000;
    listing.yearBuilt = 1995;
    listing.postCode = postCode;
    CalcAssumptions a;
    if (markup.isValid())
        a.kreisLevelMarkup = Rate{markup.toLongLong()};
    const CalcResult r = Calculation::compute(listing, a, context());
    QTEST(int(r.rentBasis), "basis");
    QTEST(r.kreisLevelPerSqmCents, "levelPerSqm");
    QTEST(variantOf(r.rentAgainstLevelPercent), "againstLevel");
    QTEST(r.monthlyRentCents, "monthlyRent");
    QTEST(r.costsMonthlyCents, "costsMonthly");
    QTEST(r.cashFlowCents.value_or(-1), "cashFlow");
    QTEST(r.netYieldBasisPoints.value_or(-1), "netYield");
    if (r.kreisLevelPerSqmCents > 0)
        QCOMPARE(r.kreisName, QStringLiteral("Leipzig (Kreisfreie Stadt)"));
}

// The Leipzig flat of localRentLevel with its 600 € rent and a Hausgeld of 250 € a month.
void TestCalculation::hausgeldCosts_data()
{
    QTest::addColumn<QVariant>("share"); // Rate units; none: the estimate
    QTest::addColumn<QVariant>("own");   // the user's non-recoverable part, cents a month
    QTest::addColumn<bool>("flat");
    // expected
    QTest::addColumn<qint64>("costsYearly");
    QTest::addColumn<qint64>("cashFlow");
    QTest::addColumn<qint64>("netYield");

    // The estimate: 874,80 + 439 + 144 = 1.457,80 €; cash flow −81,48 €, net yield 3,45 %.
    QTest::addRow("estimate") << None << None << true << qint64(145780) << qint64(-8148)
                              << qint64(345);
    // 40 % of 250 € = 100 € a month; 1.200 + 144 = 1.344 €, / 12 = 112 €; cash flow 600 − 112
    // − 560 = −72 €; net yield (7.200 − 1.344) / 166.605 = 3,5149 % = 3,51 %.
    QTest::addRow("Hausgeld share") << QVariant(Rate::percent(40).units) << None << true
                                    << qint64(134400) << qint64(-7200) << qint64(351);
    // The user's own 80 € wins: 960 + 144 = 1.104 €, / 12 = 92 €; cash flow −52 €; net yield
    // 6.096 / 166.605 = 3,6589 % = 3,66 %.
    QTest::addRow("own figure wins") << QVariant(Rate::percent(40).units) << QVariant(qint64(8000))
                                     << true << qint64(110400) << qint64(-5200) << qint64(366);
    // Not a flat: the estimate, management 367 € of other objects; 874,80 + 367 + 144 =
    // 1.385,80 €, / 12 = 115,4833 = 115,48 €; cash flow −75,48 €; commission 7,14 % = 10.710 €:
    // total 171.960 €, net yield 5.814,20 / 171.960 = 3,3811 % = 3,38 %.
    QTest::addRow("house: the estimate") << QVariant(Rate::percent(40).units) << None << false
                                         << qint64(138580) << qint64(-7548) << qint64(338);
}

void TestCalculation::hausgeldCosts()
{
    QFETCH(QVariant, share);
    QFETCH(QVariant, own);
    QFETCH(bool, flat);
    CalcListing listing = leipzigFlat(150000, 60000, 6000, 1995);
    listing.hausgeldCents = 25000;
    listing.type = flat ? ObjectType::Flat : ObjectType::Other;
    if (own.isValid())
        listing.overrides.hausgeldShareCents = own.toLongLong();
    CalcAssumptions a;
    if (share.isValid())
        a.hausgeldShare = Rate{share.toLongLong()};
    const CalcResult r = Calculation::compute(listing, a, context());
    QCOMPARE(r.hausgeldCents, qint64(25000));
    QCOMPARE(r.hausgeldFromExpose, flat && share.isValid() && !own.isValid());
    QTEST(r.costsYearlyCents, "costsYearly");
    QTEST(r.cashFlowCents.value_or(-1), "cashFlow");
    QTEST(r.netYieldBasisPoints.value_or(-1), "netYield");
}

QTEST_GUILESS_MAIN(TestCalculation)
#include "tst_calculation.moc"

#include "calc/CalcFigures.h"

#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/GermanText.h"

#include <algorithm>
#include <cmath>

using CalcFigures::Figure;
using CalcFigures::Kind;
using CalcFigures::Source;
using CalcFigures::Value;

namespace {

Value number(qint64 n)
{
    return {n, {}, std::nullopt};
}

Value words(const QString &text)
{
    return {std::nullopt, text, std::nullopt};
}

template <typename T> Value present(const std::optional<T> &n)
{
    return n ? number(qint64(*n)) : Value();
}

Value when(bool has, qint64 n)
{
    return has ? number(n) : Value();
}

bool priced(const Source &s)
{
    return !s.result.has(CalcGap::NoPrice);
}

bool rented(const Source &s)
{
    return priced(s) && s.result.rentBasis != RentBasis::None;
}

// Rent and the costs that are not recoverable, and with them the net figures: the costs need a
// living area, or a Hausgeld share that stands in for maintenance and management.
bool netted(const Source &s)
{
    return rented(s) && (s.result.areaCentiSqm > 0 || s.result.hausgeldShareCents);
}

QString typeText(ObjectType type)
{
    switch (type) {
    case ObjectType::Flat:
        return QStringLiteral("Wohnung");
    case ObjectType::SingleFamilyHouse:
        return QStringLiteral("Einfamilienhaus");
    case ObjectType::Other:
        break;
    }
    return QStringLiteral("sonstiges");
}

// The form of the commission as "ProvisionArt" names it; empty where the exposé says nothing.
QString commissionFormText(const Commission &c, const std::optional<Rate> &own)
{
    const QString vat = c.plusVat ? QStringLiteral(" zzgl. MwSt.") : QString();
    switch (c.kind) {
    case Commission::Kind::None:
        return QStringLiteral("keine");
    case Commission::Kind::Rate:
        return own ? QStringLiteral("Satz (eigene Angabe)") : QStringLiteral("Satz") + vat;
    case Commission::Kind::Amount:
        return QStringLiteral("Betrag") + vat;
    case Commission::Kind::MonthlyRents:
        return QStringLiteral("Monatsmieten") + vat;
    case Commission::Kind::Unknown:
        break;
    }
    return QString();
}

// The commission the listing states: the user's own rate before the exposé's terms.
Commission statedCommission(const CalcListing &l)
{
    return l.overrides.commission ? Commission::ofRate(*l.overrides.commission) : l.commission;
}

// The figure of the commission in its own unit: a rate, euro (cents) or monthly rents
// (hundredths).
Value commissionFigure(const Commission &c)
{
    Value out;
    switch (c.kind) {
    case Commission::Kind::Rate:
        out.number = c.rate.units;
        break;
    case Commission::Kind::Amount:
        out.number = c.cents;
        out.kind = Kind::Money;
        break;
    case Commission::Kind::MonthlyRents:
        out.number = c.monthsHundredths;
        out.kind = Kind::Factor;
        break;
    case Commission::Kind::None:
    case Commission::Kind::Unknown:
        break;
    }
    return out;
}

QString rentBasisText(const CalcListing &l, qint64 targetRentPerSqmCents, bool level)
{
    if (l.overrides.coldRentCents && *l.overrides.coldRentCents > 0)
        return QStringLiteral("eigene");
    if (l.statedRentCents() > 0)
        return QStringLiteral("Ist");
    if (l.livingAreaCentiSqm > 0 && level)
        return QStringLiteral("Mietniveau");
    if (l.livingAreaCentiSqm > 0 && targetRentPerSqmCents > 0)
        return QStringLiteral("Soll");
    return QString();
}

// A target price: whole euros as cents, or the words of a target no price or every price
// meets; nothing where it is not set or its figures are missing.
Value target(const TargetPrice &t)
{
    switch (t.status) {
    case TargetPrice::Status::Price:
        return number(t.euro * 100);
    case TargetPrice::Status::Unreachable:
    case TargetPrice::Status::NoLimit:
        return words(CalcSteps::targetText(t));
    case TargetPrice::Status::NoFigures:
    case TargetPrice::Status::NotSet:
        break;
    }
    return {};
}

// The estimates of the target prices, whole euros, as their formulas make them: the exact
// limits without the steps' rounding, raised by the most that rounding can move them.
Value yieldLimit(const Source &s)
{
    const CalcResult &r = s.result;
    const CalcAssumptions &a = s.assumptions;
    const long double garage = r.garageCents / 100.0L;
    const long double net = (r.yearlyRentCents - r.costsYearlyCents) / 100.0L;
    if (!a.targetNetYield || a.targetNetYield->units <= 0 || !netted(s) || !r.sideCostsRate ||
        net <= 0)
        return {};
    const long double y = a.targetNetYield->units / (long double)Rate::Whole;
    // A commission that stays whatever the price (an amount, monthly rents, none) comes off
    // the price the net rent carries; a rate grows with it like the tax and the notary.
    const Commission &c = r.commission;
    const long double fixed = c.isProportional() ? 0 : r.commissionCents / 100.0L;
    long double rate = (r.taxRate.units + r.notaryRate.units) / (long double)Rate::Whole;
    if (c.isProportional())
        rate += c.rate.units / (long double)Rate::Whole * c.grossPercent() / 100.0L;
    return number(qint64(std::floor((net / y - fixed) / (1 + rate) - garage + 0.015L)) * 100);
}

Value cashFlowLimit(const Source &s)
{
    const CalcResult &r = s.result;
    const CalcAssumptions &a = s.assumptions;
    const long double garage = r.garageCents / 100.0L;
    const long double loanShare = (Rate::Whole - a.equityShare.units) / (long double)Rate::Whole;
    const long double annuity = (a.interest.units + a.repayment.units) / (long double)Rate::Whole;
    if (!a.targetCashFlowCents || !netted(s) || loanShare * annuity <= 0)
        return {};
    const long double room =
        (r.monthlyRentCents - r.costsMonthlyCents - *a.targetCashFlowCents) / 100.0L;
    if (room < 0)
        return {};
    return number(
        qint64(std::floor(((room + 0.005L) * 12 / annuity + 0.005L) / loanShare - garage)) * 100);
}

QString landNote(const CalcResult &r)
{
    return r.has(CalcGap::NoPrice) ? CalcFigures::gapNote(r) : CalcSteps::landLine(r);
}

QString sideCostsText(const CalcResult &r)
{
    if (!r.sideCostsCents)
        return QStringLiteral("–");
    QString text = GermanText::euro(*r.sideCostsCents);
    if (r.sideCostsRate)
        text += QStringLiteral(" (") + GermanText::percent(*r.sideCostsRate) + QLatin1Char(')');
    return text;
}

QString targetNote(const CalcResult &r)
{
    const TargetPrice &target = r.targetPrice;
    switch (target.status) {
    case TargetPrice::Status::Price:
        return QString();
    case TargetPrice::Status::NotSet:
        return QStringLiteral("Kein Ziel gesetzt");
    case TargetPrice::Status::NoFigures:
        return CalcFigures::gapNote(r);
    case TargetPrice::Status::Unreachable:
    case TargetPrice::Status::NoLimit:
        break;
    }
    return QStringLiteral("Ziele ") + CalcSteps::targetText(target);
}

QString targetKeyText(const CalcResult &r)
{
    return r.targetPrice.status == TargetPrice::Status::NotSet
               ? QStringLiteral("kein Ziel gesetzt")
               : CalcSteps::targetText(r.targetPrice);
}

// Why the return over ten years is missing: the calculation's gaps, or the payments that no
// rate solves.
QString irrNote(const CalcResult &r)
{
    if (r.tenYearIrrBasisPoints)
        return QString();
    return r.cashFlowAfterTaxCents ? CalcSteps::irrText(r) : CalcFigures::gapNote(r);
}

// The Kreis's level in words, with the stated rent against it where there is one.
QString levelNote(const CalcResult &r)
{
    return r.kreisName.isEmpty() ? QStringLiteral("Kein Kreis zur PLZ: kein Mietniveau")
                                 : CalcSteps::rentLevelText(r);
}

// The window's level per m².
QString levelKeyText(const CalcResult &r)
{
    if (r.kreisName.isEmpty())
        return QStringLiteral("–");
    // Per m², the Kreis named by the figure's note and the steps: the page's column of key
    // figures has no room for names such as "Leipzig (Kreisfreie Stadt)".
    return GermanText::hundredths(r.kreisLevelPerSqmCents) + QStringLiteral(" €/m²");
}

QString irrKeyText(const CalcResult &r)
{
    return r.cashFlowAfterTaxCents ? CalcSteps::irrText(r) : QStringLiteral("–");
}

// The formulas' pieces.

// The words of a target price that no price, or every price, meets, as the formulas name them
// (CalcFigures::formulaWords gives their texts).
const QByteArray NoPriceWords = "Kein_Preis";
const QByteArray AnyPriceWords = "Jeder_Preis";

// The program's limit of a price, in whole euro.
const QByteArray MaxPrice = QByteArray::number(Calculation::MaxPriceEuro);

// The purchase price at the estimate of column limit (whole euro) with the garage.
QByteArray priceAt(const char *limit)
{
    return QByteArray("({") + limit + "}+N({Garage}))";
}

// The commission's terms as the row's inputs give them: "ProvisionArt" names the form
// ("Satz", "Betrag", "Monatsmieten", each maybe "zzgl. MwSt.", or "keine"; empty where the
// exposé says nothing), "ProvisionAngabe" its figure. Monthly rents without any rent, and an
// exposé that says nothing, take the default rate of the kind of property.
const QByteArray MonthsUsable = "AND(LEFT({ProvisionArt},4)=\"Mona\",ISNUMBER({Miete}))";
// A commission that stays whatever the price: none, an amount, monthly rents.
const QByteArray FixedCommission =
    "OR({ProvisionArt}=\"keine\",LEFT({ProvisionArt},6)=\"Betrag\"," + MonthsUsable + ")";
const QByteArray VatFactor =
    "IF(AND(ISNUMBER(SEARCH(\"zzgl\",{ProvisionArt})),OR(LEFT({ProvisionArt},4)<>\"Mona\","
    "ISNUMBER({Miete}))),1." +
    QByteArray::number(Commission::VatPercent) + ",1)";
// The rate a commission by rate takes, before VAT: the exposé's, else the default.
const QByteArray StatedRate = "IF(LEFT({ProvisionArt},4)=\"Satz\",{ProvisionAngabe},IF({"
                              "Objektart}=\"sonstiges\",Provision_sonstige,"
                              "Provision_Wohnung_Haus))";

// Whether the net yield is met at that price: the net rent at least the target share of the
// price and its side costs, each rounded to the cent as the steps round them.
QByteArray meetsYield()
{
    const QByteArray x = priceAt("GrenzeRendite");
    return "ROUND({Jahresmiete}-{KostenJahr},2)>=Ziel_Nettorendite*(" + x + "+ROUND(" + x +
           "*{Steuersatz},2)+ROUND(" + x + "*Notar,2)+IF(" + FixedCommission +
           ",{Provision},ROUND(" + x + "*" + StatedRate + "*" + VatFactor + ",2)))";
}

// Whether the cash flow is met at that price: the month's rate on its loan (price less the
// equity, rounded to the cent) no more than the room the rent leaves.
QByteArray meetsCashFlow()
{
    const QByteArray x = priceAt("GrenzeCashflow");
    return "ROUND((" + x + "-MIN(MAX(ROUND(" + x + "*Eigenkapitalquote,2),0)," + x +
           "))*(Zinssatz+Tilgung)/12,2)<=ROUND({Miete}-{KostenMonat}-Ziel_Cashflow,2)";
}

// The target price from the estimate in column limit: the highest whole euro that the steps'
// rounding can still let meet the target. The rounding moves the exact limit by less than
// half a euro either way, so every price a euro below the estimate meets it: the estimate when
// it meets the target, else the euro below.
QByteArray highestOf(const char *limit, QByteArray (*meets)())
{
    const QByteArray f = QByteArray("{") + limit + "}";
    return "IF(" + f + ">" + MaxPrice + "," + AnyPriceWords + ",IF(AND(" + f + ">=1," + meets() +
           ")," + f + ",IF(" + f + ">=2," + f + "-1," + NoPriceWords + ")))";
}

std::vector<Figure> makeTable()
{
    using namespace CalcFigures;
    const QByteArray &keiner = NoPriceWords;
    const QByteArray &jeder = AnyPriceWords;
    const QByteArray room = "ROUND({Miete}-{KostenMonat}-Ziel_Cashflow,2)";
    const QByteArray perEuro = "(1-Eigenkapitalquote)*(Zinssatz+Tilgung)";
    const QByteArray factorLimit = "Ziel_Faktor*{Jahresmiete}-N({Garage})";
    const QByteArray targets = "{ZielRendite}:{ZielCashflowNachSteuer}";
    const auto caption = [](const char *text) { return QString::fromUtf8(text); };
    return {
        // The listing's inputs, as the calculation took them.
        {"Plz", caption("PLZ"), Kind::Text, SheetOnly, 7, QByteArray(),
         [](const Source &s) { return words(s.listing.postCode.trimmed()); }},
        {"LandName", caption("Land"), Kind::Text, List | KeyFigure, 20, QByteArray(),
         [](const Source &s) { return words(Laender::name(s.result.land)); }, landNote},
        {"Objektart", caption("Objektart"), Kind::Text, SheetOnly, 15, QByteArray(),
         [](const Source &s) { return words(typeText(s.listing.type)); }},
        {"Einheiten", caption("Einheiten"), Kind::Count, SheetOnly, 9, QByteArray(),
         [](const Source &s) { return number(std::max(s.listing.units, 1)); }},
        {"EinheitenQuelle", caption("Einheiten laut"), Kind::Text, SheetOnly, 12, QByteArray(),
         [](const Source &s) {
             const CalcListing &l = s.listing;
             if (l.units <= 1)
                 return Value();
             return words(CalcSteps::sourceText(l.unitsEstimated ? InputSource::Estimated
                                                                 : InputSource::Expose));
         }},
        {"Preis", caption("Kaufpreis"), Kind::Euro, SheetOnly, 13, QByteArray(),
         [](const Source &s) { return when(s.listing.priceEuro > 0, s.listing.priceEuro * 100); }},
        {"Garage", caption("Garage"), Kind::Euro, SheetOnly, 10, QByteArray(),
         [](const Source &s) {
             const qint64 euro = std::min(s.listing.garagePriceEuro, Calculation::MaxPriceEuro);
             return when(euro > 0, euro * 100);
         }},
        {"MieteIst", caption("Kaltmiete Ist"), Kind::Money, SheetOnly, 12, QByteArray(),
         [](const Source &s) {
             return when(s.listing.statedRentCents() > 0, s.listing.statedRentCents());
         }},
        {"Mietbasis", caption("Miete Ist/Soll"), Kind::Text, SheetOnly, 12, QByteArray(),
         [](const Source &s) {
             return words(rentBasisText(s.listing, s.context.targetRentPerSqmCents,
                                        s.result.levelRentPerSqmCents > 0));
         }},
        {"Flaeche", caption("Wohnfläche"), Kind::Area, SheetOnly, 11, QByteArray(),
         [](const Source &s) {
             return when(s.listing.livingAreaCentiSqm > 0, s.listing.livingAreaCentiSqm);
         }},
        // The Kreis's level raised by the markup for a new letting, where the user chose it
        // for listings without a rent.
        {"NiveauMiete", caption("Mietniveau mit Aufschlag/m²"), Kind::Money, SheetOnly, 12,
         QByteArray(),
         [](const Source &s) {
             return when(s.result.levelRentPerSqmCents > 0, s.result.levelRentPerSqmCents);
         }},
        // The Hausgeld the landlord cannot pass on, per month, where the calculation takes it
        // instead of the estimated maintenance and management: the user's own figure, or the
        // chosen share of the exposé's Hausgeld of a flat.
        {"HausgeldAnteil", caption("Hausgeld nicht umlegbar/Monat"), Kind::Money, SheetOnly, 12,
         QByteArray(), [](const Source &s) { return present(s.result.hausgeldShareCents); }},
        {"Baujahr", caption("Baujahr"), Kind::Count, SheetOnly, 8, QByteArray(),
         [](const Source &s) { return when(s.listing.yearBuilt > 0, s.listing.yearBuilt); }},
        {"ProvisionArt", caption("Provision Art"), Kind::Text, SheetOnly, 14, QByteArray(),
         [](const Source &s) {
             return words(
                 commissionFormText(statedCommission(s.listing), s.listing.overrides.commission));
         }},
        {"ProvisionAngabe", caption("Provision laut Exposé"), Kind::Rate, SheetOnly, 11,
         QByteArray(),
         [](const Source &s) { return commissionFigure(statedCommission(s.listing)); }},

        // Price, rent and side costs.
        {"Kaufpreis", caption("Kaufpreis mit Garage"), Kind::Euro, KeyFigure, 13,
         "IF(AND(N({Preis})>0,N({Preis})<=" + MaxPrice + "),{Preis}+N({Garage}),\"\")",
         [](const Source &s) { return when(priced(s), s.result.purchaseCents); }},
        // The rent, before the side costs: a commission of monthly rents reads it.
        {"Miete", caption("Kaltmiete/Monat"), Kind::Money, SheetOnly, 12,
         "IF(ISNUMBER({Kaufpreis}),IF(N({MieteIst})>0,{MieteIst},IF(AND(N({Flaeche})>0,"
         "N({NiveauMiete})>0),ROUND({NiveauMiete}*{Flaeche},2),IF(AND(N({Flaeche})>0,"
         "N(Sollmiete_m2)>0),ROUND(Sollmiete_m2*{Flaeche},2),\"\"))),\"\")",
         [](const Source &s) { return when(rented(s), s.result.monthlyRentCents); }},
        {"Jahresmiete", caption("Kaltmiete/Jahr"), Kind::Money, SheetOnly, 12,
         "IF(ISNUMBER({Miete}),{Miete}*12,\"\")",
         [](const Source &s) { return when(rented(s), s.result.yearlyRentCents); }},
        {"Steuersatz", caption("Grunderwerbsteuer %"), Kind::Rate, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),IFERROR(VLOOKUP({LandName},Grunderwerbsteuer,2,FALSE),"
         "IF(ISNUMBER(GrESt_Einstellungen),GrESt_Einstellungen,\"\")),\"\")",
         [](const Source &s) {
             return when(priced(s) && s.result.sideCostsCents, s.result.taxRate.units);
         }},
        {"Steuer", caption("Grunderwerbsteuer"), Kind::Money, SheetOnly, 13,
         "IF(ISNUMBER({Steuersatz}),ROUND({Kaufpreis}*{Steuersatz},2),\"\")",
         [](const Source &s) {
             return when(priced(s) && s.result.sideCostsCents, s.result.taxCents);
         }},
        {"NotarBetrag", caption("Notar und Grundbuch"), Kind::Money, SheetOnly, 13,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Kaufpreis}*Notar,2),\"\")",
         [](const Source &s) { return when(priced(s), s.result.notaryCents); }},
        {"Provision", caption("Provision"), Kind::Money, SheetOnly, 13,
         "IF(ISNUMBER({Kaufpreis}),IF({ProvisionArt}=\"keine\",0,ROUND(IF(LEFT({ProvisionArt},"
         "6)=\"Betrag\",{ProvisionAngabe},IF(" +
             MonthsUsable + ",{ProvisionAngabe}*{Miete},{Kaufpreis}*" + StatedRate + "))*" +
             VatFactor + ",2)),\"\")",
         [](const Source &s) { return when(priced(s), s.result.commissionCents); }},
        // The commission's share of the purchase: its rate, else the amount's share.
        {"Provisionssatz", caption("Provision %"), Kind::Rate, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),IF(AND(NOT(" + FixedCommission + ")," + VatFactor + "=1)," +
             StatedRate + ",ROUND({Provision}/{Kaufpreis},5)),\"\")",
         [](const Source &s) { return when(priced(s), s.result.commissionRate.units); }},
        {"Nebenkosten", caption("Kaufnebenkosten"), Kind::Money, List | KeyFigure, 14,
         "IF(ISNUMBER({Steuer}),{Steuer}+{NotarBetrag}+{Provision},\"\")",
         [](const Source &s) { return present(s.result.sideCostsCents); }, nullptr, sideCostsText},
        {"NebenkostenSatz", caption("Kaufnebenkosten %"), Kind::Rate, SheetOnly, 11,
         "IF(ISNUMBER({Steuer}),{Steuersatz}+Notar+{Provisionssatz},\"\")",
         [](const Source &s) {
             const CalcResult &r = s.result;
             return r.sideCostsCents && r.sideCostsRate ? number(r.sideCostsRate->units) : Value();
         }},
        {"Gesamt", caption("Gesamtinvestition"), Kind::Money, List | KeyFigure, 15,
         "IF(ISNUMBER({Nebenkosten}),{Kaufpreis}+{Nebenkosten},\"\")",
         [](const Source &s) { return present(s.result.totalInvestmentCents); }},

        // Financing.
        {"Eigenkapital", caption("Eigenkapital"), Kind::Money, SheetOnly, 13,
         "IF(ISNUMBER({Kaufpreis}),MIN(MAX(ROUND({Kaufpreis}*Eigenkapitalquote,2),0),"
         "{Kaufpreis}),\"\")",
         [](const Source &s) { return when(priced(s), s.result.equityCents); }},
        {"Darlehen", caption("Darlehen"), Kind::Money, SheetOnly, 14,
         "IF(ISNUMBER({Kaufpreis}),{Kaufpreis}-{Eigenkapital},\"\")",
         [](const Source &s) { return when(priced(s), s.result.loanCents); }},
        {"Monatsrate", caption("Rate/Monat"), Kind::Money, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Darlehen}*(Zinssatz+Tilgung)/12,2),\"\")",
         [](const Source &s) { return when(priced(s), s.result.monthlyRateCents); }},
        {"Zins", caption("Zins 1. Monat"), Kind::Money, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Darlehen}*Zinssatz/12,2),\"\")",
         [](const Source &s) { return when(priced(s), s.result.firstInterestCents); }},
        {"TilgungBetrag", caption("Tilgung 1. Monat"), Kind::Money, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),{Monatsrate}-{Zins},\"\")",
         [](const Source &s) { return when(priced(s), s.result.firstRepaymentCents); }},

        // The costs that are not recoverable.
        {"Alter", caption("Alter"), Kind::Count, SheetOnly, 6,
         "IF(AND(ISNUMBER({Kaufpreis}),N({Baujahr})>0),MAX(YEAR(Stichtag)-{Baujahr},0),\"\")",
         [](const Source &s) { return when(priced(s) && s.result.yearBuilt > 0, s.result.age); }},
        {"InstandhaltungSatz", caption("Instandhaltung/m²"), Kind::Money, SheetOnly, 11,
         "IF(ISNUMBER({Kaufpreis}),IF(ISNUMBER({HausgeldAnteil}),0,IF(ISNUMBER({Alter}),IF({"
         "Alter}>=32,Instandhaltung_ab_32,IF({Alter}>=22,Instandhaltung_ab_22,"
         "Instandhaltung_unter_22)),Instandhaltung_ab_32)),\"\")",
         [](const Source &s) { return when(priced(s), s.result.maintenancePerSqmCents); }},
        {"Instandhaltung", caption("Instandhaltung/Jahr"), Kind::Money, SheetOnly, 12,
         "IF(AND(ISNUMBER({Kaufpreis}),OR(N({Flaeche})>0,ISNUMBER({HausgeldAnteil}))),"
         "ROUND(N({Flaeche})*{InstandhaltungSatz},2),\"\")",
         [](const Source &s) {
             return when(priced(s) && (s.result.areaCentiSqm > 0 || s.result.hausgeldShareCents),
                         s.result.maintenanceCents);
         }},
        {"Verwaltung", caption("Verwaltung/Jahr"), Kind::Money, SheetOnly, 12,
         "IF(ISNUMBER({Kaufpreis}),IF(ISNUMBER({HausgeldAnteil}),0,MAX(N({Einheiten}),1)*IF({"
         "Objektart}=\"Wohnung\",Verwaltung_Wohnung,Verwaltung_sonstige)),\"\")",
         [](const Source &s) { return when(priced(s), s.result.managementCents); }},
        {"MietausfallBetrag", caption("Mietausfall/Jahr"), Kind::Money, SheetOnly, 12,
         "IF(ISNUMBER({Jahresmiete}),ROUND({Jahresmiete}*Mietausfall,2),\"\")",
         [](const Source &s) { return when(rented(s), s.result.rentLossCents); }},
        {"KostenJahr", caption("Nicht umlegbar/Jahr"), Kind::Money, SheetOnly, 12,
         "IF(AND(ISNUMBER({Jahresmiete}),ISNUMBER({Instandhaltung})),"
         "{Instandhaltung}+{Verwaltung}+N({HausgeldAnteil})*12+{MietausfallBetrag},\"\")",
         [](const Source &s) { return when(netted(s), s.result.costsYearlyCents); }},
        {"KostenMonat", caption("Nicht umlegbar/Monat"), Kind::Money, SheetOnly, 12,
         "IF(ISNUMBER({KostenJahr}),ROUND({KostenJahr}/12,2),\"\")",
         [](const Source &s) { return when(netted(s), s.result.costsMonthlyCents); }},

        // The figures.
        {"Faktor", caption("Faktor"), Kind::Factor, List | KeyFigure, 8,
         "IF(ISNUMBER({Jahresmiete}),ROUND({Kaufpreis}/{Jahresmiete},2),\"\")",
         [](const Source &s) { return present(s.result.priceFactorHundredths); }},
        {"Nettorendite", caption("Nettorendite"), Kind::Percent, List | KeyFigure, 11,
         "IF(AND(ISNUMBER({KostenJahr}),ISNUMBER({Gesamt})),"
         "ROUND(({Jahresmiete}-{KostenJahr})/{Gesamt},4),\"\")",
         [](const Source &s) { return present(s.result.netYieldBasisPoints); }},
        {"Cashflow", caption("Cashflow/Monat"), Kind::Money, List | KeyFigure, 12,
         "IF(ISNUMBER({KostenMonat}),{Miete}-{KostenMonat}-{Monatsrate},\"\")",
         [](const Source &s) { return present(s.result.cashFlowCents); }},
        {"EkRendite", caption("EK-Rendite"), Kind::Percent, List | KeyFigure, 10,
         "IF(AND(ISNUMBER({Cashflow}),ISNUMBER({Nebenkosten})),IF({Eigenkapital}+{Nebenkosten}>0,"
         "ROUND(({Cashflow}+{TilgungBetrag})*12/({Eigenkapital}+{Nebenkosten}),4),\"\"),\"\")",
         [](const Source &s) { return present(s.result.equityReturnBasisPoints); }},

        // The target prices. The highest whole-euro prices that may meet the targets: the
        // exact limits without the steps' rounding, raised by the most that rounding can move
        // them (1,5 ct of side costs; half a cent of the rate, spread over the loan's share of
        // the price).
        {"GrenzeRendite", caption("Preisgrenze Nettorendite"), Kind::Euro, SheetOnly, 13,
         "IF(AND(N(Ziel_Nettorendite)>0,ISNUMBER({KostenJahr}),"
         "ISNUMBER({NebenkostenSatz})),IF(ROUND({Jahresmiete}-{KostenJahr},2)>0,"
         "INT((ROUND({Jahresmiete}-{KostenJahr},2)/Ziel_Nettorendite-IF(" +
             FixedCommission + ",{Provision},0))/(1+{Steuersatz}+Notar+IF(" + FixedCommission +
             ",0," + StatedRate + "*" + VatFactor + "))-N({Garage})+0.015),\"\"),\"\")",
         yieldLimit},
        {"GrenzeCashflow", caption("Preisgrenze Cashflow"), Kind::Euro, SheetOnly, 13,
         "IF(AND(ISNUMBER(Ziel_Cashflow),ISNUMBER({KostenMonat})),IF(AND(" + room + ">=0," +
             perEuro + ">0),INT(((" + room +
             "+0.005)*12/(Zinssatz+Tilgung)+0.005)/(1-Eigenkapitalquote)-N({Garage})),\"\"),"
             "\"\")",
         cashFlowLimit},
        {"ZielRendite", caption("Zielpreis Nettorendite"), Kind::Euro, SheetOnly, 13,
         "IF(ISNUMBER({GrenzeRendite})," + highestOf("GrenzeRendite", meetsYield) +
             ",IF(AND(N(Ziel_Nettorendite)>0,ISNUMBER({KostenJahr}),ISNUMBER({NebenkostenSatz}))," +
             keiner + ",\"\"))",
         [](const Source &s) { return target(s.result.targetNetYield); }},
        {"ZielCashflow", caption("Zielpreis Cashflow"), Kind::Euro, SheetOnly, 13,
         "IF(ISNUMBER({GrenzeCashflow})," + highestOf("GrenzeCashflow", meetsCashFlow) +
             ",IF(AND(ISNUMBER(Ziel_Cashflow),ISNUMBER({KostenMonat})),IF(" + room + "<0," +
             keiner + "," + jeder + "),\"\"))",
         [](const Source &s) { return target(s.result.targetCashFlow); }},
        {"ZielFaktor", caption("Zielpreis Faktor"), Kind::Euro, SheetOnly, 13,
         "IF(AND(N(Ziel_Faktor)>0,ISNUMBER({Jahresmiete})),IF(" + factorLimit + ">" + MaxPrice +
             "," + jeder + ",IF(ROUND(" + factorLimit + ",4)>=1,INT(ROUND(" + factorLimit +
             ",4))," + keiner + ")),\"\")",
         [](const Source &s) { return target(s.result.targetPriceFactor); }},
        // Over the loan's twelve months at each price tried: written as the program found it.
        {"ZielCashflowNachSteuer", caption("Zielpreis Cashflow n. St."), Kind::Euro, SheetOnly, 13,
         QByteArray(), [](const Source &s) { return target(s.result.targetCashFlowAfterTax); }},
        // The lowest price meets every target; one that no price meets, or one without its
        // figures, decides the whole.
        {"Zielpreis", caption("Zielpreis"), Kind::Euro, List | KeyFigure, 13,
         "IF(ISNUMBER({Kaufpreis}),IF(COUNTIF(" + targets + "," + keiner + ")>0," + keiner +
             ",IF(OR(AND(N(Ziel_Nettorendite)>0,{ZielRendite}=\"\"),AND(ISNUMBER(Ziel_Cashflow),"
             "{ZielCashflow}=\"\"),AND(N(Ziel_Faktor)>0,{ZielFaktor}=\"\"),AND(ISNUMBER("
             "Ziel_CashflowNachSteuer),{ZielCashflowNachSteuer}=\"\")),\"\",IF(COUNT(" +
             targets + ")>0,MIN(" + targets + "),IF(COUNTIF(" + targets + "," + jeder + ")>0," +
             jeder + ",\"\")))),\"\")",
         [](const Source &s) { return target(s.result.targetPrice); }, targetNote, targetKeyText},

        // After tax: the first year's cash flow with its tax effect, and the return over ten
        // years with the sale at their end. The loan's months, the years' rent, costs, AfA and
        // tax are names of the workbook (Steuer_J1: the tax effect of year one); the ten
        // years' payments are the cells of the sheet "Zehn Jahre" (Zahlungen), whose IRR the
        // spreadsheet solves, to the hundredth of a per cent as the program rounds it.
        {"CashflowNachSteuer", caption("Cashflow n. St./Monat"), Kind::Money, List | KeyFigure, 12,
         "IF(AND(ISNUMBER({Cashflow}),ISNUMBER({Nebenkosten})),{Cashflow}+ROUND(Steuer_J1/12,2),"
         "\"\")",
         [](const Source &s) { return present(s.result.cashFlowAfterTaxCents); }},
        {"Irr", caption("Rendite 10 J. (IRR)"), Kind::Percent, List | KeyFigure, 11,
         "IF(ISNUMBER({CashflowNachSteuer}),IF({Eigenkapital}+{Nebenkosten}>0,"
         "IFERROR(ROUND(IRR(Zahlungen),4),\"\"),\"\"),\"\")",
         [](const Source &s) { return present(s.result.tenYearIrrBasisPoints); }, irrNote,
         irrKeyText},

        // The local rent level: the Kreis's Zensus 2022 average cold rent per m² (an input of
        // the sheet) and the stated rent per m² against it in whole per cent, each step rounded
        // as RentLevel rounds it (in cents, so the sheet's halves are exact).
        {"MietniveauKreis", caption("Mietniveau Kreis"), Kind::Money, List | KeyFigure, 12,
         QByteArray(),
         [](const Source &s) {
             return when(!s.result.kreisName.isEmpty(), s.result.kreisLevelPerSqmCents);
         },
         levelNote, levelKeyText},
        {"IstZuNiveau", caption("Ist zu Niveau"), Kind::WholePercent, List | KeyFigure, 10,
         "IF(AND(N({MieteIst})>0,N({Flaeche})>0,N({MietniveauKreis})>0),ROUND((ROUND({MieteIst}"
         "*100/{Flaeche},0)-ROUND({MietniveauKreis}*100,0))*100/ROUND({MietniveauKreis}*100,0),0)"
         "/100,\"\")",
         [](const Source &s) {
             const std::optional<qint64> &percent = s.result.rentAgainstLevelPercent;
             return percent ? number(*percent * 100) : Value();
         },
         levelNote},
    };
}

} // namespace

const std::vector<Figure> &CalcFigures::all()
{
    static const std::vector<Figure> table = [] {
        std::vector<Figure> made = makeTable();
        Q_ASSERT(std::count_if(made.cbegin(), made.cend(),
                               [](const Figure &f) { return f.shown & List; }) == ListCount);
        return made;
    }();
    return table;
}

QList<const Figure *> CalcFigures::shownIn(Shown view)
{
    QList<const Figure *> out;
    for (const Figure &figure : all())
        if (figure.shown & view)
            out << &figure;
    return out;
}

QList<QPair<QByteArray, QString>> CalcFigures::formulaWords()
{
    return {{NoPriceWords, CalcSteps::targetText({TargetPrice::Status::Unreachable, 0})},
            {AnyPriceWords, CalcSteps::targetText({TargetPrice::Status::NoLimit, 0})}};
}

QString CalcFigures::gapNote(const CalcResult &result)
{
    return CalcSteps::gapTexts(result).join(QLatin1Char('\n'));
}

QString CalcFigures::text(const Figure &figure, const Value &value)
{
    if (!value.number)
        return figure.kind == Kind::Text ? value.text : QString();
    const qint64 n = *value.number;
    switch (value.kind.value_or(figure.kind)) {
    case Kind::Euro:
    case Kind::Money:
        return GermanText::euro(n);
    case Kind::Rate:
        return GermanText::percent(Rate{n});
    case Kind::Percent:
        return GermanText::hundredths(n) + QStringLiteral(" %");
    case Kind::WholePercent:
        return QString::number(n / 100) + QStringLiteral(" %");
    case Kind::Area:
        return GermanText::area(n);
    case Kind::Factor:
        return GermanText::hundredths(n);
    case Kind::Count:
    case Kind::Text:
        break;
    }
    return QString::number(n);
}

CalcFigures::Cell CalcFigures::cell(const Figure &figure, const Source &source)
{
    const Value value = figure.value(source);
    const QString note = figure.note       ? figure.note(source.result)
                         : value.isEmpty() ? gapNote(source.result)
                                           : QString();
    return {text(figure, value), note, value.number};
}

QString CalcFigures::keyText(const Figure &figure, const Source &source)
{
    if (figure.keyText)
        return figure.keyText(source.result);
    const QString shown = text(figure, figure.value(source));
    return shown.isEmpty() ? QStringLiteral("–") : shown;
}

double CalcFigures::sheetNumber(Kind kind, qint64 number)
{
    switch (kind) {
    case Kind::Euro:
    case Kind::Money:
    case Kind::Area:
    case Kind::Factor:
        return double(number) / 100.0;
    case Kind::Rate:
        return double(number) / double(Rate::Whole);
    case Kind::Percent:
    case Kind::WholePercent:
        return double(number) / 10000.0;
    case Kind::Count:
    case Kind::Text:
        break;
    }
    return double(number);
}

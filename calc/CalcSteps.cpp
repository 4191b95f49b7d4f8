/*
 * Turns a finished CalcResult and the CalcAssumptions it was computed with into German text lines,
 * one per step, so the user can retrace each figure. lines() walks through the price, side costs,
 * financing, rent and costs, and key figures, then appends the first year's tax, the ten-year
 * return, the target prices and finally gapTexts. The helpers only format and never recompute,
 * apart from a few differences shown for readability. marked() appends an input's source in
 * parentheses. Several optional fields are dereferenced behind a guard on a different field, so
 * the result must fill them together.
 */
#include "calc/CalcSteps.h"

#include "calc/GermanText.h"
#include "calc/RentLevel.h"

using GermanText::euro;
using GermanText::percent;

namespace {

// Typographic minus with spaces, shared by every line that spells out a subtraction.
const QString Minus = QStringLiteral(" − ");

// Appends the source as in the steps, e.g. "Kaufpreis … (aus dem Exposé)"; the wording comes from
// sourceText, so all marks stay uniform.
QString marked(const QString &text, InputSource source)
{
    return text + QStringLiteral(" (") + CalcSteps::sourceText(source) + QLatin1Char(')');
}

// Empty when the target is NotSet, because targetText returns an empty string then; addTargets
// drops empty lines, so an unset target leaves no trace.
QString targetLine(const QString &what, const TargetPrice &target)
{
    const QString text = CalcSteps::targetText(target);
    return text.isEmpty() ? text : what + QStringLiteral(": ") + text;
}

// "Maklerprovision 3,57 % von 264.000 € = 9.424,80 €", by the commission's terms.
QString commissionLine(const CalcResult &r, const QString &purchase)
{
    // The VAT suffix appears only for commissions with VAT added; every form ends with
    // r.commissionCents as the reckoned amount.
    const Commission &c = r.commission;
    const QString vat =
        c.plusVat ? QStringLiteral(" zzgl. %1 % MwSt.").arg(Commission::VatPercent) : QString();
    const QString result = euro(r.commissionCents);
    switch (c.kind) {
    case Commission::Kind::None:
        return QStringLiteral("Maklerprovision: provisionsfrei, ") + result;
    case Commission::Kind::Amount:
        return c.plusVat
                   ? QStringLiteral("Maklerprovision %1%2 = %3").arg(euro(c.cents), vat, result)
                   : QStringLiteral("Maklerprovision ") + result;
    // Months are held in hundredths and multiplied by the result's monthly rent, which may be an
    // estimated rather than an actual rent.
    case Commission::Kind::MonthlyRents:
        return QStringLiteral("Maklerprovision %1 Monatsmieten × %2%3 = %4")
            .arg(GermanText::hundredths(c.monthsHundredths), euro(r.monthlyRentCents), vat, result);
    case Commission::Kind::Rate:
    // Rate and Unknown both fall through to the percentage form after the switch, which prints
    // c.rate of the purchase.
    case Commission::Kind::Unknown:
        break;
    }
    return QStringLiteral("Maklerprovision %1%2 von %3 = %4")
        .arg(percent(c.rate), vat, purchase, result);
}

// The units the management counts: "1", "6 Einheiten (aus dem Exposé)", "5 Einheiten
// (geschätzt)".
QString unitsText(const CalcResult &r)
{
    // One unit or fewer prints as a bare number with no source mark; only several units say
    // whether they came from the exposé or were estimated.
    if (r.units <= 1)
        return QString::number(r.units);
    return QStringLiteral("%1 Einheiten (%2)")
        .arg(
            QString::number(r.units),
            CalcSteps::sourceText(r.unitsEstimated ? InputSource::Estimated : InputSource::Expose));
}

// One line per target the assumptions set, in a fixed order, followed by the combined target price
// line, which vanishes when that target is NotSet.
void addTargets(QStringList &out, const CalcResult &r, const CalcAssumptions &a)
{
    const auto add = [&out](const QString &line) {
        if (!line.isEmpty())
            out << line;
    };
    if (a.targetNetYield)
        add(targetLine(QStringLiteral("Zielpreis für Nettorendite ab ") +
                           percent(*a.targetNetYield),
                       r.targetNetYield));
    if (a.targetCashFlowCents)
        add(targetLine(QStringLiteral("Zielpreis für Cashflow ab %1 pro Monat")
                           .arg(euro(*a.targetCashFlowCents)),
                       r.targetCashFlow));
    if (a.targetPriceFactorHundredths)
        add(targetLine(QStringLiteral("Zielpreis für Faktor bis ") +
                           GermanText::hundredths(*a.targetPriceFactorHundredths),
                       r.targetPriceFactor));
    if (a.targetCashFlowAfterTaxCents)
        add(targetLine(QStringLiteral("Zielpreis für Cashflow n. St. ab %1 pro Monat")
                           .arg(euro(*a.targetCashFlowAfterTaxCents)),
                       r.targetCashFlowAfterTax));
    add(targetLine(QStringLiteral("Zielpreis"), r.targetPrice));
}

// The degressive choice is checked first, then an unknown year, and only then the year's period.
QString afaRateLine(const CalcResult &r)
{
    const QString rate = percent(r.afaRate);
    if (r.afaDegressive)
        return marked(QStringLiteral("AfA-Satz %1 degressiv vom Restwert, Baujahr %2, selbst "
                                     "gewählt (prüfen)")
                          .arg(rate)
                          .arg(r.yearBuilt),
                      InputSource::Assumption);
    if (r.afaYearAssumed)
        return marked(
            QStringLiteral("Baujahr unbekannt: AfA-Satz %1 der Baujahre 1925 bis 2022").arg(rate),
            InputSource::Assumption);
    // Worked boundaries: 1924 gives "vor 1925", 1925 gives "1925 bis 2022", and 2023 gives "ab
    // 2023".
    const QString period = r.yearBuilt < 1925   ? QStringLiteral("vor 1925")
                           : r.yearBuilt < 2023 ? QStringLiteral("1925 bis 2022")
                                                : QStringLiteral("ab 2023");
    QString line = QStringLiteral("AfA-Satz %1 für Baujahr %2 (%3, § 7 Abs. 4 EStG)")
                       .arg(rate)
                       .arg(r.yearBuilt)
                       .arg(period);
    // Only a hint for the user; the rate printed above stays the linear one.
    if (r.afaDegressivePossible)
        line += QStringLiteral(", degressive AfA 5 % möglich (prüfen)");
    return line;
}

// The first year's tax: AfA, taxable result, tax effect and the cash flow after tax.
void addTax(QStringList &out, const CalcResult &r)
{
    // Without a cash flow after tax there is no tax section at all. The lines below dereference
    // sideCostsCents, afaCents, firstYearInterestCents, taxableResultCents, taxEffectCents and
    // cashFlowCents unchecked, so the result must hold all of them whenever this one is set.
    if (!r.cashFlowAfterTaxCents)
        return;
    const QString basis =
        QStringLiteral("(%1 + %2)").arg(euro(r.purchaseCents), euro(*r.sideCostsCents));
    out << marked((r.buildingShareOwn ? QStringLiteral("Gebäudeanteil eigene Angabe %1 von %2 = %3")
                                      : QStringLiteral("Gebäudeanteil %1 von %2 = %3"))
                      .arg(percent(r.buildingShareRate), basis, euro(r.afaBasisCents)),
                  InputSource::Assumption);
    out << afaRateLine(r);
    out << QStringLiteral("AfA %1 von %2 = %3 im ersten Jahr")
               .arg(percent(r.afaRate), euro(r.afaBasisCents), euro(*r.afaCents));
    out << QStringLiteral("Zins im ersten Jahr, Monat für Monat auf den Cent gerundet = ") +
               euro(*r.firstYearInterestCents);
    // Mirrors the cost choice used elsewhere: a Hausgeld share (monthly, hence × 12) replaces both
    // maintenance and management; otherwise those two yearly amounts are subtracted.
    QString costs;
    if (r.hausgeldShareCents)
        costs = Minus + euro(*r.hausgeldShareCents * 12);
    else
        costs = Minus + euro(r.maintenanceCents) + Minus + euro(r.managementCents);
    out << QStringLiteral("Steuerliches Ergebnis im ersten Jahr ") + euro(r.yearlyRentCents) +
               Minus + euro(r.rentLossCents) + costs + Minus + euro(*r.firstYearInterestCents) +
               Minus + euro(*r.afaCents) + QStringLiteral(" = ") + euro(*r.taxableResultCents);
    // A loss lowers the tax on the user's other income: the effect is the tax saved.
    const bool loss = *r.taxableResultCents < 0;
    // The result is printed without its sign, named Verlust or Gewinn instead. For example, a
    // taxable result of −3.000 € reads "3.000 € Verlust", and the effect is called
    // Steuerersparnis.
    out << marked(QStringLiteral("Steuerwirkung %1 Grenzsteuersatz von %2 %3 = %4 %5 pro Jahr")
                      .arg(percent(r.incomeTaxRate),
                           euro(loss ? -*r.taxableResultCents : *r.taxableResultCents),
                           loss ? QStringLiteral("Verlust") : QStringLiteral("Gewinn"),
                           euro(*r.taxEffectCents),
                           loss ? QStringLiteral("Steuerersparnis") : QStringLiteral("Steuern")),
                  InputSource::Assumption);
    // The middle term is the difference between the after-tax and the before-tax cash flow, not a
    // fresh division of the tax effect by 12, so the shown sum adds up exactly. For example, −150
    // € plus a yearly effect of 1.200 € shows "+ 100 €" when the result holds −50 €. %1 appears
    // twice in the format, and both occurrences receive the same value.
    out << QStringLiteral("Cashflow n. St. %1 + %2 / 12 = %1 + %3 = %4 pro Monat")
               .arg(euro(*r.cashFlowCents), euro(*r.taxEffectCents),
                    euro(*r.cashFlowAfterTaxCents - *r.cashFlowCents),
                    euro(*r.cashFlowAfterTaxCents));
}

// Ten years: growth, the sale at the end and the return on the money put in.
void addTenYears(QStringList &out, const CalcResult &r, const CalcAssumptions &a)
{
    // Same guard as addTax: capitalCents, saleValueCents, saleBalanceCents and sideCostsCents are
    // dereferenced unchecked, so they must be present whenever the cash flow after tax is.
    if (!r.cashFlowAfterTaxCents)
        return;
    out << marked(
        QStringLiteral("Zehn Jahre: Miete + %1, Kosten + %2, Wert + %3 pro Jahr, "
                       "jeder Jahresbetrag auf den Cent gerundet")
            .arg(percent(a.rentIncrease), percent(a.costIncrease), percent(a.valueIncrease)),
        InputSource::Assumption);
    out << QStringLiteral("Einsatz zu Beginn: Eigenkapital %1 + Kaufnebenkosten %2 = %3")
               .arg(euro(r.equityCents), euro(*r.sideCostsCents), euro(*r.capitalCents));
    out << QStringLiteral("Wert nach 10 Jahren %1 + %2 pro Jahr = %3")
               .arg(euro(r.purchaseCents), percent(a.valueIncrease), euro(*r.saleValueCents));
    // The net sale proceeds are derived here as sale value minus remaining loan; the result does
    // not store them.
    out << QStringLiteral("Verkauf nach 10 Jahren, steuerfrei: %1 − Restschuld %2 = %3")
               .arg(euro(*r.saleValueCents), euro(*r.saleBalanceCents),
                    euro(*r.saleValueCents - *r.saleBalanceCents));
    // With no capital there is no opening payment to show, so only the reason is printed. Every
    // other case, including a missing rate, names the −capital start and lets irrText supply the
    // rate or its reason.
    if (r.irrGap == IrrGap::NoCapital)
        out << QStringLiteral("Rendite 10 J. (IRR): ") + CalcSteps::irrText(r);
    else
        out << QStringLiteral("Rendite 10 J. (IRR) von −%1 zu Beginn, den Cashflows n. St. der "
                              "Jahre 1 bis 10 und dem Verkauf: %2")
                   .arg(euro(*r.capitalCents), CalcSteps::irrText(r));
}

} // namespace

// IrrGap::None yields an empty string; irrText calls this only when no rate is present, so that
// empty text never appears after "keine: ".
QString CalcSteps::irrGapText(IrrGap gap)
{
    switch (gap) {
    case IrrGap::None:
        break;
    case IrrGap::NoFigures:
        return QStringLiteral("kein Cashflow nach Steuern");
    case IrrGap::NoCapital:
        return QStringLiteral("kein eingesetztes Kapital (weder Eigenkapital noch "
                              "Kaufnebenkosten)");
    case IrrGap::NoSignChange:
        return QStringLiteral("kein Vorzeichenwechsel der Zahlungen");
    case IrrGap::Ambiguous:
        return QStringLiteral("mehrere Vorzeichenwechsel, kein eindeutiger Zinssatz");
    case IrrGap::NoSolution:
        return QStringLiteral("kein Zinssatz zwischen −99 % und 10.000 %");
    }
    return QString();
}

// A present rate takes precedence over irrGap. Basis points are printed as hundredths of a per
// cent, so 512 reads as 5.12 %.
QString CalcSteps::irrText(const CalcResult &r)
{
    if (r.tenYearIrrBasisPoints)
        return GermanText::hundredths(*r.tenYearIrrBasisPoints) + QStringLiteral(" %");
    return QStringLiteral("keine: ") + irrGapText(r.irrGap);
}

// Empty without a Kreis. Otherwise it rebuilds a KreisRent from the stored name and level, leaving
// its first field empty, so RentLevel::sentence can compare the stated rent per m². It falls back
// to the bare level when there is no stated rent or the sentence comes back empty.
QString CalcSteps::rentLevelText(const CalcResult &r)
{
    if (r.kreisName.isEmpty())
        return QString();
    const KreisRentTable::KreisRent kreis{QString(), r.kreisName, r.kreisLevelPerSqmCents};
    if (r.statedRentPerSqmCents) {
        const QString sentence = RentLevel::sentence(*r.statedRentPerSqmCents, kreis);
        if (!sentence.isEmpty())
            return sentence;
    }
    return QStringLiteral("Mietniveau des Kreises %1: %2 €/m², Bestandsmieten des Zensus 2022, "
                          "keine Angebotsmieten")
        .arg(r.kreisName, GermanText::hundredths(r.kreisLevelPerSqmCents));
}

// Assumption, and any value outside the listed cases, falls through to "Annahme" after the switch.
QString CalcSteps::sourceText(InputSource source)
{
    switch (source) {
    case InputSource::Expose:
        return QStringLiteral("aus dem Exposé");
    case InputSource::Estimated:
        return QStringLiteral("geschätzt");
    case InputSource::Assumption:
        break;
    }
    return QStringLiteral("Annahme");
}

// The mark follows certainty. A post code in one Land counts as from the exposé; a post code
// shared by two Länder, or the search address, counts as estimated; the user's choice and the
// settings tax count as assumptions. LandSource::None gives an unmarked "Land unbekannt".
QString CalcSteps::landLine(const CalcResult &r)
{
    const QString land = Laender::name(r.land);
    switch (r.landSource) {
    case LandSource::PostCode:
        return marked(QStringLiteral("Land %1, aus der PLZ %2").arg(land, r.postCode),
                      InputSource::Expose);
    case LandSource::PostCodeTwo:
        return marked(QStringLiteral("Land %1, aus der PLZ %2, die auch in %3 liegt")
                          .arg(land, r.postCode, Laender::name(r.otherLand)),
                      InputSource::Estimated);
    case LandSource::SearchAddress:
        return marked(QStringLiteral("Land %1, aus der Adresse der Suche").arg(land),
                      InputSource::Estimated);
    case LandSource::Chosen:
        return marked(QStringLiteral("Land %1, selbst gewählt").arg(land), InputSource::Assumption);
    case LandSource::Settings:
        return marked(QStringLiteral("Land unbekannt: Grunderwerbsteuer der Einstellungen"),
                      InputSource::Assumption);
    case LandSource::None:
        break;
    }
    return QStringLiteral("Land unbekannt");
}

// Prices are stored in whole euro, while euro() takes cents, hence × 100 (245000 € becomes
// 24500000). NotSet returns an empty string, which callers read as "no line".
QString CalcSteps::targetText(const TargetPrice &target)
{
    using Status = TargetPrice::Status;
    switch (target.status) {
    case Status::Price:
        return euro(target.euro * 100);
    case Status::Unreachable:
        return QStringLiteral("bei keinem Preis erreicht");
    case Status::NoLimit:
        return QStringLiteral("bei jedem Preis erreicht");
    case Status::NoFigures:
        return QStringLiteral("fehlende Angaben");
    case Status::NotSet:
        break;
    }
    return QString();
}

// The order is fixed (price, tax, rent, area, capital), and several texts may appear together
// because the gaps are independent flags.
QStringList CalcSteps::gapTexts(const CalcResult &r)
{
    QStringList out;
    if (r.has(CalcGap::NoPrice))
        out << QStringLiteral("Kein Kaufpreis im Exposé: keine Berechnung");
    if (r.has(CalcGap::NoTax))
        out << QStringLiteral("Kein Land und keine Grunderwerbsteuer: keine Kaufnebenkosten, "
                              "daher weder Gesamtinvestition noch Nettorendite noch "
                              "EK-Rendite, keine AfA und daher weder Cashflow n. St. noch "
                              "Rendite 10 J.");
    if (r.has(CalcGap::NoRent))
        out << QStringLiteral("Keine Miete: weder eine Ist-Miete im Exposé noch Wohnfläche "
                              "und Sollmiete pro m²");
    if (r.has(CalcGap::NoArea))
        out << QStringLiteral("Keine Wohnfläche im Exposé: keine Instandhaltung, daher weder "
                              "Nettorendite noch Cashflow noch EK-Rendite");
    if (r.has(CalcGap::NoCapital))
        out << QStringLiteral("Weder Eigenkapital noch Kaufnebenkosten: keine EK-Rendite");
    return out;
}

// Without a price nothing else was computed, so only the gap texts are returned.
QStringList CalcSteps::lines(const CalcResult &r, const CalcAssumptions &a)
{
    QStringList out;
    if (r.has(CalcGap::NoPrice)) {
        out << gapTexts(r);
        return out;
    }
    const QString price = euro(r.priceCents);
    const QString purchase = euro(r.purchaseCents);
    // The combined line writes its source in parentheses by hand because the sum sits in the
    // middle of the text; the plain price uses marked().
    if (r.garageCents > 0)
        out << QStringLiteral("Kaufpreis %1 + Garage/Stellplatz %2 = %3 (%4)")
                   .arg(price, euro(r.garageCents), purchase, sourceText(InputSource::Expose));
    else
        out << marked(QStringLiteral("Kaufpreis ") + price, InputSource::Expose);

    // Side costs
    if (r.landSource != LandSource::None)
        out << CalcSteps::landLine(r);
    // A valid taxSince is taken as a Land's own rate, and that Land is named; otherwise the label
    // says the rate came from the settings.
    if (r.sideCostsCents) {
        const QString where =
            r.taxSince.isValid() ? Laender::name(r.land) : QStringLiteral("(Einstellung)");
        out << QStringLiteral("Grunderwerbsteuer %1 %2 von %3 = %4")
                   .arg(where, percent(r.taxRate), purchase, euro(r.taxCents));
    }
    // Notary and commission lines are printed even when no side-cost total exists, since their
    // amounts do not depend on the transfer tax.
    out << marked(QStringLiteral("Notar und Grundbuch %1 von %2 = %3")
                      .arg(percent(r.notaryRate), purchase, euro(r.notaryCents)),
                  InputSource::Assumption);
    out << marked(commissionLine(r, purchase), r.commissionSource);
    // The totals, and the investment built on them, appear only when side costs exist, i.e. when
    // some transfer tax was found.
    if (r.sideCostsCents) {
        out << QStringLiteral("Kaufnebenkosten %1 + %2 + %3 = %4 (%5)")
                   .arg(euro(r.taxCents), euro(r.notaryCents), euro(r.commissionCents),
                        euro(*r.sideCostsCents), percent(*r.sideCostsRate));
        out << QStringLiteral("Gesamtinvestition %1 + %2 = %3")
                   .arg(purchase, euro(*r.sideCostsCents), euro(*r.totalInvestmentCents));
    }

    // Financing
    out << marked(QStringLiteral("Eigenkapital %1 von %2 = %3")
                      .arg(percent(r.equityRate), purchase, euro(r.equityCents)),
                  InputSource::Assumption);
    // The loan is the purchase (price plus garage) less equity; side costs are not financed.
    out << QStringLiteral("Darlehen ") + purchase + Minus + euro(r.equityCents) +
               QStringLiteral(" = ") + euro(r.loanCents);
    // The interest and repayment rates are read from the assumptions, not from the result, so the
    // caller must pass the same assumptions that produced r, or the formula will disagree with its
    // result.
    out << marked(QStringLiteral("Monatsrate %1 × (%2 Zins + %3 Tilgung) / 12 = %4")
                      .arg(euro(r.loanCents), percent(a.interest), percent(a.repayment),
                           euro(r.monthlyRateCents)),
                  InputSource::Assumption);
    out << QStringLiteral("Zins im ersten Monat %1 × %2 / 12 = %3")
               .arg(euro(r.loanCents), percent(a.interest), euro(r.firstInterestCents));
    out << QStringLiteral("Tilgung im ersten Monat ") + euro(r.monthlyRateCents) + Minus +
               euro(r.firstInterestCents) + QStringLiteral(" = ") + euro(r.firstRepaymentCents);

    // Rent and costs
    if (r.areaCentiSqm > 0)
        out << marked(QStringLiteral("Wohnfläche ") + GermanText::area(r.areaCentiSqm),
                      InputSource::Expose);
    // At most one rent line, chosen by rentBasis. The Level line writes "(Annahme)" into its own
    // text instead of using marked(), because its sources are mixed.
    if (r.rentBasis == RentBasis::Actual)
        out << marked(QStringLiteral("Kaltmiete Ist %1 pro Monat").arg(euro(r.monthlyRentCents)),
                      InputSource::Expose);
    else if (r.rentBasis == RentBasis::Own)
        out << marked(
            QStringLiteral("Kaltmiete eigene Angabe %1 pro Monat").arg(euro(r.monthlyRentCents)),
            InputSource::Assumption);
    else if (r.rentBasis == RentBasis::Target)
        out << marked(QStringLiteral("Kaltmiete Soll %1 pro m² × %2 = %3 pro Monat")
                          .arg(euro(r.targetRentPerSqmCents), GermanText::area(r.areaCentiSqm),
                               euro(r.monthlyRentCents)),
                      InputSource::Estimated);
    else if (r.rentBasis == RentBasis::Level)
        out << QStringLiteral("Kaltmiete geschätzt (Mietniveau) %1 pro m² + %2 Aufschlag "
                              "Neuvermietung = %3 pro m² × %4 = %5 pro Monat (Annahme)")
                   .arg(euro(r.kreisLevelPerSqmCents), percent(r.levelMarkupRate),
                        euro(r.levelRentPerSqmCents), GermanText::area(r.areaCentiSqm),
                        euro(r.monthlyRentCents));
    // The Kreis comparison is shown whatever rent basis was used, even with none.
    const QString level = rentLevelText(r);
    if (!level.isEmpty())
        out << level;
    if (r.rentBasis != RentBasis::None)
        out << QStringLiteral("Jahreskaltmiete %1 × 12 = %2")
                   .arg(euro(r.monthlyRentCents), euro(r.yearlyRentCents));
    // An unknown year is stated as an assumption; the maintenance rate then falls back to the
    // oldest buildings' rate, as the text says.
    if (r.yearBuilt > 0)
        out << marked(QStringLiteral("Baujahr %1: %2 Jahre alt").arg(r.yearBuilt).arg(r.age),
                      InputSource::Expose);
    else
        out << marked(QStringLiteral("Baujahr unbekannt: Satz für Gebäude ab 32 Jahren"),
                      InputSource::Assumption);
    // The exposé's Hausgeld stands beside the estimated costs, whichever the figures use.
    if (r.hausgeldCents > 0)
        out << marked(QStringLiteral("Hausgeld %1 pro Monat").arg(euro(r.hausgeldCents)),
                      InputSource::Expose);
    // Three cases: a share taken from the exposé's Hausgeld, the user's own share, or the
    // estimated maintenance (only with an area) plus management. In the first two cases,
    // maintenance and management are not printed at all.
    if (r.hausgeldFromExpose) {
        out << marked(QStringLiteral("Hausgeld, nicht umlegbarer Teil %1 von %2 = %3 pro Monat "
                                     "× 12 = %4 pro Jahr")
                          .arg(percent(r.hausgeldShareRate), euro(r.hausgeldCents),
                               euro(*r.hausgeldShareCents), euro(*r.hausgeldShareCents * 12)),
                      InputSource::Assumption);
    } else if (r.hausgeldShareCents) {
        out << marked(QStringLiteral("Hausgeld, nicht umlegbarer Teil, eigene Angabe %1 pro Monat "
                                     "× 12 = %2 pro Jahr")
                          .arg(euro(*r.hausgeldShareCents), euro(*r.hausgeldShareCents * 12)),
                      InputSource::Assumption);
    } else {
        if (r.areaCentiSqm > 0)
            out << marked(QStringLiteral("Instandhaltung %1 pro m² × %2 = %3 pro Jahr")
                              .arg(euro(r.maintenancePerSqmCents), GermanText::area(r.areaCentiSqm),
                                   euro(r.maintenanceCents)),
                          InputSource::Assumption);
        out << marked(
            QStringLiteral("Verwaltung %1 × %2 = %3 pro Jahr")
                .arg(unitsText(r), euro(r.managementPerUnitCents), euro(r.managementCents)),
            InputSource::Assumption);
    }
    // Rent loss exists only with some rent to lose.
    if (r.rentBasis != RentBasis::None)
        out << marked(
            QStringLiteral("Mietausfall %1 von %2 = %3 pro Jahr")
                .arg(percent(r.rentLossRate), euro(r.yearlyRentCents), euro(r.rentLossCents)),
            InputSource::Assumption);
    // The sum line matches the cost case above. Without a Hausgeld share it needs an area, since
    // no area means no maintenance, and both forms need a rent basis, as the rent loss is part of
    // the sum.
    if (r.hausgeldShareCents && r.rentBasis != RentBasis::None)
        out << QStringLiteral("Nicht umlegbare Kosten %1 + %2 = %3 pro Jahr, / 12 = %4 pro Monat")
                   .arg(euro(*r.hausgeldShareCents * 12), euro(r.rentLossCents),
                        euro(r.costsYearlyCents), euro(r.costsMonthlyCents));
    else if (r.areaCentiSqm > 0 && r.rentBasis != RentBasis::None)
        out << QStringLiteral("Nicht umlegbare Kosten %1 + %2 + %3 = %4 pro Jahr, "
                              "/ 12 = %5 pro Monat")
                   .arg(euro(r.maintenanceCents), euro(r.managementCents), euro(r.rentLossCents),
                        euro(r.costsYearlyCents), euro(r.costsMonthlyCents));

    // The figures
    if (r.priceFactorHundredths)
        out << QStringLiteral("Faktor %1 / %2 = %3")
                   .arg(purchase, euro(r.yearlyRentCents),
                        GermanText::hundredths(*r.priceFactorHundredths));
    // totalInvestmentCents is dereferenced unchecked, so the result must hold it whenever the net
    // yield is set.
    if (r.netYieldBasisPoints)
        out << QStringLiteral("Nettorendite (") + euro(r.yearlyRentCents) + Minus +
                   euro(r.costsYearlyCents) + QStringLiteral(") / ") +
                   euro(*r.totalInvestmentCents) + QStringLiteral(" = ") +
                   GermanText::hundredths(*r.netYieldBasisPoints) + QStringLiteral(" %");
    if (r.cashFlowCents)
        out << QStringLiteral("Cashflow ") + euro(r.monthlyRentCents) + Minus +
                   euro(r.costsMonthlyCents) + Minus + euro(r.monthlyRateCents) +
                   QStringLiteral(" = ") + euro(*r.cashFlowCents) +
                   QStringLiteral(" pro Monat vor Steuern");
    // Repayment counts as return here, since it builds equity. cashFlowCents and sideCostsCents
    // are dereferenced unchecked, so both must be present with this figure.
    if (r.equityReturnBasisPoints)
        out << QStringLiteral("EK-Rendite (%1 + %2) × 12 / (%3 + %4) = %5 %")
                   .arg(euro(*r.cashFlowCents), euro(r.firstRepaymentCents), euro(r.equityCents),
                        euro(*r.sideCostsCents),
                        GermanText::hundredths(*r.equityReturnBasisPoints));
    // The order of the trailing sections is fixed. Tax and the ten-year return print only with a
    // cash flow after tax, targets only as set, and the gap texts always come last.
    addTax(out, r);
    addTenYears(out, r, a);
    addTargets(out, r, a);
    out << gapTexts(r);
    return out;
}

/*
 * Describes every assumption of the investor's calculation as a CalcAssumptionField and moves its
 * value between CalcAssumptions and stored text. all() builds the fixed field list once. get() and
 * set() switch on the field's Id: they handle the optional targets and choices themselves and
 * reach the required amounts through amount(). storedText() and parseStored() convert between a
 * whole number of the field's unit and a decimal text with a point, in integer arithmetic only, so
 * no value passes through floating point.
 */
#include "settings/CalcAssumptionFields.h"

namespace {

// The switches in get(), set() and amount() go by these values; the order of the fields in all()
// is set there, not here.
enum Id
{
    EquityShare,
    Interest,
    Repayment,
    Notary,
    CommissionFlatOrHouse,
    CommissionOther,
    MaintenanceUnder22,
    MaintenanceFrom22,
    MaintenanceFrom32,
    ManagementFlat,
    ManagementOther,
    RentLoss,
    TargetNetYield,
    TargetCashFlow,
    TargetPriceFactor,
    BuildingShare,
    IncomeTax,
    RentIncrease,
    CostIncrease,
    ValueIncrease,
    KreisLevelMarkup,
    HausgeldShare,
    TargetCashFlowAfterTax,
};

// Points at the whole-number member of a required assumption; nullptr for the optional ones, which
// get() and set() handle before they fall back here, so every field of all() reaches a member.
qint64 *amount(CalcAssumptions &a, int id)
{
    switch (id) {
    case EquityShare:
        return &a.equityShare.units;
    case Interest:
        return &a.interest.units;
    case Repayment:
        return &a.repayment.units;
    case Notary:
        return &a.notary.units;
    case CommissionFlatOrHouse:
        return &a.commissionFlatOrHouse.units;
    case CommissionOther:
        return &a.commissionOther.units;
    case MaintenanceUnder22:
        return &a.maintenanceUnder22Cents;
    case MaintenanceFrom22:
        return &a.maintenanceFrom22Cents;
    case MaintenanceFrom32:
        return &a.maintenanceFrom32Cents;
    case ManagementFlat:
        return &a.managementFlatCents;
    case ManagementOther:
        return &a.managementOtherCents;
    case RentLoss:
        return &a.rentLoss.units;
    case BuildingShare:
        return &a.buildingShare.units;
    case IncomeTax:
        return &a.incomeTax.units;
    case RentIncrease:
        return &a.rentIncrease.units;
    case CostIncrease:
        return &a.costIncrease.units;
    case ValueIncrease:
        return &a.valueIncrease.units;
    default:
        return nullptr;
    }
}

// 10 to the power decimals: 1000 for a rate, 100 for cents and hundredths.
qint64 power10(int decimals)
{
    qint64 p = 1;
    while (decimals-- > 0)
        p *= 10;
    return p;
}

} // namespace

const std::vector<CalcAssumptionField> &CalcAssumptionField::all()
{
    using U = Unit;
    // Units per whole per cent and per euro: 3.5 % is 3500, 12.50 euro is 1250.
    constexpr qint64 Percent = 1000;
    constexpr qint64 Euro = 100;
    // Built on the first call and kept for the run; the store and the dialog walk the fields in
    // this order. The cash-flow targets may be negative, the price factor goes up to 1000 (100000
    // hundredths), and the two choices call their absent value aus while the targets keep kein
    // Ziel.
    static const std::vector<CalcAssumptionField> fields{
        {EquityShare, "Kalkulation_Eigenkapital", "Eigenkapital (Anteil am Kaufpreis)", U::Percent,
         false, 0, 100 * Percent},
        {Interest, "Kalkulation_Zins", "Zins pro Jahr", U::Percent, false, 0, 30 * Percent},
        {Repayment, "Kalkulation_Tilgung", "Anfängliche Tilgung pro Jahr", U::Percent, false, 0,
         30 * Percent},
        {Notary, "Kalkulation_Notar", "Notar und Grundbuch (Anteil am Kaufpreis)", U::Percent,
         false, 0, 20 * Percent},
        {CommissionFlatOrHouse, "Kalkulation_MaklerWohnung",
         "Maklerprovision Wohnung und Einfamilienhaus", U::Percent, false, 0, 20 * Percent},
        {CommissionOther, "Kalkulation_MaklerSonstige", "Maklerprovision andere Objekte",
         U::Percent, false, 0, 20 * Percent},
        {MaintenanceUnder22, "Kalkulation_InstandhaltungUnter22",
         "Instandhaltung pro m² und Jahr, unter 22 Jahre", U::Euro, false, 0, 1000 * Euro},
        {MaintenanceFrom22, "Kalkulation_InstandhaltungAb22",
         "Instandhaltung pro m² und Jahr, ab 22 Jahren", U::Euro, false, 0, 1000 * Euro},
        {MaintenanceFrom32, "Kalkulation_InstandhaltungAb32",
         "Instandhaltung pro m² und Jahr, ab 32 Jahren", U::Euro, false, 0, 1000 * Euro},
        {ManagementFlat, "Kalkulation_VerwaltungWohnung", "Verwaltung pro Wohnung und Jahr",
         U::Euro, false, 0, 100000 * Euro},
        {ManagementOther, "Kalkulation_VerwaltungSonstige",
         "Verwaltung pro Einheit und Jahr, andere Objekte", U::Euro, false, 0, 100000 * Euro},
        {RentLoss, "Kalkulation_Mietausfall", "Mietausfall (Anteil an der Kaltmiete)", U::Percent,
         false, 0, 100 * Percent},
        {BuildingShare, "Kalkulation_Gebaeudeanteil",
         "Gebäudeanteil (AfA auf Kaufpreis und Nebenkosten)", U::Percent, false, 0, 100 * Percent},
        {IncomeTax, "Kalkulation_Grenzsteuersatz", "Persönlicher Grenzsteuersatz", U::Percent,
         false, 0, 100 * Percent},
        {RentIncrease, "Kalkulation_Mietsteigerung", "Mietsteigerung pro Jahr", U::Percent, false,
         0, 20 * Percent},
        {CostIncrease, "Kalkulation_Kostensteigerung", "Kostensteigerung pro Jahr", U::Percent,
         false, 0, 20 * Percent},
        {ValueIncrease, "Kalkulation_Wertsteigerung", "Wertsteigerung pro Jahr", U::Percent, false,
         0, 20 * Percent},
        {KreisLevelMarkup, "Kalkulation_MietniveauAufschlag",
         "Mietniveau statt Soll-Miete, Aufschlag Neuvermietung", U::Percent, true, 0, 100 * Percent,
         QStringLiteral("aus")},
        {HausgeldShare, "Kalkulation_HausgeldAnteil",
         "Hausgeld statt Schätzung (Wohnung), nicht umlegbarer Anteil", U::Percent, true, 0,
         100 * Percent, QStringLiteral("aus")},
        {TargetNetYield, "Kalkulation_ZielNettorendite", "Ziel: Nettorendite mindestens",
         U::Percent, true, 0, 100 * Percent},
        {TargetCashFlow, "Kalkulation_ZielCashflow", "Ziel: Cashflow pro Monat mindestens", U::Euro,
         true, -1000000 * Euro, 1000000 * Euro},
        {TargetCashFlowAfterTax, "Kalkulation_ZielCashflowNachSteuer",
         "Ziel: Cashflow n. St. pro Monat mindestens", U::Euro, true, -1000000 * Euro,
         1000000 * Euro},
        {TargetPriceFactor, "Kalkulation_ZielFaktor", "Ziel: Faktor höchstens", U::Factor, true, 0,
         1000 * 100},
    };
    return fields;
}

std::optional<qint64> CalcAssumptionField::get(const CalcAssumptions &a) const
{
    switch (id) {
    case TargetNetYield:
        return a.targetNetYield ? std::optional<qint64>(a.targetNetYield->units) : std::nullopt;
    case TargetCashFlow:
        return a.targetCashFlowCents;
    case TargetPriceFactor:
        return a.targetPriceFactorHundredths;
    case KreisLevelMarkup:
        return a.kreisLevelMarkup ? std::optional<qint64>(a.kreisLevelMarkup->units) : std::nullopt;
    case HausgeldShare:
        return a.hausgeldShare ? std::optional<qint64>(a.hausgeldShare->units) : std::nullopt;
    case TargetCashFlowAfterTax:
        return a.targetCashFlowAfterTaxCents;
    default:
        // The const_cast only lets the shared mapping serve a read; nothing is written through it.
        return *amount(const_cast<CalcAssumptions &>(a), id);
    }
}

void CalcAssumptionField::set(CalcAssumptions &a, std::optional<qint64> value) const
{
    switch (id) {
    case TargetNetYield:
        a.targetNetYield = value ? std::optional<Rate>(Rate{*value}) : std::nullopt;
        break;
    case TargetCashFlow:
        a.targetCashFlowCents = value;
        break;
    case TargetPriceFactor:
        a.targetPriceFactorHundredths = value;
        break;
    case KreisLevelMarkup:
        a.kreisLevelMarkup = value ? std::optional<Rate>(Rate{*value}) : std::nullopt;
        break;
    case HausgeldShare:
        a.hausgeldShare = value ? std::optional<Rate>(Rate{*value}) : std::nullopt;
        break;
    case TargetCashFlowAfterTax:
        a.targetCashFlowAfterTaxCents = value;
        break;
    default:
        // A required assumption has no absent state, so an absent value leaves it as it is.
        if (value)
            *amount(a, id) = *value;
        break;
    }
}

QString CalcAssumptionField::storedText(std::optional<qint64> value) const
{
    if (!value)
        return QString();
    // Splits the magnitude at the unit's scale: 3570 as a rate is 3 and 570, printed 3.57. 5 cents
    // is 0 and 5, padded to 05 and printed 0.05; without the padding it would read 0.5.
    const qint64 scale = power10(decimals());
    const qint64 magnitude = *value < 0 ? -*value : *value;
    QString text = QString::number(magnitude / scale);
    QString fraction = QString::number(magnitude % scale).rightJustified(decimals(), '0');
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    // The sign goes in front of the whole text, so -20000 cents prints -200 and -5 cents prints
    // -0.05.
    return *value < 0 ? QLatin1Char('-') + text : text;
}

bool CalcAssumptionField::parseStored(const QString &stored, std::optional<qint64> &parsed) const
{
    const QString text = stored.trimmed();
    if (text.isEmpty()) {
        parsed.reset();
        // An empty text is a valid absent value only for an optional field; for a required one it
        // is rejected and the caller keeps the current value.
        return optional;
    }
    const bool negative = text.startsWith(QLatin1Char('-'));
    qint64 units = 0;
    int places = -1; // -1: before the point
    for (const QChar c : QStringView(text).mid(negative ? 1 : 0)) {
        // Only the first point is taken; a second point, a comma, a plus or any sign after the
        // leading minus rejects the text.
        if (c == QLatin1Char('.') && places < 0) {
            places = 0;
        } else if (c.isDigit() && c.unicode() < 128 && places < decimals() &&
                   units < qint64(1) << 50) {
            units = units * 10 + (c.unicode() - '0');
            if (places >= 0)
                ++places;
        } else {
            return false;
        }
    }
    // A lone minus is no number, and neither is a point with no digit after it, as in "3." or ".".
    if (text.size() == (negative ? 1 : 0) || places == 0)
        return false;
    // Fills in the missing decimals: "3.57" as a rate is 357 with two places, times 10, so 3570;
    // "200" in euros has no point and becomes 20000 cents. The range is left to the caller.
    units *= power10(decimals() - qMax(places, 0));
    parsed = negative ? -units : units;
    return true;
}

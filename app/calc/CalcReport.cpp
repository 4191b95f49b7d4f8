/*
 * Turns one listing's calculation result into the German texts of a CalcReport, which both the
 * window and the PDF show. The subject's title, address and link are copied as they are. Each key
 * figure is formatted through CalcFigures from one Source built from listing, result, assumptions
 * and context. Each assumption field is written as "caption: text", with its unit choosing the
 * format. The yearly rows from Calculation::years and the sightings of the price history become
 * rows of strings, with Missing standing in wherever a value is absent.
 */
#include "app/calc/CalcReport.h"

#include "calc/CalcFigures.h"
#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/GermanText.h"
#include "settings/CalcAssumptionFields.h"

#include <cmath>

namespace {

// The one text put in place of an absent value, in the yearly rows and the price rows alike.
const QString Missing = QStringLiteral("–");

// Formats an optional amount of cents, or gives Missing when it holds nothing.
QString euroOr(const std::optional<qint64> &cents)
{
    return cents ? GermanText::euro(*cents) : Missing;
}

// An empty value shows the field's own offText. Otherwise the unit picks the format: Percent and
// Euro return from the switch, and Factor breaks out of it and is written as hundredths.
QString assumptionText(const CalcAssumptionField &field, const std::optional<qint64> &value)
{
    if (!value)
        return field.offText;
    switch (field.unit) {
    case CalcAssumptionField::Unit::Percent:
        return GermanText::percent(Rate{*value});
    case CalcAssumptionField::Unit::Euro:
        return GermanText::euro(*value);
    case CalcAssumptionField::Unit::Factor:
        break;
    }
    return GermanText::hundredths(*value);
}

} // namespace

CalcReport CalcReport::make(const CalcSubject &subject, const CalcResult &r,
                            const CalcAssumptions &assumptions, const CalcContext &context,
                            const QList<PricePoint> &prices)
{
    CalcReport report;
    report.title = subject.title;
    report.address = subject.address;
    report.link = subject.link;

    // One Source serves every key figure, so all of them read the same listing, result,
    // assumptions and context.
    const CalcFigures::Source source{subject.listing, r, assumptions, context};
    for (const CalcFigures::Figure *figure : CalcFigures::shownIn(CalcFigures::KeyFigure))
        report.figures.append({figure->caption, CalcFigures::keyText(*figure, source)});

    // A Percent field with a value gives its percent text after the caption; the same field left
    // unset gives its offText instead.
    for (const CalcAssumptionField &field : CalcAssumptionField::all())
        report.assumptions << field.caption + QStringLiteral(": ") +
                                  assumptionText(field, field.get(assumptions));
    report.steps = CalcSteps::lines(r, assumptions);

    // Ten captions, in the same order as the ten cells that each yearly row gets below.
    report.yearCaptions = {QStringLiteral("Jahr"),    QStringLiteral("Miete"),
                           QStringLiteral("Kosten"),  QStringLiteral("Zins"),
                           QStringLiteral("Tilgung"), QStringLiteral("AfA"),
                           QStringLiteral("Steuer"),  QStringLiteral("Cashflow"),
                           QStringLiteral("n. St."),  QStringLiteral("Restschuld")};
    // AfA follows the tax effect instead: it is shown only where a tax effect was computed.
    // Interest, repayment and balance are shown in every row.
    for (const CalcYear &year : Calculation::years(r, assumptions)) {
        // Rent, costs and AfA mean something only where the cash flow does.
        const bool net = year.cashFlowCents.has_value();
        report.years << QStringList{QString::number(year.year),
                                    net ? GermanText::euro(year.rentCents) : Missing,
                                    net ? GermanText::euro(year.costsCents) : Missing,
                                    GermanText::euro(year.interestCents),
                                    GermanText::euro(year.repaymentCents),
                                    year.taxEffectCents ? GermanText::euro(year.afaCents) : Missing,
                                    euroOr(year.taxEffectCents),
                                    euroOr(year.cashFlowCents),
                                    euroOr(year.cashFlowAfterTaxCents),
                                    GermanText::euro(year.balanceCents)};
    }

    // The date is the sighting's local calendar day. A NaN price shows Missing. A finite price is
    // cut to whole euro and multiplied by 100 to give cents, so 249000.0 becomes 24900000 cents.
    for (const PricePoint &point : prices)
        report.prices << QStringList{
            point.seen.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")),
            std::isfinite(point.priceEuro) ? GermanText::euro(qint64(point.priceEuro) * 100)
                                           : Missing};
    return report;
}

#include "app/calc/CalcReport.h"

#include "calc/CalcFigures.h"
#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/GermanText.h"
#include "settings/CalcAssumptionFields.h"

#include <cmath>

namespace {

const QString Missing = QStringLiteral("–");

QString euroOr(const std::optional<qint64> &cents)
{
    return cents ? GermanText::euro(*cents) : Missing;
}

QString assumptionText(const CalcAssumptionField &field, const std::optional<qint64> &value)
{
    if (!value)
        return QStringLiteral("kein Ziel");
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

    const CalcFigures::Source source{subject.listing, r, assumptions, context};
    for (const CalcFigures::Figure *figure : CalcFigures::shownIn(CalcFigures::KeyFigure))
        report.figures.append({figure->caption, CalcFigures::keyText(*figure, source)});

    for (const CalcAssumptionField &field : CalcAssumptionField::all())
        report.assumptions << field.caption + QStringLiteral(": ") +
                                  assumptionText(field, field.get(assumptions));
    report.steps = CalcSteps::lines(r, assumptions);

    report.yearCaptions = {QStringLiteral("Jahr"), QStringLiteral("Restschuld"),
                           QStringLiteral("Zins"), QStringLiteral("Tilgung"),
                           QStringLiteral("Cashflow")};
    for (const CalcYear &year : Calculation::years(r, assumptions))
        report.years << QStringList{QString::number(year.year), GermanText::euro(year.balanceCents),
                                    GermanText::euro(year.interestCents),
                                    GermanText::euro(year.repaymentCents),
                                    euroOr(year.cashFlowCents)};

    for (const PricePoint &point : prices)
        report.prices << QStringList{
            point.seen.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")),
            std::isfinite(point.priceEuro) ? GermanText::euro(qint64(point.priceEuro) * 100)
                                           : Missing};
    return report;
}

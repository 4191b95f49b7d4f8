#include "calc/CalcColumns.h"

#include "calc/CalcSteps.h"
#include "calc/GermanText.h"

namespace {

// The reasons of the result's gaps, one per line.
QString gaps(const CalcResult &r)
{
    return CalcSteps::gapTexts(r).join(QLatin1Char('\n'));
}

CalcColumns::Cell euroCell(const std::optional<qint64> &cents, const CalcResult &r)
{
    if (!cents)
        return {QString(), gaps(r)};
    return {GermanText::euro(*cents), QString()};
}

CalcColumns::Cell hundredthsCell(const std::optional<qint64> &value, const CalcResult &r,
                                 const QString &unit)
{
    if (!value)
        return {QString(), gaps(r)};
    return {GermanText::hundredths(*value) + unit, QString()};
}

CalcColumns::Cell targetCell(const CalcResult &r)
{
    const TargetPrice &target = r.targetPrice;
    switch (target.status) {
    case TargetPrice::Status::Price:
        return {GermanText::euro(target.euro * 100), QString()};
    case TargetPrice::Status::NotSet:
        return {QString(), QStringLiteral("Kein Ziel gesetzt")};
    case TargetPrice::Status::NoFigures:
        return {QString(), gaps(r)};
    case TargetPrice::Status::Unreachable:
    case TargetPrice::Status::NoLimit:
        break;
    }
    return {QString(), QStringLiteral("Ziele ") + CalcSteps::targetText(target)};
}

} // namespace

QStringList CalcColumns::captions()
{
    return {QStringLiteral("Land"),
            QStringLiteral("Kaufnebenkosten"),
            QStringLiteral("Gesamtinvestition"),
            QStringLiteral("Faktor"),
            QStringLiteral("Nettorendite"),
            QStringLiteral("Cashflow/Monat"),
            QStringLiteral("EK-Rendite"),
            QStringLiteral("Zielpreis")};
}

QList<CalcColumns::Cell> CalcColumns::cells(const CalcResult &r)
{
    const QString percent = QStringLiteral(" %");
    return {
        {Laender::name(r.land), r.has(CalcGap::NoPrice) ? gaps(r) : CalcSteps::landLine(r)},
        euroCell(r.sideCostsCents, r),
        euroCell(r.totalInvestmentCents, r),
        hundredthsCell(r.priceFactorHundredths, r, QString()),
        hundredthsCell(r.netYieldBasisPoints, r, percent),
        euroCell(r.cashFlowCents, r),
        hundredthsCell(r.equityReturnBasisPoints, r, percent),
        targetCell(r),
    };
}

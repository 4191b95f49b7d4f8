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
        return {QString(), gaps(r), std::nullopt};
    return {GermanText::euro(*cents), QString(), cents};
}

CalcColumns::Cell hundredthsCell(const std::optional<qint64> &value, const CalcResult &r,
                                 const QString &unit)
{
    if (!value)
        return {QString(), gaps(r), std::nullopt};
    return {GermanText::hundredths(*value) + unit, QString(), value};
}

CalcColumns::Cell targetCell(const CalcResult &r)
{
    const TargetPrice &target = r.targetPrice;
    switch (target.status) {
    case TargetPrice::Status::Price:
        return {GermanText::euro(target.euro * 100), QString(), target.euro * 100};
    case TargetPrice::Status::NotSet:
        return {QString(), QStringLiteral("Kein Ziel gesetzt"), std::nullopt};
    case TargetPrice::Status::NoFigures:
        return {QString(), gaps(r), std::nullopt};
    case TargetPrice::Status::Unreachable:
    case TargetPrice::Status::NoLimit:
        break;
    }
    return {QString(), QStringLiteral("Ziele ") + CalcSteps::targetText(target), std::nullopt};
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
        {Laender::name(r.land), r.has(CalcGap::NoPrice) ? gaps(r) : CalcSteps::landLine(r),
         std::nullopt},
        euroCell(r.sideCostsCents, r),
        euroCell(r.totalInvestmentCents, r),
        hundredthsCell(r.priceFactorHundredths, r, QString()),
        hundredthsCell(r.netYieldBasisPoints, r, percent),
        euroCell(r.cashFlowCents, r),
        hundredthsCell(r.equityReturnBasisPoints, r, percent),
        targetCell(r),
    };
}

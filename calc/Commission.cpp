#include "calc/Commission.h"

#include "calc/Cents.h"

std::optional<qint64> Commission::centsOf(qint64 purchaseCents, qint64 monthlyRentCents) const
{
    // With VAT the product grows by 119/100 before the one rounding.
    const qint64 vatOn = grossPercent();
    switch (kind) {
    case Kind::Unknown:
        break;
    case Kind::None:
        return 0;
    case Kind::Rate:
        // purchase ≤ 10^12 ct, rate below 20 % (20.000 units): the product stays below 2^63.
        return Cents::divided(purchaseCents * rate.units * vatOn, ::Rate::Whole * 100);
    case Kind::Amount:
        return Cents::divided(cents * vatOn, 100);
    case Kind::MonthlyRents:
        if (monthlyRentCents <= 0)
            break;
        return Cents::divided(monthlyRentCents * monthsHundredths * vatOn, 100 * 100);
    }
    return std::nullopt;
}

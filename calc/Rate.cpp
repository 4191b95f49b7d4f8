/*
 * Parses a per-cent figure written with a point or a comma into whole thousandths of a per cent,
 * exactly and without floating point.
 */
#include "calc/Rate.h"

std::optional<Rate> Rate::fromDecimalText(QStringView text)
{
    text = text.trimmed();
    qint64 units = 0;
    int decimals = -1; // -1: before the separator
    for (const QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // A fourth decimal is refused, and so is any digit once units exceeds Whole × 1000,
            // which keeps the arithmetic far inside qint64.
            if (decimals >= 3 || units > Whole * 1000)
                return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
            if (decimals >= 0)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (text.isEmpty() || decimals == 0)
        return std::nullopt;
    // Scales to three decimals: "6.5" gives units 65 and decimals 1, so two more factors of ten
    // make 6500; "7" (decimals −1) takes three and gives 7000.
    for (int d = qMax(decimals, 0); d < 3; ++d)
        units *= 10;
    return Rate{units};
}

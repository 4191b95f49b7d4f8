#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// A rate as an exact decimal: whole thousandths of a per cent, so 3,57 % is 3570 and 100 % is
// Rate::Whole. Rates are never held in floating point, so sums of rates stay exact.
struct Rate
{
    static constexpr qint64 Whole = 100000;

    qint64 units = 0;

    // For constants written in code: rounded to the nearest thousandth of a per cent.
    static constexpr Rate percent(double value)
    {
        return Rate{qint64(value * 1000.0 + (value < 0 ? -0.5 : 0.5))};
    }
    // A per-cent figure as text, "6.5" or "3,57", at most three decimals; nothing else.
    static std::optional<Rate> fromDecimalText(QStringView text);

    friend constexpr Rate operator+(Rate a, Rate b) { return Rate{a.units + b.units}; }
    friend constexpr bool operator==(Rate a, Rate b) { return a.units == b.units; }
    friend constexpr bool operator!=(Rate a, Rate b) { return a.units != b.units; }
};

/*
 * Formats fixed-point integers as German text. Each formatter hands its value, divisor and number
 * of decimals to decimal(), which splits off the sign, groups the whole part and zero-pads the
 * fraction.
 */
#include "calc/GermanText.h"

namespace {

// value / divisor with decimals digits after the comma, trailing zeros cut when trim is set.
QString decimal(qint64 value, qint64 divisor, int decimals, bool trim)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the most negative qint64.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    QString text = GermanText::grouped(qint64(magnitude / quint64(divisor)));
    // Padding keeps leading zeros, so 5 hundredths give "05", not "5".
    QString fraction =
        QString::number(magnitude % quint64(divisor)).rightJustified(decimals, QLatin1Char('0'));
    if (trim) {
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

QString GermanText::grouped(qint64 value)
{
    QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    // Points go in from the right every three digits: "1234567" gets them at 4, then at 1, giving
    // "1.234.567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString GermanText::euro(qint64 cents)
{
    // Only whole euros drop their "00". Any other amount keeps both decimals, so 933,30 is not cut
    // to 933,3.
    return decimal(cents, 100, 2, cents % 100 == 0) + QStringLiteral(" €");
}

QString GermanText::percent(Rate rate)
{
    return decimal(rate.units, 1000, 3, true) + QStringLiteral(" %");
}

QString GermanText::hundredths(qint64 value)
{
    return decimal(value, 100, 2, false);
}

QString GermanText::area(qint64 centiSqm)
{
    return decimal(centiSqm, 100, 2, true) + QStringLiteral(" m²");
}

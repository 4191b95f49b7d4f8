#include "lists/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A finite value's decimal digits after rounding: value = ±0.d1d2d3... × 10^exponent with
// d1 != 0, so exponent is the number of digits before the separator. No digits means zero.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

// The value's decimal expansion to 18 significant digits, correctly rounded from the binary
// value (as the extended-precision formatter sees it), then rounded half away from zero to
// at most maxDigits significant digits and to no digit right of the decimal place
// lastPlace (2 keeps hundredths). Trailing zeros are dropped.
Decimal roundedDecimal(long double value, int maxDigits, int lastPlace)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    Decimal result;
    const char *p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    QByteArray digits;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    if (digits.count('0') == digits.size())
        return result; // zero

    int keep = maxDigits;
    if (lastPlace >= 0 && exponent + lastPlace < keep)
        keep = exponent + lastPlace;
    if (keep < 0)
        return result;
    const bool up = keep < digits.size() && digits.at(keep) >= '5';
    digits.truncate(keep);
    result.exponent = exponent;
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            digits[i] = static_cast<char>(digits.at(i) + 1);
        } else {
            digits.prepend('1');
            ++result.exponent;
        }
    }
    while (!digits.isEmpty() && digits.endsWith('0'))
        digits.chop(1);
    result.digits = digits;
    return result;
}

QString nonFinite(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString NumberText::integer(qint64 value)
{
    return QString::number(value);
}

QString NumberText::fixed(long double value, QChar decimalSeparator)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const Decimal d = roundedDecimal(value, 15, 2);
    if (d.digits.isEmpty())
        return QLatin1String("0") + decimalSeparator + QLatin1String("00");

    // The digits scaled to hundredths: exponent + 2 digits in all.
    QByteArray hundredths = d.digits;
    const int length = d.exponent + 2;
    if (hundredths.size() < length)
        hundredths.append(QByteArray(length - hundredths.size(), '0'));
    if (hundredths.size() < 3)
        hundredths.prepend(QByteArray(3 - hundredths.size(), '0'));
    QString text;
    if (d.negative)
        text += QLatin1Char('-');
    text += QLatin1String(hundredths.left(hundredths.size() - 2));
    text += decimalSeparator;
    text += QLatin1String(hundredths.right(2));
    return text;
}

QString NumberText::general(long double value, QChar decimalSeparator, int significantDigits)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const Decimal d = roundedDecimal(value, significantDigits, -1);
    if (d.digits.isEmpty())
        return QStringLiteral("0");

    QString text;
    if (d.negative)
        text += QLatin1Char('-');
    const QString digits = QLatin1String(d.digits);
    // Fixed notation from 0.00001 (exponent -4) up to significantDigits before the separator.
    if (d.exponent > significantDigits || d.exponent < -4) {
        text += digits.at(0);
        if (digits.size() > 1)
            text += decimalSeparator + digits.mid(1);
        text += QLatin1Char('E') + QString::number(d.exponent - 1);
    } else if (d.exponent <= 0) {
        text +=
            QLatin1Char('0') + decimalSeparator + QString(-d.exponent, QLatin1Char('0')) + digits;
    } else if (digits.size() <= d.exponent) {
        text += digits + QString(d.exponent - digits.size(), QLatin1Char('0'));
    } else {
        text += digits.left(d.exponent) + decimalSeparator + digits.mid(d.exponent);
    }
    return text;
}

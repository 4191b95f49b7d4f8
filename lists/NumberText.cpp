/*
 * Formats and parses the program's numbers without relying on the locale. Writing goes through
 * roundedDecimal, which takes an 18-digit decimal expansion from snprintf and rounds it half away
 * from zero to a digit count or a decimal place. fixed() and general() lay those digits out, and
 * fixedValue() and generalValue() turn the same digits back into a number through valueOf, so a
 * shown figure and its value agree. Reading rewrites the text as ASCII with a point for
 * from_chars. stored() and fromStored() pair general() at 18 digits with toFloat(), with a point
 * in the saved text.
 */
#include "lists/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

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
    // "%.17Le" writes one digit, a point and 17 more, which gives 18 significant digits; 1234.5,
    // for example, becomes "1.23450000000000000e+03".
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
    // The snprintf exponent is for the d1.d2... form, so one is added for 0.d1d2...; for example,
    // 1.2345e+03 gives exponent 4.
    const int exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    if (digits.count('0') == digits.size())
        return result; // zero

    // keep is how many leading digits survive. With lastPlace 2, 0.005 (0.5×10^-2) keeps 0 digits
    // and rounds up to 0.01, while anything below 0.001 gives keep < 0 and is zero at once.
    int keep = maxDigits;
    if (lastPlace >= 0 && exponent + lastPlace < keep)
        keep = exponent + lastPlace;
    if (keep < 0)
        return result;
    // Only the first dropped digit is looked at. Because the sign is held apart, a 5 there rounds
    // the magnitude up, that is, away from zero.
    const bool up = keep < digits.size() && digits.at(keep) >= '5';
    digits.truncate(keep);
    result.exponent = exponent;
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        // A carry runs over trailing nines. 9.996 to two places keeps "999", the carry turns that
        // into "000", and the prepended 1 with exponent 2 stands for 10.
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

// The number the rounded digits stand for, correctly rounded to long double.
long double valueOf(const Decimal &d)
{
    if (d.digits.isEmpty())
        return 0;
    const std::string text = "0." + d.digits.toStdString() + "e" + std::to_string(d.exponent);
    long double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return d.negative ? -result : result;
}

bool isBlank(QChar c)
{
    // Only the space counts as a blank; a tab or other whitespace makes toFloat fail.
    return c == QLatin1Char(' ');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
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
    // Decimal keeps negative set but has no digits here, and returning early is what drops the
    // sign.
    if (d.digits.isEmpty())
        return QLatin1String("0") + decimalSeparator + QLatin1String("00");

    // The digits scaled to hundredths: exponent + 2 digits in all.
    QByteArray hundredths = d.digits;
    // For 12.3 (digits "123", exponent 2) the length is 4; padding gives "1230", written as "12",
    // separator, "30". For 0.05 (digits "5", exponent -1) the length is 1, and padding the front
    // to "005" writes "0,05".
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
        // The exponent is shifted back to the d1.d2... form: 1.5×10^-6 has exponent -5 and is
        // written "1,5E-6".
        text += QLatin1Char('E') + QString::number(d.exponent - 1);
    } else if (d.exponent <= 0) {
        // 0.00012 has exponent -3, so it gets three zeros after the separator and then the digits:
        // "0,00012".
        text +=
            QLatin1Char('0') + decimalSeparator + QString(-d.exponent, QLatin1Char('0')) + digits;
    } else if (digits.size() <= d.exponent) {
        // For whole numbers, 1990 has digits "199" and exponent 4, so one zero is appended.
        text += digits + QString(d.exponent - digits.size(), QLatin1Char('0'));
    } else {
        text += digits.left(d.exponent) + decimalSeparator + digits.mid(d.exponent);
    }
    return text;
}

long double NumberText::fixedValue(long double value)
{
    return std::isfinite(value) ? valueOf(roundedDecimal(value, 15, 2)) : value;
}

long double NumberText::generalValue(long double value, int significantDigits)
{
    return std::isfinite(value) ? valueOf(roundedDecimal(value, significantDigits, -1)) : value;
}

bool NumberText::toFloat(const QString &text, QChar decimalSeparator, long double &value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    const QString body = text.mid(begin, end - begin);

    const QString upper = body.toUpper();
    if (upper == QLatin1String("INF") || upper == QLatin1String("+INF")) {
        value = std::numeric_limits<long double>::infinity();
        return true;
    }
    if (upper == QLatin1String("-INF")) {
        value = -std::numeric_limits<long double>::infinity();
        return true;
    }
    if (upper == QLatin1String("NAN")) {
        value = std::numeric_limits<long double>::quiet_NaN();
        return true;
    }

    // Validate and rewrite as plain ASCII with a point, which from_chars reads whatever
    // the C locale says.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(body.size()));
    qsizetype i = 0;
    bool negative = false;
    if (i < body.size() && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
        negative = body.at(i) == QLatin1Char('-');
        ++i;
    }
    int mantissaDigits = 0;
    int integerDigits = 0;   // significant digits before the separator
    int leadingFraction = 0; // zeros after the separator before the first significant digit
    bool separatorSeen = false;
    bool significantSeen = false;
    // Only digits and a single separator are copied. Anything else, such as a second separator, a
    // thousands separator or "E", ends the mantissa and goes to the checks below.
    for (; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (isDigit(c)) {
            ++mantissaDigits;
            if (c != QLatin1Char('0'))
                significantSeen = true;
            if (!separatorSeen && significantSeen)
                ++integerDigits;
            if (separatorSeen && !significantSeen)
                ++leadingFraction;
            ascii.push_back(static_cast<char>(c.unicode()));
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            ascii.push_back('.');
        } else {
            break;
        }
    }
    // A lone sign or a lone separator has no digits and is rejected.
    if (mantissaDigits == 0)
        return false;
    long exponent = 0;
    if (i < body.size() && (body.at(i) == QLatin1Char('E') || body.at(i) == QLatin1Char('e'))) {
        ascii.push_back('e');
        ++i;
        bool exponentNegative = false;
        if (i < body.size() && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
            exponentNegative = body.at(i) == QLatin1Char('-');
            if (exponentNegative)
                ascii.push_back('-');
            ++i;
        }
        int exponentDigits = 0;
        for (; i < body.size() && isDigit(body.at(i)); ++i) {
            ++exponentDigits;
            ascii.push_back(static_cast<char>(body.at(i).unicode()));
            // The magnitude is tracked only for the out-of-range case. It stops growing past
            // 100000, far beyond any long double exponent, so it cannot overflow while the digits
            // still go into ascii.
            if (exponent < 100000)
                exponent = exponent * 10 + body.at(i).digitValue();
        }
        if (exponentDigits == 0)
            return false;
        if (exponentNegative)
            exponent = -exponent;
    }
    // Anything left over, such as "12abc", fails the read.
    if (i != body.size())
        return false;

    long double result = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the format's range: too large is infinite, too small is zero.
        const long magnitude = exponent + (integerDigits > 0 ? integerDigits : -leadingFraction);
        result = magnitude > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

QString NumberText::stored(long double value, QChar decimalSeparator)
{
    // Significant digits of the extended-precision values the settings edits hold.
    QString text = general(value, decimalSeparator, 18);
    // Replacing the separator afterwards makes the saved text the same under every locale; "3,5",
    // for example, is saved as "3.5".
    text.replace(decimalSeparator, QLatin1Char('.'));
    return text;
}

std::optional<long double> NumberText::fromStored(const QString &text, QChar decimalSeparator)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), decimalSeparator);
    long double value = 0;
    if (!toFloat(t, decimalSeparator, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint32 NumberText::truncated(long double value)
{
    // Also false for an undefined value.
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        return 0;
    // Inside those bounds the cast truncates toward zero, so -2147483648.9 gives the minimum and
    // 2147483647.9 gives the maximum.
    return static_cast<qint32>(value);
}

qint64 NumberText::truncated64(long double value)
{
    // Also false for an undefined value.
    if (!(value > -9223372036854775808.0L - 1.0L && value < 9223372036854775808.0L))
        return 0;
    return static_cast<qint64>(value);
}

// The page value readers on arbitrary element text, against a plain reading of their rules:
// whole numbers from all ASCII digits, decimals from the digits and one decimal comma, the
// commission as a percentage below 20 or an amount from 20 on.
//
// Input: byte 0 picks the decimal separator (bits 0-1: ',' '.' ',' U+066B); bytes 1-4 the
// purchase price, bytes 5-8 the garage price (32-bit, little-endian); the rest is the text
// (see fuzz::text).

#include "browser/ElementReaders.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

qint32 expectedInt(const QString &text)
{
    qint64 value = 0;
    bool digit = false;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            continue;
        digit = true;
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<qint32>::max())
            return 0;
    }
    return digit ? qint32(value) : 0;
}

// The kept digits and commas read as a decimal number; false where the reader gives 0.0.
bool expectedFloat(const QString &text, QChar separator, long double &value)
{
    std::string kept;
    int commas = 0;
    bool digit = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            kept += char(c.unicode());
            digit = true;
        } else if (c == QLatin1Char(',')) {
            kept += '.';
            ++commas;
        }
    }
    if (!digit || commas > 1 || (commas == 1 && separator != QLatin1Char(',')))
        return false;
    value = std::strtold(kept.c_str(), nullptr);
    return true;
}

QByteArray describe(const QString &text, QChar separator)
{
    return "text \"" + fuzz::printable(text) + "\", separator " +
           fuzz::printable(QString(separator));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input input(data, size);
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char('.'), QLatin1Char(','),
                                       QChar(0x066B)};
    const QChar separator = separators[input.byte() & 3];
    const qint32 preis = input.bits<qint32>();
    const qint32 garage = input.bits<qint32>();
    const QString text = fuzz::text(input.rest());

    // Whole number: never negative, exactly the digits' value or 0 beyond 2147483647.
    const qint32 whole = ElementReaders::intFromText(text);
    FUZZ_CHECK(whole >= 0, describe(text, separator));
    FUZZ_CHECK(whole == expectedInt(text),
               describe(text, separator) + ": " + QByteArray::number(whole));

    // Decimal: never negative or undefined; the correctly rounded value of the kept text, which
    // is infinite only when that text lies beyond the double range.
    const double decimal = ElementReaders::floatFromText(text, separator);
    FUZZ_CHECK(!std::isnan(decimal) && decimal >= 0.0, describe(text, separator));
    long double reference = 0;
    if (expectedFloat(text, separator, reference)) {
        FUZZ_CHECK(decimal == double(reference),
                   describe(text, separator) + ": " + QByteArray::number(decimal, 'g', 17) +
                       " instead of " + QByteArray::number(double(reference), 'g', 17));
        FUZZ_CHECK(std::isfinite(decimal) || reference > (long double)DBL_MAX,
                   describe(text, separator));
    } else {
        FUZZ_CHECK(decimal == 0.0, describe(text, separator));
    }

    // Commission: no undefined behaviour (the sanitizers watch the conversions), an amount of
    // 20 or more taken as it is, a percentage never beyond 20 % of the price sum (formed in 64 bits) and of its sign.
    const qint32 provision = ElementReaders::provisionFromText(text, preis, garage, separator);
    const qint64 sum = qint64(preis) + qint64(garage);
    const QByteArray detail = describe(text, separator) + ", prices " + QByteArray::number(preis) +
                              " and " + QByteArray::number(garage) + ": " +
                              QByteArray::number(provision);
    if (decimal >= 20.0) {
        const qint32 expected = decimal < 2147483648.0 ? qint32(decimal) : 0;
        FUZZ_CHECK(provision == expected, detail);
    } else {
        // The sum in 64 bits: also a sum beyond 32 bits gives its commission.
        FUZZ_CHECK(std::llabs(provision) <= std::llabs(sum) / 5 + 1, detail);
        FUZZ_CHECK(provision == 0 || (provision > 0) == (sum > 0), detail);
    }
    return 0;
}

// The page value readers on arbitrary element text, checked by properties that a second
// reading of their rules would not give: bounds, how a reading changes when a digit or a
// character that is not kept is appended, how the three readers agree with one another, and
// what each decimal separator does.
//
// Input: byte 0 bits 0-1 pick the decimal separator (',' '.' ',' U+066B), bits 2-5 the digit
// appended (taken modulo 10), bits 6-7 the character appended that no reader keeps ('.',
// a space, ARABIC-INDIC DIGIT THREE, FULLWIDTH DIGIT ONE); bytes 1-4 the purchase price,
// bytes 5-8 the garage price (32-bit, little-endian); the rest is the text (see fuzz::text).

#include "browser/ElementReaders.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QList>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();
// Room for the rounding of a result to double precision.
constexpr long double kRounding = 1.0L / (1LL << 50);

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

struct Shape
{
    bool digit = false;        // an ASCII digit anywhere
    bool nonZeroDigit = false; // an ASCII digit other than 0 anywhere
    int commas = 0;
    int significant = 0; // digits before the first comma, leading zeros not counted
    int decimals = 0;    // digits after the first comma
    // Where the text writes its decimals with a point: the index of that point, else -1. It
    // is the one point with an ASCII digit on either side, in a text without a comma, and
    // the digits right after it are one or two (a third would make it digit grouping).
    qsizetype decimalPoint = -1;
};

Shape shapeOf(const QString &text)
{
    Shape shape;
    for (const QChar c : text) {
        if (c == QLatin1Char(',')) {
            ++shape.commas;
        } else if (isAsciiDigit(c)) {
            shape.digit = true;
            shape.nonZeroDigit = shape.nonZeroDigit || c != QLatin1Char('0');
            if (shape.commas > 0)
                ++shape.decimals;
            else if (shape.nonZeroDigit)
                ++shape.significant;
        }
    }
    QList<qsizetype> between; // the points with a digit on either side
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('.') && isAsciiDigit(text.at(i - 1)) &&
            isAsciiDigit(text.at(i + 1)))
            between << i;
    }
    if (shape.commas == 0 && between.size() == 1) {
        const qsizetype at = between.first();
        const bool third =
            at + 3 < text.size() && isAsciiDigit(text.at(at + 2)) && isAsciiDigit(text.at(at + 3));
        if (!third)
            shape.decimalPoint = at;
    }
    return shape;
}

QByteArray describe(const QString &text, QChar separator)
{
    return "text \"" + fuzz::printable(text) + "\", separator " +
           fuzz::printable(QString(separator));
}

bool near(long double got, long double value)
{
    return std::fabs(got - value) <= std::fabs(value) * kRounding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace ElementReaders;

    fuzz::Input input(data, size);
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char('.'), QLatin1Char(','),
                                       QChar(0x066B)};
    static const QChar dropped[] = {QLatin1Char('.'), QLatin1Char(' '), QChar(0x0663),
                                    QChar(0xFF11)};
    const unsigned char mode = input.byte();
    const QChar separator = separators[mode & 3];
    const int digit = ((mode >> 2) & 15) % 10;
    const QChar other = dropped[mode >> 6];
    const qint32 preis = input.bits<qint32>();
    const qint32 garage = input.bits<qint32>();
    const QString text = fuzz::text(input.rest());
    const Shape shape = shapeOf(text);
    const bool comma = separator == QLatin1Char(',');
    const auto where = [&] { return describe(text, separator); };

    // Whole number: never negative, 0 without a digit; an appended digit d makes v into
    // 10 v + d while that stays within 32 bits, 0 beyond; a character that is not a digit
    // changes nothing.
    const qint32 whole = intFromText(text);
    const qint32 longer = intFromText(text + QChar(u'0' + digit));
    const bool overflowed = whole == 0 && shape.nonZeroDigit;
    const qint64 grown = 10 * qint64(whole) + digit;
    const auto wholes = [&] {
        return where() + ": " + QByteArray::number(whole) + ", then " + QByteArray::number(longer);
    };
    FUZZ_CHECK(whole >= 0 && longer >= 0, wholes());
    FUZZ_CHECK(shape.digit || whole == 0, wholes());
    if (overflowed || grown > kIntMax)
        FUZZ_CHECK(longer == 0, wholes());
    else
        FUZZ_CHECK(longer == grown, wholes());
    FUZZ_CHECK(intFromText(text + other) == whole && intFromText(other + text) == whole, wholes());

    // Decimal: never negative or undefined, 0.0 without a digit, with a second comma, or with
    // a comma that is not the separator; finite while the digits before the comma are fewer
    // than the double range allows.
    const double decimal = floatFromText(text, separator);
    const auto decimals = [&] { return where() + ": " + QByteArray::number(decimal, 'g', 17); };
    FUZZ_CHECK(!std::isnan(decimal) && decimal >= 0.0, decimals());
    const bool valid = shape.digit && shape.commas <= 1 && (shape.commas == 0 || comma);
    if (!valid)
        FUZZ_CHECK(decimal == 0.0, decimals());
    if (valid && shape.significant <= 308)
        FUZZ_CHECK(std::isfinite(decimal), decimals());
    // A character that is not kept changes nothing, a point at the end included.
    FUZZ_CHECK(floatFromText(text + other, separator) == decimal, decimals());
    // An appended digit never makes a number smaller.
    FUZZ_CHECK(!valid || floatFromText(text + QChar(u'0' + digit), separator) >= decimal,
               decimals());

    if (shape.commas == 0) {
        // Without a comma the separator does not matter.
        for (const QChar s : separators)
            FUZZ_CHECK(floatFromText(text, s) == decimal, decimals());
        if (shape.decimalPoint >= 0) {
            // A decimal point reads as the decimal comma in its place would.
            QString withComma = text;
            withComma[shape.decimalPoint] = QLatin1Char(',');
            FUZZ_CHECK(floatFromText(withComma, QLatin1Char(',')) == decimal, decimals());
        } else {
            // Points group digits: a number within 32 bits is the whole number's value.
            if (whole > 0)
                FUZZ_CHECK(decimal == double(whole), decimals());
            if (overflowed)
                FUZZ_CHECK(decimal >= 2147483648.0, decimals());
        }
    } else if (valid) {
        // With the decimal comma: the digits as one whole number, scaled down by the digits
        // after the comma, and no more than one above the part before the comma.
        // (A point before the comma groups digits, so it goes from that part too.)
        const double before = floatFromText(
            text.left(text.indexOf(QLatin1Char(','))).remove(QLatin1Char('.')), separator);
        FUZZ_CHECK(decimal >= before, decimals());
        FUZZ_CHECK((long double)decimal <= ((long double)before + 1) * (1 + kRounding), decimals());
        if (whole > 0 && shape.decimals <= 300)
            FUZZ_CHECK(near((long double)decimal * std::pow(10.0L, shape.decimals), whole),
                       decimals());
    }

    // Commission: 0 without a digit; from 20 on the amount cut to whole euro (0 beyond
    // 32 bits); below 20 a percentage of the price sum (formed in 64 bits), cut toward zero,
    // so never beyond a fifth of the sum and of the sum's sign.
    const qint32 provision = provisionFromText(text, preis, garage, separator);
    const qint64 sum = qint64(preis) + qint64(garage);
    const auto commission = [&] {
        return decimals() + ", prices " + QByteArray::number(preis) + " and " +
               QByteArray::number(garage) + ": " + QByteArray::number(provision);
    };
    FUZZ_CHECK(shape.digit || provision == 0, commission());
    if (decimal >= 20.0) {
        if (decimal < 2147483648.0)
            FUZZ_CHECK(provision >= 20 && provision <= decimal && provision > decimal - 1,
                       commission());
        else
            FUZZ_CHECK(provision == 0, commission());
    } else {
        const long double share = (long double)sum * decimal / 100;
        const long double size = std::fabs(share);
        FUZZ_CHECK(std::llabs(provision) <= std::llabs(sum) / 5, commission());
        FUZZ_CHECK(provision == 0 || (provision > 0) == (sum > 0), commission());
        FUZZ_CHECK(std::llabs(provision) <= size * (1 + kRounding), commission());
        FUZZ_CHECK(std::llabs(provision) > size * (1 - kRounding) - 1, commission());
    }
    return 0;
}

// The number texts of the result rows on arbitrary 80-bit long double bit patterns (also the
// encodings the x87 unit treats as invalid) and on arbitrary 64-bit integers: no crash, each
// text matches its grammar, and reads back as the value it was made from.
//
// Input: bytes 0-9 the long double, bytes 10-17 the integer, byte 18 bit 0 picks the decimal
// separator (',' or '.').

#include "lists/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The text read back with strtold, the separator taken as a point and E as the exponent.
long double readBack(const QString &text, QChar separator)
{
    QString plain = text;
    plain.replace(separator, QLatin1Char('.'));
    return std::strtold(plain.toLatin1().constData(), nullptr);
}

// The significant digits of a general text: its digits without leading zeros, up to the E.
int significantDigits(const QString &text)
{
    QString mantissa = text.section(QLatin1Char('E'), 0, 0);
    int count = 0;
    bool leading = true;
    for (const QChar c : mantissa) {
        if (!c.isDigit())
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input input(data, size);
    unsigned char raw[16] = {};
    for (int i = 0; i < 10; ++i)
        raw[i] = input.byte();
    long double value;
    static_assert(sizeof value >= 10, "long double is the 80-bit extended format");
    std::memcpy(&value, raw, sizeof value);
    const auto integer = input.bits<qint64>();
    const QChar separator = (input.byte() & 1) ? QLatin1Char('.') : QLatin1Char(',');
    const QString sep = QRegularExpression::escape(QString(separator));

    const QByteArray bitsText = QByteArray(reinterpret_cast<const char *>(raw), 10).toHex();

    const QString integerText = NumberText::integer(integer);
    FUZZ_CHECK(integerText == QString::fromStdString(std::to_string(integer)),
               QByteArray::number(integer) + " gave " + integerText.toUtf8());

    const QString fixed = NumberText::fixed(value, separator);
    const QString general = NumberText::general(value, separator);
    const QByteArray detail = "bits " + bitsText + " gave fixed \"" + fixed.toUtf8() +
                              "\", general \"" + general.toUtf8() + "\"";

    // A pseudo-denormal (exponent field 0 with the explicit integer bit set) is an encoding no
    // arithmetic produces: the processor reads it as 2^-16382 times its mantissa, the formatter
    // as a denormal. Its texts must still match the grammar; their value is not checked.
    const bool pseudoDenormal = (raw[9] & 0x7f) == 0 && raw[8] == 0 && (raw[7] & 0x80) != 0;
    const bool finite = std::isfinite(value);
    if (!finite) {
        const QString expected = std::isnan(value) ? QStringLiteral("NAN")
                                 : value < 0       ? QStringLiteral("-INF")
                                                   : QStringLiteral("INF");
        FUZZ_CHECK(fixed == expected && general == expected, detail);
        return 0;
    }

    // Fixed: an optional minus, whole digits without leading zeros, the separator, two decimals;
    // never "-0,00"; within half a hundredth (and the 15-digit rounding) of the value.
    static const QRegularExpression fixedComma(QStringLiteral("^-?(0|[1-9][0-9]*),[0-9]{2}$"));
    static const QRegularExpression fixedPoint(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]{2}$"));
    FUZZ_CHECK((separator == QLatin1Char(',') ? fixedComma : fixedPoint).match(fixed).hasMatch(),
               detail);
    FUZZ_CHECK(fixed != QLatin1String("-0") + separator + QLatin1String("00"), detail);
    FUZZ_CHECK(!fixed.startsWith(QLatin1Char('-')) || value < 0, detail);
    const long double fixedBack = readBack(fixed, separator);
    FUZZ_CHECK(pseudoDenormal ||
                   std::fabs(fixedBack - value) <= 0.0050001L + std::fabs(value) * 1e-14L,
               detail);

    // General: an optional minus, then zero, a whole number, a decimal fraction without trailing
    // zeros, or one digit with an optional fraction and an exponent; at most 15 significant
    // digits; reads back within the rounding to 15 digits.
    const QRegularExpression generalGrammar(
        QStringLiteral(
            "^(0|-?([1-9][0-9]*|[0-9]+%1[0-9]*[1-9]|[1-9](%1[0-9]*[1-9])?E-?[1-9][0-9]*))$")
            .arg(sep));
    FUZZ_CHECK(generalGrammar.match(general).hasMatch(), detail);
    FUZZ_CHECK(significantDigits(general) <= 15, detail);
    FUZZ_CHECK(!general.startsWith(QLatin1Char('-')) || value < 0, detail);
    const long double generalBack = readBack(general, separator);
    const bool roundedPastRange = std::isinf(generalBack) && std::fabs(value) > 1e4931L;
    FUZZ_CHECK(pseudoDenormal || roundedPastRange ||
                   std::fabs(generalBack - value) <= std::fabs(value) * 1e-14L + LDBL_TRUE_MIN,
               detail);
    return 0;
}

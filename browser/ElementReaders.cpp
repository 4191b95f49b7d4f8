#include "browser/ElementReaders.h"

#include "browser/IHTMLElement.h"
#include "lists/NumberText.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<long double>::is_iec559,
              "the readers rely on IEEE arithmetic: an out-of-range double is infinite");

namespace {

bool isAsciiDigit(QChar unit)
{
    return unit.unicode() >= u'0' && unit.unicode() <= u'9';
}

// The index of the point that a text uses as its decimal separator, or -1. Pages that write
// their figures with a decimal point ("547.00 EUR", "2.5 Zimmer") are read as a person reads
// them: the point counts as the decimal separator when it is the only point between two
// ASCII digits, the text holds no comma, and one or two digits follow it before the next
// character that is not a digit. Every other point groups digits ("1.250", "1.250,50") or is
// no part of a number ("ca."), and is dropped.
qsizetype decimalPointOf(const QString &text)
{
    qsizetype found = -1;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        if (unit == u',')
            return -1;
        if (unit == u'.' && i > 0 && i + 1 < size && isAsciiDigit(text.at(i - 1)) &&
            isAsciiDigit(text.at(i + 1))) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    if (found < 0)
        return -1;
    qsizetype digits = 0;
    for (qsizetype i = found + 1; i < size && isAsciiDigit(text.at(i)); ++i)
        ++digits;
    return digits <= 2 ? found : -1;
}

// The extended-precision value of the digits and commas kept from a text (and of its decimal
// point, see decimalPointOf), or false when they do not form a number with the given decimal
// separator.
bool convertKept(const QString &text, QChar decimalSeparator, long double &value)
{
    std::string number; // ASCII digits with '.' for the separator, for a locale-free parse
    const qsizetype decimalPoint = decimalPointOf(text);
    bool separatorSeen = false;
    bool digitSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (isAsciiDigit(unit)) {
            number.push_back(char(unit.unicode()));
            digitSeen = true;
        } else if (unit == u',') {
            if (decimalSeparator != u',' || separatorSeen)
                return false;
            separatorSeen = true;
            number.push_back('.');
        } else if (i == decimalPoint) {
            // The only separator of a text without a comma, whatever the regional one is.
            separatorSeen = true;
            number.push_back('.');
        }
    }
    if (!digitSeen)
        return false;
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    if (number.back() == '.')
        number.pop_back();

    const char *const end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

namespace ElementReaders {

qint32 intFromText(const QString &text)
{
    qint64 value = 0;
    bool digitSeen = false;
    for (const QChar unit : text) {
        if (!isAsciiDigit(unit))
            continue;
        digitSeen = true;
        value = value * 10 + (unit.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return 0;
    }
    return digitSeen ? qint32(value) : 0;
}

double floatFromText(const QString &text, QChar decimalSeparator)
{
    long double value = 0;
    if (!convertKept(text, decimalSeparator, value))
        return 0.0;
    // Beyond the double range IEEE rounding gives infinity.
    return double(value);
}

qint32 provisionFromText(const QString &text, qint32 preis, qint32 garage, QChar decimalSeparator)
{
    double value = floatFromText(text, decimalSeparator);
    if (value < 20.0) {
        // Price and garage summed in 64 bits, as the row sums them: no sum of two 32-bit
        // figures overflows.
        const qint64 sum = qint64(preis) + qint64(garage);
        const long double amount = (long double)sum * (long double)value / 100.0L;
        value = double(amount);
    }
    return NumberText::truncated(value);
}

} // namespace ElementReaders

qint32 GetElementInt(IHTMLElement &element)
{
    return ElementReaders::intFromText(element.innerText());
}

double GetElementFloat(IHTMLElement &element, QChar decimalSeparator)
{
    return ElementReaders::floatFromText(element.innerText(), decimalSeparator);
}

qint32 GetElementProvision(IHTMLElement &element, qint32 preis, qint32 garage,
                           QChar decimalSeparator)
{
    return ElementReaders::provisionFromText(element.innerText(), preis, garage, decimalSeparator);
}

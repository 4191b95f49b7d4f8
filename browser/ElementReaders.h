#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

class IHTMLElement;

// The readers that turn the visible text of a page element into a number. Each reads
// the element's innerText once; a PageError from it reaches the caller. Bad text never
// fails: whatever it holds, the reader returns a number, 0 where nothing usable is found.

// A whole number from the element's ASCII digits (all of them, wherever they stand).
qint32 GetElementInt(IHTMLElement &element);
// A decimal number from the element's ASCII digits and commas, converted with the
// regional decimal separator; a text that writes its decimals with a point ("547.00 EUR")
// is read with that point.
double GetElementFloat(IHTMLElement &element, QChar decimalSeparator);
// The broker commission in whole euro: a value below 20 is a percentage of
// preis + garage (whole euro each), 20 or more an amount in euro.
qint32 GetElementProvision(IHTMLElement &element, qint32 preis, qint32 garage,
                           QChar decimalSeparator);

// The same conversions on a text, for callers without a page element.
namespace ElementReaders {

// Keeps the ASCII digits of text; 0 when none are kept or their value exceeds
// 2147483647. Leading zeros are allowed.
qint32 intFromText(const QString &text);

// Keeps the ASCII digits and commas of text and converts them: digits, at most one
// decimal separator, digits, nothing else. A comma that is not the separator, a
// second comma, or no digit at all gives 0.0. Points group digits and are dropped
// ("1.250" is 1250, "1.250,50" is 1250.5), except in a text without a comma whose only
// point between two digits is followed by one or two digits: that point is the decimal
// separator, whatever the regional one ("547.00 EUR" is 547, "2.5" is 2.5). Converted in
// extended precision (long double), then rounded to double.
double floatFromText(const QString &text, QChar decimalSeparator);

// v = floatFromText(text). Below 20.0, v is a percentage: (preis + garage) * v / 100.0,
// the sum in 64 bits, the rest in extended precision, rounded to double.
// From 20.0 on, v is the amount in euro. The result is truncated toward zero to
// 32 bits; a value outside the 32-bit range gives 0.
qint32 provisionFromText(const QString &text, qint32 preis, qint32 garage, QChar decimalSeparator);

} // namespace ElementReaders

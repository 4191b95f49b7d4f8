#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <optional>

// The number texts of the program, written and read: the cells of the result rows, the
// settings edits and the saved settings. The decimal separator is a parameter, no thousands
// separators. Infinite and undefined values are written "INF", "-INF" and "NAN". Also the
// one truncation of a figure to whole units.
class NumberText
{
public:
    // Decimal digits, a leading "-" when negative.
    static QString integer(qint64 value);

    // Exactly two decimals: rounded half away from zero at the second decimal or at the 15th
    // significant digit, whichever comes first. A negative value that rounds to zero is
    // written without a sign ("0,00").
    static QString fixed(long double value, QChar decimalSeparator);

    // At most significantDigits significant digits (15 in the rows, 18 in the saved
    // settings), no trailing zeros and no bare separator. Scientific ("1,5E-6", "1E20") only
    // below 0.00001 in magnitude or with more digits before the separator than significant
    // ones.
    static QString general(long double value, QChar decimalSeparator, int significantDigits = 15);

    // The number fixed() and general() write for a value, as a number: what a reader of that
    // text gets, without writing it. A value that is not finite stays as it is.
    static long double fixedValue(long double value);
    static long double generalValue(long double value, int significantDigits = 15);

    // Reads a number text as a classic StrToFloat does: optional blanks around, an optional
    // sign, digits with at most one decimal separator, an optional exponent ("E", optional
    // sign, digits); "INF", "-INF" and "NAN" give the non-finite values. Returns false for
    // anything else, the value is then untouched.
    static bool toFloat(const QString &text, QChar decimalSeparator, long double &value);

    // A saved setting's number: general format with at most 18 significant digits and the
    // regional separator, which is then replaced by a point ("3.5", "1990", "1E20").
    static QString stored(long double value, QChar decimalSeparator);
    // A saved setting's number read back: blanks trimmed, points replaced by the regional
    // separator, then read as toFloat() does. Absent when it is no finite number.
    static std::optional<long double> fromStored(const QString &text, QChar decimalSeparator);

    // The value truncated toward zero to whole units. A value outside the 32-bit range, or an
    // undefined one, counts as not usable and gives 0.
    static qint32 truncated(long double value);
    // The same for 64-bit results; 0 outside that range or for an undefined value.
    static qint64 truncated64(long double value);
};

#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The number texts of the result rows and of the saved settings: the decimal separator is a
// parameter, no thousands separators. Infinite and undefined values are written "INF",
// "-INF" and "NAN".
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
};

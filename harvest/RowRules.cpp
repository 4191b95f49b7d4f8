#include "harvest/RowRules.h"

namespace RowRules {

qint32 truncated(long double value)
{
    // Also false for an undefined value.
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        return 0;
    return static_cast<qint32>(value);
}

qint64 truncated64(long double value)
{
    // Also false for an undefined value.
    if (!(value > -9223372036854775808.0L - 1.0L && value < 9223372036854775808.0L))
        return 0;
    return static_cast<qint64>(value);
}

bool mentionsForeclosure(const QString &bodyText)
{
    QString upper = bodyText;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return upper.contains(QLatin1String("ZWANGSVERSTEIGERUNG"));
}

} // namespace RowRules

#include "harvest/RowRules.h"

namespace RowRules {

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

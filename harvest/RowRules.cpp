#include "harvest/RowRules.h"

#include "browser/IHTMLDocument2.h"

namespace {

const QString &foreclosureWord()
{
    static const QString word = QStringLiteral("ZWANGSVERSTEIGERUNG");
    return word;
}

} // namespace

namespace RowRules {

bool mentionsForeclosure(const QString &bodyText)
{
    QString upper = bodyText;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return upper.contains(foreclosureWord());
}

bool mentionsForeclosure(IHTMLDocument2 &document)
{
    return document.bodyTextContains(foreclosureWord());
}

} // namespace RowRules

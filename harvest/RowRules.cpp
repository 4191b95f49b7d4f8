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
    return IHTMLDocument2::containsIgnoringAsciiCase(bodyText, foreclosureWord());
}

bool mentionsForeclosure(IHTMLDocument2 &document)
{
    return document.bodyTextContains(foreclosureWord());
}

} // namespace RowRules

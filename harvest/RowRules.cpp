#include "harvest/RowRules.h"

#include "browser/IHTMLDocument2.h"
#include "lists/ResultColumns.h"

namespace {

// The parts of a portal page that frame every listing: its header, menus and footer, marked
// as such or by the portal's own containers of 2014 to 2019 (the top navigation, the
// breadcrumbs, the footer box). Their text is the portal's, not the listing's; the menus
// name foreclosures on every page.
const QString &pageFrame()
{
    static const QString selectors = QStringLiteral(
        "header, nav, footer, [role=\"navigation\"], [role=\"banner\"], [role=\"contentinfo\"], "
        ".top-navigation, .topnavigation, #is24-nav-breadcrumbs, #is24-footer");
    return selectors;
}

} // namespace

namespace RowRules {

bool mentionsForeclosure(const QString &bodyText)
{
    return IHTMLDocument2::containsIgnoringAsciiCase(bodyText, ResultColumns::foreclosureWord());
}

bool mentionsForeclosure(IHTMLDocument2 &document)
{
    return document.bodyTextContains(ResultColumns::foreclosureWord(), pageFrame());
}

} // namespace RowRules

#pragma once

#include <QString>

class IHTMLDocument2;

// Rules both searches apply to the figures they read and the rows they build.
namespace RowRules {

// True when the text holds the word of the foreclosure rule (ResultColumns::foreclosureWord())
// anywhere, the letters a to z compared without
// regard to case and every other character as it is.
bool mentionsForeclosure(const QString &bodyText);
// The same for the listing's own text on the page the document shows, asked of the page:
// the body's text without the portal's page frame (header, navigation, footer, and the
// portal's containers of these). A page without such a frame is read whole.
bool mentionsForeclosure(IHTMLDocument2 &document);

} // namespace RowRules

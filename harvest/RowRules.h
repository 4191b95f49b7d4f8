#pragma once

#include <QString>

class IHTMLDocument2;

// Rules both searches apply to the figures they read and the rows they build.
namespace RowRules {

// True when the page's text holds the word "Zwangsversteigerung" anywhere, the letters a to
// z compared without regard to case and every other character as it is.
bool mentionsForeclosure(const QString &bodyText);
// The same for the body's text of the page the document shows, asked of the page.
bool mentionsForeclosure(IHTMLDocument2 &document);

} // namespace RowRules

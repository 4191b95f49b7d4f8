#pragma once

#include <QString>

// Rules both searches apply to the figures they read and the rows they build.
namespace RowRules {

// The value truncated toward zero, as the portals' figures are whole euro. A value outside
// the 32-bit range, or an undefined one, counts as not usable and gives 0.
qint32 truncated(long double value);
// The same for 64-bit results ("Endpreis"); 0 outside that range or for an undefined value.
qint64 truncated64(long double value);
// True when the page's text holds the word "Zwangsversteigerung" anywhere, the letters a to
// z compared without regard to case and every other character as it is.
bool mentionsForeclosure(const QString &bodyText);

} // namespace RowRules

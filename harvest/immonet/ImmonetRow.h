#pragma once

#include "harvest/SearchWindow.h"
#include "harvest/immonet/ImmonetExpose.h"

#include "lists/Listing.h"

#include <QString>
#include <QtGlobal>

// The listing of an immonet result row (20 cells), worked out from one exposé and the
// settings values read at that moment. Pure: no page, no clock.
namespace ImmonetRow {

// Broker commission in whole euro: makler percent of the price, truncated toward zero; a
// value outside the 32-bit range gives 0. The garage price is not part of it.
qint32 provision(long double makler, qint32 preis);

// The exposé's listing, with the browser's address of the exposé and whether the page body's
// text mentions a foreclosure. Sums of the figures are formed in 64 bits, everything else in
// long double, left to right; a division by zero gives an infinite or undefined yield.
Listing listing(const ImmonetExpose &expose, const HarvestSettings &settings,
                const QString &locationUrl, bool foreclosure);

} // namespace ImmonetRow

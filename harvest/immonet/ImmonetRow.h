#pragma once

#include "harvest/SearchWindow.h"
#include "harvest/immonet/ImmonetExpose.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The 20 cells of an immonet result row, worked out from one exposé and the settings
// values read at that moment. Pure: no page, no clock.
namespace ImmonetRow {

// Broker commission in whole euro: makler percent of the price, truncated toward zero; a
// value outside the 32-bit range gives 0. The garage price is not part of it.
qint32 provision(long double makler, qint32 preis);

// The row's texts in column order ("Preis" first, "Impressum" last), with the browser's
// address of the exposé and the page body's text. Sums of the figures are formed in
// 64 bits, everything else in long double, left to right; a division by zero gives
// "INF", "-INF" or "NAN".
QStringList cells(const ImmonetExpose &expose, const HarvestSettings &settings,
                  const QString &locationUrl, const QString &bodyText, QChar decimalSeparator);

} // namespace ImmonetRow

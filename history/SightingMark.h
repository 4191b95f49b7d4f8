#pragma once

#include "lists/RowMark.h"

#include <QDateTime>
#include <QString>

// The mark of a recorded row: new since `since` (its first sighting), or its price against
// the previous sighting (taken at `since`). Prices in whole euros.
struct SightingMark
{
    RowMark kind = RowMark::None;
    QDateTime since;
    double previousPrice = 0;
    double price = 0;

    // "Neu seit 14.12.2026", "Preis gesenkt: 250.000 € → 239.000 € (07.12.2026)",
    // "Preis erhöht: …"; empty without a mark.
    QString toolTip() const;

    // A whole euro amount with points between thousands: "250.000 €".
    static QString euros(double amount);
    // A date as the tooltips and the history window show it: "07.12.2026", local time.
    static QString date(const QDateTime &time);
};

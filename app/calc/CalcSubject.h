#pragma once

#include "calc/CalcListing.h"
#include "calc/Land.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One listing as the calculation window shows it: its numbers, the texts of its row that the
// window and the PDF show, the key its own figures are kept under in the history, and the Land
// of the search that found it.
struct CalcSubject
{
    CalcListing listing; // its overrides are those kept in the history (the window reads them)
    QString key;         // ListingKey; empty: the user's figures are not kept
    QString title;
    QString address;
    QString link;
    Land searchLand = Land::None;
};

// One price the history saw the listing at.
struct PricePoint
{
    QDateTime seen;
    double priceEuro = 0; // whole euro; NaN when that sighting read none
};

#pragma once

// Tab-1 listings for the history tests, of which the history reads price, rent, yield, link,
// title and address.

#include "lists/Listing.h"

#include <QString>

namespace HistoryRows {

inline Listing row(qint32 price, const QString &link, const QString &street = {},
                   long double yield = 5.25L)
{
    Listing listing;
    listing.Preis = price;
    listing.Miete = 7320;
    listing.Rendite = yield;
    listing.Link = link;
    listing.Titel = QStringLiteral("Wohnung an der ") + (street.isEmpty() ? link : street);
    listing.Wohnflaeche = 60;
    listing.PreisProM2 = 2583.33L;
    listing.Strasse = street;
    listing.PLZ = QStringLiteral("12345");
    listing.Ort = QStringLiteral("Musterstadt");
    return listing;
}

inline Listing expose(qint32 price, int number)
{
    return row(price, QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(number));
}

} // namespace HistoryRows

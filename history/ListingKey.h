#pragma once

#include "lists/Listing.h"

#include <QString>

// What makes two result rows the same listing. The exposé number ("/expose/<digits>" in its
// link) where there is one, so the same exposé reached under two addresses is one
// listing; else the address (street, post code, place) when the street is known; else the
// link text itself; else title and place. Empty for a row that holds none of these.
class ListingKey
{
public:
    static QString of(const Listing &listing);
    // The key of a row that holds only this exposé address: its number, else the address.
    static QString fromLink(const QString &link);
    // The exposé number in an address, or an empty string.
    static QString exposeNumber(const QString &link);
};

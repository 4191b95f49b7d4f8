#pragma once

#include "harvest/SearchWindow.h"
#include "harvest/is24/ExposeData.h"
#include "lists/Listing.h"

#include <QString>

// The row step of an ImmobilienScout24 exposé as pure functions: the rent rule, the three
// filters and the listing of a result row, whose 29 cells ListingText writes. Yields and prices are
// worked out in long double (80-bit extended with GCC on x86-64), left to right in the order
// written; only the final value is formatted or truncated.
class Is24Row
{
public:
    // When no actual rent was found (Miete -1): Miete := 0 when only actual yields count,
    // else the yearly target rent MieteSoll. Tells where the rent now in Miete came from.
    static Listing::RentSource applyRentRule(ExposeData &data, const HarvestSettings &settings);

    // True when one of the user's filters (year built, commercial area, living area equal
    // to total area) leaves the exposé out of the list.
    static bool skippedByFilters(const ExposeData &data, const HarvestSettings &settings);

    // The exposé's listing, with the rent rule already applied (rentSource is what it told).
    // locationUrl is the browser's address; foreclosure tells whether the body's text
    // mentions a foreclosure (RowRules::mentionsForeclosure).
    static Listing listing(const ExposeData &data, const HarvestSettings &settings,
                           const QString &locationUrl, bool foreclosure,
                           Listing::RentSource rentSource);
};

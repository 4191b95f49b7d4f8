#include "lists/ListingCalc.h"

#include <cmath>

CalcListing calcListingOf(const Listing &listing)
{
    CalcListing out;
    out.priceEuro = qMax<qint64>(listing.Preis, 0);
    out.garagePriceEuro = qMax<qint64>(listing.Garage, 0);
    if (listing.rentSource == Listing::RentSource::Actual && listing.MieteIst > 0)
        // A twelfth of the yearly rent, to the nearest cent.
        out.coldRentCents = (qint64(listing.MieteIst) * 200 + 12) / 24;
    if (std::isfinite(listing.Wohnflaeche) && listing.Wohnflaeche > 0 && listing.Wohnflaeche < 1e9)
        out.livingAreaCentiSqm = std::llround(listing.Wohnflaeche * 100);
    out.yearBuilt = qMax(listing.Baujahr, 0);
    out.type = objectTypeFromText(listing.Objektart);
    out.postCode = listing.PLZ;
    return out;
}

#include "lists/ListingCalc.h"

#include "calc/Cents.h"

#include <cmath>

CalcListing calcListingOf(const Listing &listing)
{
    CalcListing out;
    out.priceEuro = qMax<qint64>(listing.Preis, 0);
    out.garagePriceEuro = qMax<qint64>(listing.Garage, 0);
    if (listing.rentSource == Listing::RentSource::Actual) {
        // The page's rent to the cent; a yearly one, or a record without the page's cents,
        // gives a twelfth of the yearly rent, to the nearest cent.
        if (listing.rentMonthCents)
            out.coldRentCents = *listing.rentMonthCents;
        else if (listing.rentYearCents)
            out.coldRentCents = Cents::divided(*listing.rentYearCents, 12);
        else if (listing.MieteIst > 0)
            out.coldRentCents = Cents::divided(qint64(listing.MieteIst) * 100, 12);
    }
    if (std::isfinite(listing.Wohnflaeche) && listing.Wohnflaeche > 0 && listing.Wohnflaeche < 1e9)
        out.livingAreaCentiSqm = std::llround(listing.Wohnflaeche * 100);
    out.yearBuilt = qMax(listing.Baujahr, 0);
    out.type = listing.kind.value_or(objectTypeFromText(listing.Objektart));
    out.commission = listing.commission;
    out.units = qMax(listing.units, 1);
    out.unitsEstimated = listing.unitsEstimated;
    if (listing.hausgeldCents && *listing.hausgeldCents > 0)
        out.hausgeldCents = *listing.hausgeldCents;
    out.postCode = listing.PLZ;
    return out;
}

#include "lists/ListingFigures.h"

#include "calc/Calculation.h"
#include "lists/ListingCalc.h"

QList<CalcColumns::Cell> ListingFigures::cells(const Listing &listing, const QString &searchAddress,
                                               const CalcAssumptions &assumptions,
                                               CalcContext context)
{
    context.searchLand = Laender::fromSearchAddress(searchAddress);
    const CalcListing input = calcListingOf(listing);
    const CalcResult result = Calculation::compute(input, assumptions, context);
    return CalcColumns::cells({input, result, assumptions, context});
}

/*
 * Both entry points run the shared figuresOf step: it sets the context's Land from the search
 * address, turns the record into the calculation's input with calcListingOf, computes the result
 * once and builds the cells from input, result, assumptions and context. cells() keeps only the
 * cells; extraRow() copies each cell's text, note and value into a row and adds whether every
 * target is met.
 */
#include "lists/ListingFigures.h"

#include "calc/Calculation.h"
#include "lists/ListingCalc.h"

namespace {

struct Figures
{
    QList<CalcColumns::Cell> cells;
    bool targetsMet = false;
};

Figures figuresOf(const Listing &listing, const QString &searchAddress,
                  const CalcAssumptions &assumptions, CalcContext context)
{
    // The context is taken by value, so setting searchLand here changes only this call's copy.
    context.searchLand = Laender::fromSearchAddress(searchAddress);
    const CalcListing input = calcListingOf(listing);
    const CalcResult result = Calculation::compute(input, assumptions, context);
    return {CalcColumns::cells({input, result, assumptions, context}), result.targetsMet()};
}

} // namespace

QList<CalcColumns::Cell> ListingFigures::cells(const Listing &listing, const QString &searchAddress,
                                               const CalcAssumptions &assumptions,
                                               CalcContext context)
{
    return figuresOf(listing, searchAddress, assumptions, std::move(context)).cells;
}

ResultListModel::ExtraRow ListingFigures::extraRow(const Listing &listing,
                                                   const QString &searchAddress,
                                                   const CalcAssumptions &assumptions,
                                                   CalcContext context)
{
    const Figures figures = figuresOf(listing, searchAddress, assumptions, std::move(context));
    ResultListModel::ExtraRow out;
    for (const CalcColumns::Cell &cell : figures.cells)
        out.cells.append({cell.text, cell.note, cell.value});
    out.targetsMet = figures.targetsMet;
    return out;
}

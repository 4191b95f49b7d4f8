#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcListing.h"
#include "calc/CalcResult.h"

#include <vector>

// The investor's calculation of one listing: purchase side costs of its Land, financing, net
// yield, cash flow, return on equity, the first year's tax and the cash flow after it, the
// return over ten years with a sale at their end, and the highest price that still meets each
// target.
// Every amount is rounded to the cent where it is made (Cents), from the listing's numbers only.
namespace Calculation {

// Prices above this are taken for no price (and keep every product inside 64 bits).
constexpr qint64 MaxPriceEuro = 10'000'000'000;

CalcResult compute(const CalcListing &listing, const CalcAssumptions &assumptions,
                   const CalcContext &context);

// The first count years, the loan month by month at the result's monthly rate: interest on
// the balance, rounded to the cent each month, the rest of the rate repays. The rent and the
// costs grow each year by the assumed rates (rounded to the cent each year), the AfA and the
// tax effect as in the first year. Empty without a price.
std::vector<CalcYear> years(const CalcResult &result, const CalcAssumptions &assumptions,
                            int count = 10);

// The internal rate of return of yearly payments in cents, the first one now: the rate r,
// between -99 % and 10.000 %, at which Σ flows[t] / (1 + r)^t = 0, as a spreadsheet's IRR()
// finds it. Absent where there is none or it is not the only one; gap then says why.
std::optional<double> internalRate(const std::vector<qint64> &flowsCents, IrrGap *gap = nullptr);

} // namespace Calculation

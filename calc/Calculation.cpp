#include "calc/Calculation.h"

#include "calc/Cents.h"
#include "calc/KreisRentTable.h"
#include "calc/PostCodeTable.h"
#include "calc/RentLevel.h"
#include "calc/TransferTaxTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MonthsWhole = 12 * Rate::Whole;

// Products of two amounts that may pass 2^63, compared exactly (GCC's and Clang's own type).
__extension__ typedef __int128 qint128;
__extension__ typedef unsigned __int128 quint128;

// The amounts that change with the purchase price, made as the calculation makes them.
struct PriceTerms
{
    Rate tax;
    Rate notary;
    Commission commission;       // as the calculation reckons it: never Unknown
    qint64 monthlyRentCents = 0; // for a commission of monthly rents
    Rate equity;
    Rate annuity; // interest + repayment per year

    qint64 commissionOf(qint64 purchase) const
    {
        return commission.centsOf(purchase, monthlyRentCents).value_or(0);
    }
    qint64 sideCosts(qint64 purchase) const
    {
        return Cents::ofRate(purchase, tax) + Cents::ofRate(purchase, notary) +
               commissionOf(purchase);
    }
    // The side costs' share that grows with the price, without rounding, and the part that
    // stays whatever the price (a commission in euro or monthly rents), in cents.
    double proportionalShare() const
    {
        double share = double(tax.units + notary.units) / Rate::Whole;
        if (commission.isProportional())
            share += double(commission.rate.units) / Rate::Whole * commission.grossPercent() / 100;
        return share;
    }
    qint64 fixedSideCosts() const { return commission.isProportional() ? 0 : commissionOf(0); }
    qint64 equityOf(qint64 purchase) const
    {
        return std::clamp(Cents::ofRate(purchase, equity), qint64(0), purchase);
    }
    qint64 monthlyRate(qint64 purchase) const
    {
        return Cents::divided((purchase - equityOf(purchase)) * annuity.units, MonthsWhole);
    }
};

// A month's interest on a balance of at most 2 · 10^12 cents (a price and a garage at
// Calculation::MaxPriceEuro each), rounded to the cent as Cents::divided rounds it:
// (balance × units + MonthsWhole / 2) / MonthsWhole. It is worked out as the high half of
// balance × factor + 2^63, factor = ⌈units × 2^64 / MonthsWhole⌉: that exceeds the exact
// quotient × 2^64 by less than the balance, which stays below 2^64 / MonthsWhole
// (1,5 · 10^13), so the floor is the same. One multiplication instead of a multiplication and
// a division: the loan's months are one chain, each month waiting for the one before.
// An interest rate of 1.200 % or more (no factor below 2^64) takes the division.
class MonthlyInterest
{
public:
    explicit MonthlyInterest(qint64 units) : m_units(std::max(units, qint64(0)))
    {
        if (m_units < MonthsWhole)
            m_factor = quint64(((quint128(m_units) << 64) + MonthsWhole - 1) / MonthsWhole);
    }
    // balance at least 0
    qint64 on(qint64 balance) const
    {
        if (m_units >= MonthsWhole) [[unlikely]]
            return qint64((quint64(balance) * quint64(m_units) + MonthsWhole / 2) / MonthsWhole);
        return qint64((quint128(quint64(balance)) * m_factor + (quint128(1) << 63)) >> 64);
    }

private:
    qint64 m_units;
    quint64 m_factor = 0;
};

// One year of a loan of balance cents at a monthly rate: each month the interest on the
// balance (rounded to the cent), the rest of the rate repays, never more than is left.
// balance becomes the year's end's; returns the year's interest, repaid its repayment.
inline qint64 loanYear(qint64 &balance, qint64 monthlyRate, const MonthlyInterest &interestOf,
                       qint64 &repaid)
{
    qint64 interestSum = 0, repaymentSum = 0;
    for (int month = 0; month < 12; ++month) {
        const qint64 interest = interestOf.on(balance);
        qint64 repayment = monthlyRate - interest;
        if (repayment < 0 || repayment > balance) [[unlikely]]
            repayment = std::clamp(repayment, qint64(0), balance);
        balance -= repayment;
        interestSum += interest;
        repaymentSum += repayment;
    }
    repaid = repaymentSum;
    return interestSum;
}

// The highest listing price in whole euro at which meets(price) holds, starting from the
// closed-form bound (purchase price in cents, rounding of the steps left out) and corrected by
// the steps' own rounding, which moves it by a few cents at most. The bound is a double: it
// only has to land near the price (the steps decide), and a double's conversions cost far
// less than a long double's.
template <typename Meets>
TargetPrice highestPrice(double boundCents, qint64 garageCents, Meets meets)
{
    using Status = TargetPrice::Status;
    if (std::isnan(boundCents))
        return {Status::Unreachable, 0};
    const double maxCents = double(Calculation::MaxPriceEuro) * 100 + garageCents;
    if (boundCents > maxCents)
        return {Status::NoLimit, 0};
    // Truncating a number at or above zero is its floor.
    const double euroBound = (boundCents - garageCents) / 100;
    qint64 euro = euroBound > 0 ? std::min(qint64(euroBound), Calculation::MaxPriceEuro) : 0;
    for (int guard = 0; euro >= 1 && !meets(euro) && guard < 1000; ++guard)
        --euro;
    for (int guard = 0; euro < Calculation::MaxPriceEuro && meets(euro + 1) && guard < 1000;
         ++guard)
        ++euro;
    if (euro < 1 || !meets(euro))
        return {Status::Unreachable, 0};
    return {Status::Price, euro};
}

qint64 maintenancePerSqm(const CalcAssumptions &a, int age)
{
    if (age >= 32)
        return a.maintenanceFrom32Cents;
    return age >= 22 ? a.maintenanceFrom22Cents : a.maintenanceUnder22Cents;
}

// The land and its tax: from the post code, else from the search's address; the tax of the
// settings panel where the table has no rate for the Land (or there is none).
std::optional<Rate> findLandAndTax(CalcResult &r, const CalcListing &listing,
                                   const CalcContext &context)
{
    const PostCodeTable &codes = context.postCodes ? *context.postCodes : PostCodeTable::builtIn();
    const TransferTaxTable &taxes = context.taxes ? *context.taxes : TransferTaxTable::builtIn();
    const PostCodeTable::Lands lands = codes.lookup(listing.postCode);
    if (listing.overrides.land != Land::None) {
        r.land = listing.overrides.land;
        r.landSource = LandSource::Chosen;
    } else if (lands.land != Land::None) {
        r.land = lands.land;
        r.otherLand = lands.other;
        r.postCode = listing.postCode.trimmed();
        r.landSource = lands.other == Land::None ? LandSource::PostCode : LandSource::PostCodeTwo;
    } else if (context.searchLand != Land::None) {
        r.land = context.searchLand;
        r.landSource = LandSource::SearchAddress;
    }
    if (r.land != Land::None) {
        if (const auto entry = taxes.on(r.land, context.day)) {
            r.taxSince = entry->since;
            return entry->rate;
        }
    }
    if (context.settingsTax && r.land == Land::None)
        r.landSource = LandSource::Settings;
    return context.settingsTax;
}

// The Kreis of the post code and its rent level, the stated rent per m² against it and, where
// the user chose it, the level raised by the markup for a new letting.
void findKreis(CalcResult &r, const CalcListing &listing, const CalcAssumptions &a,
               const CalcContext &context)
{
    const KreisRentTable &rents =
        context.kreisRents ? *context.kreisRents : KreisRentTable::builtIn();
    const KreisRentTable::KreisRent *kreis = rents.find(listing.postCode);
    if (!kreis)
        return;
    r.kreisName = kreis->kreisName;
    r.kreisLevelPerSqmCents = kreis->rentPerSqmCents;
    if (a.kreisLevelMarkup) {
        r.levelMarkupRate = *a.kreisLevelMarkup;
        r.levelRentPerSqmCents =
            Cents::ofRate(r.kreisLevelPerSqmCents, Rate{Rate::Whole} + r.levelMarkupRate);
    }
    r.statedRentPerSqmCents =
        RentLevel::perSqmCents(listing.statedRentCents(), listing.livingAreaCentiSqm);
    if (r.statedRentPerSqmCents)
        r.rentAgainstLevelPercent =
            RentLevel::percentAgainst(*r.statedRentPerSqmCents, r.kreisLevelPerSqmCents);
}

// The target "Cashflow n. St./Monat": the highest price whose first year's cash flow after
// tax, made as compute makes it, is at least target cents. The price moves the side costs, the
// loan and its rate, the year's interest and the AfA; the rent and the costs stay.
//
// The cash flow after tax is the cash flow before tax, which falls as the price's rate grows,
// plus the tax effect / 12, which grows with the interest and the AfA. Without the steps'
// rounding it is affine in the purchase price P:
//   f(P) = room − loan share × annuity / 12 × P + tax rate / 12 × (interest(P) + AfA(P) − net),
// the year's interest being the loan times the sum of its months' balances per euro lent. The
// rounding moves it by a cent or two either way, so it may miss the target at one euro and
// meet it again a few euros higher. Where f falls with the price, every price whose affine
// value misses the target by more than the rounding can move it misses it; below that, each
// rate of the loan (one cent more every few euros) is one level of the cash flow before tax,
// on which the tax effect only grows with the price: the highest price of a level is its best.
// So the levels are tried from the top, down to the first whose highest price meets the target
// (most of them ruled out by the tax effect's bound without working out the loan's months).
// Where f does not fall (much equity: the tax saved outgrows the rate), no price is too high
// and the listing's own price decides (CalcResult::targetMissedAtPrice).
void findAfterTaxTarget(CalcResult &r, const CalcAssumptions &a, const PriceTerms &terms,
                        qint64 target)
{
    using Status = TargetPrice::Status;
    const qint64 garage = r.garageCents;
    const qint64 interestUnits = std::max(a.interest.units, qint64(0));
    const MonthlyInterest interestOf(interestUnits);
    const qint64 room = r.monthlyRentCents - r.costsMonthlyCents;
    const qint64 net = r.yearlyRentCents - r.costsYearlyCents;
    // The tax effect / 12 at the price, exactly as compute makes it.
    const auto taxPart = [&](qint64 p, qint64 rate) {
        qint64 balance = p - terms.equityOf(p), repaid = 0;
        const qint64 interest = loanYear(balance, rate, interestOf, repaid);
        const qint64 basis = Cents::ofRate(p + terms.sideCosts(p), r.buildingShareRate);
        const qint64 afa = std::min(Cents::ofRate(basis, r.afaRate), basis);
        return Cents::divided(Cents::ofRate(-(net - interest - afa), r.incomeTaxRate), 12);
    };
    const auto meets = [&](qint64 euro) {
        const qint64 p = euro * 100 + garage;
        const qint64 rate = terms.monthlyRate(p);
        return room - rate + taxPart(p, rate) >= target;
    };

    // Per cent of the purchase price, without rounding.
    const double W = Rate::Whole;
    const double loanShare = 1 - std::clamp(terms.equity.units / W, 0.0, 1.0);
    const double monthly = terms.annuity.units / W / 12;
    const double monthlyInterest = interestUnits / W / 12;
    // The sum of the twelve months' balances per cent lent: the same for every listing of
    // one set of assumptions, so kept for the next.
    thread_local qint64 keptInterest = -1, keptAnnuity = -1;
    thread_local double keptBalances = 0;
    if (keptInterest != interestUnits || keptAnnuity != terms.annuity.units) {
        double balance = 1, balances = 0;
        for (int month = 0; month < 12; ++month) {
            balances += balance;
            balance += balance * monthlyInterest - monthly;
        }
        keptInterest = interestUnits;
        keptAnnuity = terms.annuity.units;
        keptBalances = balances;
    }
    const double balances = keptBalances;
    const double taxShare = r.incomeTaxRate.units / W / 12;
    const double interestShare = loanShare * monthlyInterest * balances;
    const double afaShare = r.buildingShareRate.units / W * std::min(r.afaRate.units / W, 1.0) *
                            (1 + terms.proportionalShare());
    const double afaFixed =
        r.buildingShareRate.units / W * std::min(r.afaRate.units / W, 1.0) * terms.fixedSideCosts();
    const double slope = -loanShare * monthly + taxShare * (interestShare + afaShare);
    r.targetMissedAtPrice = *r.cashFlowAfterTaxCents < target;
    if (slope >= 0) {
        r.targetCashFlowAfterTax = {
            meets(Calculation::MaxPriceEuro) ? Status::NoLimit : Status::Unreachable, 0};
        return;
    }
    // f(P) = start + slope × P. The rounding moves the cash flow before tax by at most about
    // half a cent (its rate; the equity's cent spread over the annuity), the year's interest by
    // less than 8 cents (twelve months' half cents and the balance's drift), the AfA by less
    // than 2 cents (the side costs' cents), and the tax effect / 12 by half a cent more after
    // them: slack cents cover it all.
    const double slack = 1.1 + taxShare * 10;
    const double start = room + taxShare * (afaFixed - double(net));
    const auto euroAt = [&](double value) { // the highest euro whose affine value is ≥ value
        const double euro = std::floor(((start - value) / -slope - garage) / 100);
        return qint64(std::clamp(euro, -1.0, double(Calculation::MaxPriceEuro)));
    };
    const qint64 top = euroAt(target - slack);
    const qint64 surely = euroAt(target + slack); // this and every lower price meet it
    if (surely >= Calculation::MaxPriceEuro) {
        r.targetCashFlowAfterTax = {Status::NoLimit, 0};
        return;
    }
    // The tax effect / 12 at most: interest and AfA at their affine values and 10 cents
    // above, rounded as compute rounds them.
    const auto taxPartAtMost = [&](qint64 p) {
        const qint64 most = qint64(std::ceil((interestShare + afaShare) * p + afaFixed)) + 10;
        return Cents::divided(Cents::ofRate(-(net - most), r.incomeTaxRate), 12);
    };
    const qint64 lowest = std::max(surely, qint64(1));
    qint64 levelRate = -1;
    for (qint64 euro = top; euro >= lowest; --euro) {
        const qint64 p = euro * 100 + garage;
        const qint64 rate = terms.monthlyRate(p);
        if (rate == levelRate)
            continue; // a lower price of the level already tried
        levelRate = rate;
        if (room - rate + taxPartAtMost(p) < target)
            continue;
        if (room - rate + taxPart(p, rate) >= target) {
            r.targetCashFlowAfterTax = {Status::Price, euro};
            return;
        }
    }
    r.targetCashFlowAfterTax = surely >= 1 && meets(surely) ? TargetPrice{Status::Price, surely}
                                                            : TargetPrice{Status::Unreachable, 0};
}

void findTargetPrices(CalcResult &r, const CalcAssumptions &a, const PriceTerms &terms,
                      bool hasRent, bool hasNet)
{
    using Status = TargetPrice::Status;
    const double W = Rate::Whole;
    const qint64 garage = r.garageCents;
    const auto purchaseOf = [garage](qint64 euro) { return euro * 100 + garage; };
    const qint64 net = r.yearlyRentCents - r.costsYearlyCents;

    if (a.targetNetYield && a.targetNetYield->units > 0) {
        const qint64 y = a.targetNetYield->units;
        if (!hasNet || !r.sideCostsRate) {
            r.targetNetYield.status = Status::NoFigures;
        } else {
            // net / (P × (1 + proportional share) + fixed side costs) >= y
            const double bound =
                (net * W / y - terms.fixedSideCosts()) / (1 + terms.proportionalShare());
            r.targetNetYield = highestPrice(net > 0 ? bound : NAN, garage, [&](qint64 euro) {
                const qint64 p = purchaseOf(euro);
                return qint128(net) * Rate::Whole >= qint128(y) * (p + terms.sideCosts(p));
            });
        }
    }
    if (a.targetCashFlowCents) {
        if (!hasNet) {
            r.targetCashFlow.status = Status::NoFigures;
        } else {
            // rent − costs − target >= P × (1 − equity share) × annuity / 12
            const qint64 room = r.monthlyRentCents - r.costsMonthlyCents - *a.targetCashFlowCents;
            const double perCent = (W - terms.equity.units) * terms.annuity.units;
            double bound = room < 0 ? NAN : INFINITY;
            if (room >= 0 && perCent > 0)
                bound = room * 12 * W * W / perCent;
            r.targetCashFlow = highestPrice(bound, garage, [&](qint64 euro) {
                return terms.monthlyRate(purchaseOf(euro)) <= room;
            });
        }
    }
    if (a.targetPriceFactorHundredths && *a.targetPriceFactorHundredths > 0) {
        const qint64 f = *a.targetPriceFactorHundredths;
        if (!hasRent) {
            r.targetPriceFactor.status = Status::NoFigures;
        } else {
            // P / yearly rent <= f / 100
            const double bound = double(f) * r.yearlyRentCents / 100;
            r.targetPriceFactor = highestPrice(bound, garage, [&](qint64 euro) {
                return qint128(purchaseOf(euro)) * 100 <= qint128(f) * r.yearlyRentCents;
            });
        }
    }

    if (a.targetCashFlowAfterTaxCents) {
        if (!r.cashFlowAfterTaxCents)
            r.targetCashFlowAfterTax.status = Status::NoFigures;
        else
            findAfterTaxTarget(r, a, terms, *a.targetCashFlowAfterTaxCents);
    }

    // The lowest price meets them all; one that no price meets, or one without its figures,
    // decides the whole.
    TargetPrice &all = r.targetPrice;
    for (const TargetPrice *one :
         {&r.targetNetYield, &r.targetCashFlow, &r.targetPriceFactor, &r.targetCashFlowAfterTax}) {
        if (one->status == Status::Unreachable || all.status == Status::Unreachable) {
            all = {Status::Unreachable, 0};
        } else if (one->status == Status::NoFigures || all.status == Status::NoFigures) {
            all = {Status::NoFigures, 0};
        } else if (one->status == Status::Price) {
            if (all.status != Status::Price || one->euro < all.euro)
                all = *one;
        } else if (one->status == Status::NoLimit && all.status == Status::NotSet) {
            all = *one;
        }
    }
}

// Tax and ten years ---------------------------------------------------------------------------

constexpr int SaleYear = 10; // a private sale is tax-free after ten years

// The linear AfA rate of a residential building by its year built (§ 7 (4) EStG); an unknown
// year takes the rate of most buildings, 1925 to 2022.
Rate linearAfaRate(int yearBuilt)
{
    if (yearBuilt >= 2023)
        return Rate::percent(3);
    if (yearBuilt > 0 && yearBuilt < 1925)
        return Rate::percent(2.5);
    return Rate::percent(2);
}

// The depreciation's terms: its basis, its rate, and whether it is taken on the book value.
void findAfa(CalcResult &r, const CalcListing &listing, const CalcAssumptions &a)
{
    const std::optional<Rate> &own = listing.overrides.buildingShare;
    r.buildingShareRate = own ? *own : a.buildingShare;
    r.buildingShareOwn = own.has_value();
    r.incomeTaxRate = a.incomeTax;
    r.afaYearAssumed = r.yearBuilt <= 0;
    r.afaDegressivePossible = r.yearBuilt >= 2023;
    r.afaDegressive = r.afaDegressivePossible && listing.overrides.degressiveAfa;
    r.afaRate = r.afaDegressive ? Rate::percent(5) : linearAfaRate(r.yearBuilt);
    if (r.sideCostsCents)
        r.afaBasisCents = Cents::ofRate(r.purchaseCents + *r.sideCostsCents, r.buildingShareRate);
}

// A year as computeTaxAndTenYears needs it: CalcYear's amounts without their optionals, so
// the ten rows need not be made empty first (the figures after tax are there when
// hasTaxFigures says so).
struct TaxYear
{
    int year;
    qint64 interestCents, repaymentCents, balanceCents, rentCents, costsCents, afaCents;
    qint64 cashFlowCents, taxEffectCents, cashFlowAfterTaxCents;
};

bool hasTaxFigures(const CalcResult &r)
{
    return r.cashFlowCents.has_value() && r.sideCostsCents.has_value();
}

// The loan, rent, costs, AfA and tax of the years 1 to count into out, whose rows are fresh
// (default-made: their optional amounts absent). Every amount is rounded to the cent where it
// is made: interest each month, the grown rent and costs each year from the year before, the
// AfA and the tax effect each year.
// Row: CalcYear, or TaxYear where no row is kept.
template <typename Row>
void fillYears(const CalcResult &r, const CalcAssumptions &a, Row *out, int count)
{
    const bool hasNet = r.cashFlowCents.has_value();
    const bool hasTax = hasTaxFigures(r);
    qint64 balance = r.loanCents;
    qint64 rent = r.yearlyRentCents;
    qint64 fixedCosts = r.costsYearlyCents - r.rentLossCents; // all but the rent loss
    qint64 bookValue = r.afaBasisCents;
    const qint64 linearAfa = Cents::ofRate(r.afaBasisCents, r.afaRate);
    const MonthlyInterest interestOf(a.interest.units);
    for (int year = 1; year <= count; ++year) {
        // Each amount in a local first, the row written once: cheaper than assigning a fresh
        // row, whose optional members the compiler copies through memory.
        qint64 repaymentSum = 0;
        const qint64 interestSum = loanYear(balance, r.monthlyRateCents, interestOf, repaymentSum);
        if (year > 1) {
            rent = Cents::ofRate(rent, Rate{Rate::Whole} + a.rentIncrease);
            fixedCosts = Cents::ofRate(fixedCosts, Rate{Rate::Whole} + a.costIncrease);
        }
        const qint64 costs = fixedCosts + Cents::ofRate(rent, r.rentLossRate);
        // Degressive: the rate of the book value left. It stays above the linear rate of the
        // rest of the useful life for longer than ten years, so no switch is made here.
        const qint64 afa =
            std::min(r.afaDegressive ? Cents::ofRate(bookValue, r.afaRate) : linearAfa, bookValue);
        bookValue -= afa;
        Row &row = out[year - 1];
        row.year = year;
        row.interestCents = interestSum;
        row.repaymentCents = repaymentSum;
        row.balanceCents = balance;
        row.rentCents = rent;
        row.costsCents = costs;
        row.afaCents = afa;
        if (hasNet) {
            const qint64 cashFlow = rent - costs - interestSum - repaymentSum;
            row.cashFlowCents = cashFlow;
            if (hasTax) {
                const qint64 taxEffect =
                    Cents::ofRate(-(rent - costs - interestSum - afa), r.incomeTaxRate);
                row.taxEffectCents = taxEffect;
                row.cashFlowAfterTaxCents = cashFlow + taxEffect;
            }
        }
    }
}

struct IrrSolution
{
    IrrGap gap = IrrGap::NoSolution;
    double rate = 0;
};

// The rate r at which the payments flows[0..n] (one a year, the first now) are worth nothing
// today: Σ flows[t] / (1 + r)^t = 0, between -99 % and 10.000 %, to far better than 0,01 %.
// Solved in x = 1 / (1 + r), where the value is the polynomial P(x) = Σ flows[t] × x^t, by
// Newton's steps kept inside a bracket that halves where a step leaves it. The root is the
// only one when the payments change sign once (Descartes' rule of signs), or when P divided
// by (x − root) has coefficients of one sign; else a grid over the range counts the roots.
// Σ c[t] × x^t for t = 0 … last, by Horner's rule in x² over the even and over the odd
// powers: two short chains of multiplications side by side instead of one long one.
double polynomial(const double *c, int last, double x)
{
    const double y = x * x;
    double even = 0, odd = 0;
    for (int t = last - last % 2; t >= 0; t -= 2)
        even = even * y + c[t];
    for (int t = last - (last + 1) % 2; t >= 1; t -= 2)
        odd = odd * y + c[t];
    return even + x * odd;
}

IrrSolution solveIrr(const double *flows, int n)
{
    // P's slope has the coefficients (t + 1) × flows[t + 1].
    constexpr int MostTerms = 64;
    double slopes[MostTerms];
    for (int t = 0; t < std::min(n, MostTerms); ++t)
        slopes[t] = (t + 1) * flows[t + 1];
    const auto value = [&](double x, double *slope) {
        if (n <= MostTerms) {
            *slope = polynomial(slopes, n - 1, x);
            return polynomial(flows, n, x);
        }
        double v = 0, d = 0;
        for (int t = n; t >= 0; --t) {
            d = d * x + v;
            v = v * x + flows[t];
        }
        *slope = d;
        return v;
    };
    // A root between lo and hi, where P has opposite signs (rising: P(hi) > 0).
    const auto refine = [&](double lo, double hi, bool rising) {
        double slope = 0;
        // First guess: the whole gain earned at the end, (−flows[0] / flows[n])^(1/n).
        double x = flows[0] * flows[n] < 0 ? std::pow(-flows[0] / flows[n], 1.0 / n) : 1 / 1.1;
        if (!(x > lo && x < hi))
            x = (lo + hi) / 2;
        for (int step = 0; step < 200; ++step) {
            const double v = value(x, &slope);
            if (v == 0)
                return x;
            ((v > 0) == rising ? hi : lo) = x;
            double next = slope != 0 ? x - v / slope : lo;
            if (!(next > lo && next < hi))
                next = (lo + hi) / 2;
            if (std::abs(next - x) <= 1e-9 * x)
                return next;
            x = next;
        }
        return x;
    };
    const auto signChanges = [](const double *c, int count) {
        int changes = 0, sign = 0;
        for (int t = 0; t < count; ++t) {
            const int s = (c[t] > 0) - (c[t] < 0);
            if (s != 0 && sign != 0 && s != sign)
                ++changes;
            if (s != 0)
                sign = s;
        }
        return changes;
    };
    const int changes = signChanges(flows, n + 1);
    if (changes == 0)
        return {IrrGap::NoSignChange, 0};
    constexpr double Lowest = 1 / 101.0, Highest = 100; // r = 10.000 %, r = -99 %
    double slope = 0;
    const double low = value(Lowest, &slope), high = value(Highest, &slope);
    if ((low > 0) != (high > 0) && low != 0 && high != 0) {
        const double x = refine(Lowest, Highest, high > 0);
        if (changes == 1)
            return {IrrGap::None, 1 / x - 1};
        // P(x) = (x − root) × Q(x): Q's coefficients by synthetic division from the top.
        double quotient[64];
        if (n <= 64) {
            double carry = 0;
            for (int t = n; t >= 1; --t) {
                carry = carry * x + flows[t];
                quotient[t - 1] = carry;
            }
            if (signChanges(quotient, n) == 0)
                return {IrrGap::None, 1 / x - 1};
        }
    } else if (changes == 1) {
        return {IrrGap::NoSolution, 0};
    }
    // Several sign changes: the roots are counted on a grid, evenly spaced in log(1 + r).
    constexpr int Points = 160;
    const double step = std::pow(Highest / Lowest, 1.0 / Points);
    int found = 0;
    double rate = 0;
    double previousX = Lowest, previous = low;
    for (int k = 1; k <= Points; ++k) {
        const double nextX = k == Points ? Highest : previousX * step;
        const double next = value(nextX, &slope);
        if ((previous > 0) != (next > 0)) {
            if (++found > 1)
                return {IrrGap::Ambiguous, 0};
            rate = 1 / refine(previousX, nextX, next > 0) - 1;
        }
        previousX = nextX;
        previous = next;
    }
    return found == 0 ? IrrSolution{IrrGap::NoSolution, 0} : IrrSolution{IrrGap::None, rate};
}

// The first year's tax, the sale after ten years and the return on the investor's own money.
void computeTaxAndTenYears(CalcResult &r, const CalcListing &listing, const CalcAssumptions &a)
{
    findAfa(r, listing, a);
    TaxYear years[SaleYear];
    fillYears(r, a, years, SaleYear);
    r.firstYearInterestCents = years[0].interestCents;
    if (!hasTaxFigures(r)) {
        r.irrGap = IrrGap::NoFigures;
        return;
    }
    r.afaCents = years[0].afaCents;
    r.taxableResultCents =
        r.yearlyRentCents - r.costsYearlyCents - years[0].interestCents - years[0].afaCents;
    r.taxEffectCents = years[0].taxEffectCents;
    r.cashFlowAfterTaxCents = *r.cashFlowCents + Cents::divided(*r.taxEffectCents, 12);

    qint64 value = r.purchaseCents;
    for (int year = 1; year <= SaleYear; ++year)
        value = Cents::ofRate(value, Rate{Rate::Whole} + a.valueIncrease);
    r.saleValueCents = value;
    r.saleBalanceCents = years[SaleYear - 1].balanceCents;
    r.capitalCents = r.equityCents + *r.sideCostsCents;
    if (*r.capitalCents <= 0) {
        r.irrGap = IrrGap::NoCapital;
        return;
    }
    double flows[SaleYear + 1];
    flows[0] = -double(*r.capitalCents);
    for (int year = 1; year <= SaleYear; ++year)
        flows[year] = double(years[year - 1].cashFlowAfterTaxCents);
    flows[SaleYear] += double(value - *r.saleBalanceCents);
    const IrrSolution irr = solveIrr(flows, SaleYear);
    r.irrGap = irr.gap;
    if (irr.gap == IrrGap::None)
        r.tenYearIrrBasisPoints = std::llround(irr.rate * 10000);
}

} // namespace

CalcResult Calculation::compute(const CalcListing &listing, const CalcAssumptions &a,
                                const CalcContext &context)
{
    CalcResult r;
    const std::optional<Rate> tax = findLandAndTax(r, listing, context);
    findKreis(r, listing, a, context);
    if (!tax)
        r.gaps |= quint8(CalcGap::NoTax);
    if (listing.priceEuro <= 0 || listing.priceEuro > MaxPriceEuro) {
        r.gaps |= quint8(CalcGap::NoPrice);
        return r;
    }

    // Purchase and its side costs
    r.priceCents = listing.priceEuro * 100;
    r.garageCents = std::clamp(listing.garagePriceEuro, qint64(0), MaxPriceEuro) * 100;
    r.purchaseCents = r.priceCents + r.garageCents;
    const qint64 p = r.purchaseCents;

    // Rent: the actual one, else (where the user chose it) the Kreis's level with the markup
    // for a new letting, else the target rent of the living area; a commission of monthly
    // rents needs it.
    r.areaCentiSqm = std::max(listing.livingAreaCentiSqm, qint64(0));
    r.targetRentPerSqmCents = context.targetRentPerSqmCents;
    const std::optional<qint64> &ownRent = listing.overrides.coldRentCents;
    if (ownRent && *ownRent > 0) {
        r.rentBasis = RentBasis::Own;
        r.monthlyRentCents = *ownRent;
    } else if (listing.coldRentCents && *listing.coldRentCents > 0) {
        r.rentBasis = RentBasis::Actual;
        r.monthlyRentCents = *listing.coldRentCents;
    } else if (r.areaCentiSqm > 0 && r.levelRentPerSqmCents > 0) {
        r.rentBasis = RentBasis::Level;
        r.monthlyRentCents = Cents::divided(r.levelRentPerSqmCents * r.areaCentiSqm, 100);
    } else if (r.areaCentiSqm > 0 && context.targetRentPerSqmCents > 0) {
        r.rentBasis = RentBasis::Target;
        r.monthlyRentCents = Cents::divided(context.targetRentPerSqmCents * r.areaCentiSqm, 100);
    } else {
        r.gaps |= quint8(CalcGap::NoRent);
    }
    r.yearlyRentCents = r.monthlyRentCents * 12;
    const bool hasRent = r.rentBasis != RentBasis::None;

    // The commission: the user's own rate, else the exposé's terms, else the default of the
    // kind of property (also for monthly rents without any rent).
    const std::optional<Rate> &own = listing.overrides.commission;
    const Rate usual =
        listing.type == ObjectType::Other ? a.commissionOther : a.commissionFlatOrHouse;
    r.commissionSource = InputSource::Assumption;
    if (own) {
        r.commission = Commission::ofRate(*own);
    } else if (listing.commission.centsOf(p, r.monthlyRentCents)) {
        r.commission = listing.commission;
        r.commissionSource = InputSource::Expose;
    } else {
        r.commission = Commission::ofRate(usual);
    }
    const PriceTerms terms{tax.value_or(Rate{}), a.notary,      r.commission,
                           r.monthlyRentCents,   a.equityShare, a.interest + a.repayment};
    r.notaryRate = a.notary;
    r.notaryCents = Cents::ofRate(p, a.notary);
    r.commissionCents = terms.commissionOf(p);
    r.commissionRate = r.commission.kind == Commission::Kind::Rate && !r.commission.plusVat
                           ? r.commission.rate
                           : Rate{Cents::divided(r.commissionCents * Rate::Whole, p)};
    if (tax) {
        r.taxRate = *tax;
        r.taxCents = Cents::ofRate(p, *tax);
        r.sideCostsCents = terms.sideCosts(p);
        r.sideCostsRate = *tax + a.notary + r.commissionRate;
        r.totalInvestmentCents = p + *r.sideCostsCents;
    }

    // Financing
    r.equityRate = a.equityShare;
    r.equityCents = terms.equityOf(p);
    r.loanCents = p - r.equityCents;
    r.monthlyRateCents = terms.monthlyRate(p);
    r.firstInterestCents = Cents::divided(r.loanCents * a.interest.units, MonthsWhole);
    r.firstRepaymentCents = r.monthlyRateCents - r.firstInterestCents;

    // Costs the landlord cannot pass on, per year. Without a year built the rate of the
    // oldest buildings is assumed, so the costs are not understated.
    r.yearBuilt = listing.yearBuilt > 0 ? listing.yearBuilt : 0;
    r.age = r.yearBuilt > 0 ? std::max(context.day.year() - r.yearBuilt, 0) : 0;
    r.units = std::max(listing.units, 1);
    r.unitsEstimated = listing.unitsEstimated && listing.units > 1;
    r.rentLossRate = a.rentLoss;
    r.rentLossCents = Cents::ofRate(r.yearlyRentCents, a.rentLoss);
    const std::optional<qint64> &hausgeld = listing.overrides.hausgeldShareCents;
    r.hausgeldCents = std::max(listing.hausgeldCents, qint64(0));
    if (hausgeld && *hausgeld >= 0) {
        // The owner's share of the Hausgeld holds the management and the maintenance reserve.
        r.hausgeldShareCents = *hausgeld;
        r.costsYearlyCents = *hausgeld * 12 + r.rentLossCents;
    } else if (a.hausgeldShare && listing.type == ObjectType::Flat && r.hausgeldCents > 0) {
        // The user chose the exposé's Hausgeld for flats: its share that is not recoverable.
        r.hausgeldFromExpose = true;
        r.hausgeldShareRate = *a.hausgeldShare;
        r.hausgeldShareCents = Cents::ofRate(r.hausgeldCents, r.hausgeldShareRate);
        r.costsYearlyCents = *r.hausgeldShareCents * 12 + r.rentLossCents;
    } else {
        r.maintenancePerSqmCents =
            r.yearBuilt > 0 ? maintenancePerSqm(a, r.age) : a.maintenanceFrom32Cents;
        if (r.areaCentiSqm > 0)
            r.maintenanceCents = Cents::divided(r.areaCentiSqm * r.maintenancePerSqmCents, 100);
        else
            r.gaps |= quint8(CalcGap::NoArea);
        r.managementPerUnitCents =
            listing.type == ObjectType::Flat ? a.managementFlatCents : a.managementOtherCents;
        r.managementCents = r.units * r.managementPerUnitCents;
        r.costsYearlyCents = r.maintenanceCents + r.managementCents + r.rentLossCents;
    }
    r.costsMonthlyCents = Cents::divided(r.costsYearlyCents, 12);
    const bool hasNet = hasRent && (r.areaCentiSqm > 0 || r.hausgeldShareCents);

    // The figures
    if (hasRent)
        r.priceFactorHundredths = Cents::divided(p * 100, r.yearlyRentCents);
    if (hasNet) {
        r.cashFlowCents = r.monthlyRentCents - r.costsMonthlyCents - r.monthlyRateCents;
        if (r.totalInvestmentCents)
            r.netYieldBasisPoints = Cents::divided((r.yearlyRentCents - r.costsYearlyCents) * 10000,
                                                   *r.totalInvestmentCents);
    }
    if (r.sideCostsCents) {
        const qint64 capital = r.equityCents + *r.sideCostsCents;
        if (capital <= 0)
            r.gaps |= quint8(CalcGap::NoCapital);
        else if (r.cashFlowCents)
            r.equityReturnBasisPoints =
                Cents::divided((*r.cashFlowCents + r.firstRepaymentCents) * 12 * 10000, capital);
    }
    computeTaxAndTenYears(r, listing, a);
    findTargetPrices(r, a, terms, hasRent, hasNet);
    return r;
}

std::vector<CalcYear> Calculation::years(const CalcResult &r, const CalcAssumptions &a, int count)
{
    std::vector<CalcYear> rows;
    if (r.has(CalcGap::NoPrice) || count <= 0)
        return rows;
    rows.resize(size_t(count));
    fillYears(r, a, rows.data(), count);
    return rows;
}

std::optional<double> Calculation::internalRate(const std::vector<qint64> &flowsCents, IrrGap *gap)
{
    std::vector<double> flows(flowsCents.begin(), flowsCents.end());
    const IrrSolution solution = flows.size() < 2 ? IrrSolution{IrrGap::NoSignChange, 0}
                                                  : solveIrr(flows.data(), int(flows.size()) - 1);
    if (gap)
        *gap = solution.gap;
    return solution.gap == IrrGap::None ? std::optional<double>(solution.rate) : std::nullopt;
}

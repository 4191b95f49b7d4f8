#include "calc/Calculation.h"

#include "calc/Cents.h"
#include "calc/PostCodeTable.h"
#include "calc/TransferTaxTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MonthsWhole = 12 * Rate::Whole;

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
    long double proportionalShare() const
    {
        long double share = (long double)(tax.units + notary.units) / Rate::Whole;
        if (commission.isProportional())
            share += (long double)commission.rate.units / Rate::Whole *
                     (commission.plusVat ? 100 + Commission::VatPercent : 100) / 100;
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

// The highest listing price in whole euro at which meets(price) holds, starting from the
// closed-form bound (purchase price in cents, rounding of the steps left out) and corrected by
// the steps' own rounding, which moves it by a few cents at most.
template <typename Meets>
TargetPrice highestPrice(long double boundCents, qint64 garageCents, Meets meets)
{
    using Status = TargetPrice::Status;
    if (std::isnan(boundCents))
        return {Status::Unreachable, 0};
    const long double maxCents = (long double)(Calculation::MaxPriceEuro)*100 + garageCents;
    if (boundCents > maxCents)
        return {Status::NoLimit, 0};
    qint64 euro = qint64(std::floor((boundCents - garageCents) / 100));
    euro = std::clamp(euro, qint64(0), Calculation::MaxPriceEuro);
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

void findTargetPrices(CalcResult &r, const CalcAssumptions &a, const PriceTerms &terms,
                      bool hasRent, bool hasNet)
{
    using Status = TargetPrice::Status;
    const long double W = Rate::Whole;
    const qint64 garage = r.garageCents;
    const auto purchaseOf = [garage](qint64 euro) { return euro * 100 + garage; };
    const qint64 net = r.yearlyRentCents - r.costsYearlyCents;

    if (a.targetNetYield && a.targetNetYield->units > 0) {
        const qint64 y = a.targetNetYield->units;
        if (!hasNet || !r.sideCostsRate) {
            r.targetNetYield.status = Status::NoFigures;
        } else {
            // net / (P × (1 + proportional share) + fixed side costs) >= y
            const long double bound =
                (net * W / y - terms.fixedSideCosts()) / (1 + terms.proportionalShare());
            r.targetNetYield = highestPrice(net > 0 ? bound : NAN, garage, [&](qint64 euro) {
                const qint64 p = purchaseOf(euro);
                return (long double)net * W >= (long double)y * (p + terms.sideCosts(p));
            });
        }
    }
    if (a.targetCashFlowCents) {
        if (!hasNet) {
            r.targetCashFlow.status = Status::NoFigures;
        } else {
            // rent − costs − target >= P × (1 − equity share) × annuity / 12
            const qint64 room = r.monthlyRentCents - r.costsMonthlyCents - *a.targetCashFlowCents;
            const long double perCent = (W - terms.equity.units) * terms.annuity.units;
            long double bound = room < 0 ? NAN : INFINITY;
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
            const long double bound = (long double)f * r.yearlyRentCents / 100;
            r.targetPriceFactor = highestPrice(bound, garage, [&](qint64 euro) {
                return (long double)purchaseOf(euro) * 100 <= (long double)f * r.yearlyRentCents;
            });
        }
    }

    // The lowest price meets them all; one that no price meets, or one without its figures,
    // decides the whole.
    TargetPrice &all = r.targetPrice;
    for (const TargetPrice *one : {&r.targetNetYield, &r.targetCashFlow, &r.targetPriceFactor}) {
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

} // namespace

CalcResult Calculation::compute(const CalcListing &listing, const CalcAssumptions &a,
                                const CalcContext &context)
{
    CalcResult r;
    const std::optional<Rate> tax = findLandAndTax(r, listing, context);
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

    // Rent: the actual one, else the target rent of the living area; a commission of
    // monthly rents needs it.
    r.areaCentiSqm = std::max(listing.livingAreaCentiSqm, qint64(0));
    r.targetRentPerSqmCents = context.targetRentPerSqmCents;
    const std::optional<qint64> &ownRent = listing.overrides.coldRentCents;
    if (ownRent && *ownRent > 0) {
        r.rentBasis = RentBasis::Own;
        r.monthlyRentCents = *ownRent;
    } else if (listing.coldRentCents && *listing.coldRentCents > 0) {
        r.rentBasis = RentBasis::Actual;
        r.monthlyRentCents = *listing.coldRentCents;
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
    if (hausgeld && *hausgeld >= 0) {
        // The owner's share of the Hausgeld holds the management and the maintenance reserve.
        r.hausgeldShareCents = *hausgeld;
        r.costsYearlyCents = *hausgeld * 12 + r.rentLossCents;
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
    findTargetPrices(r, a, terms, hasRent, hasNet);
    return r;
}

std::vector<CalcYear> Calculation::years(const CalcResult &r, const CalcAssumptions &a, int count)
{
    std::vector<CalcYear> rows;
    if (r.has(CalcGap::NoPrice))
        return rows;
    const bool hasNet = r.cashFlowCents.has_value();
    qint64 balance = r.loanCents;
    for (int year = 1; year <= count; ++year) {
        CalcYear row;
        row.year = year;
        for (int month = 0; month < 12; ++month) {
            const qint64 interest = Cents::divided(balance * a.interest.units, MonthsWhole);
            const qint64 repayment = std::clamp(r.monthlyRateCents - interest, qint64(0), balance);
            balance -= repayment;
            row.interestCents += interest;
            row.repaymentCents += repayment;
        }
        row.balanceCents = balance;
        if (hasNet)
            row.cashFlowCents =
                r.yearlyRentCents - r.costsYearlyCents - row.interestCents - row.repaymentCents;
        rows.push_back(row);
    }
    return rows;
}

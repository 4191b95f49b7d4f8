#pragma once

#include "calc/Commission.h"
#include "calc/Land.h"
#include "calc/Rate.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

// Where an input of the calculation comes from, as the steps mark it.
enum class InputSource
{
    Expose,     // "aus dem Exposé"
    Estimated,  // "geschätzt"
    Assumption, // "Annahme"
};

// How the Land, and with it the land-transfer tax, was found.
enum class LandSource
{
    None,          // no Land and no tax of the settings panel: no side costs
    PostCode,      // the listing's post code lies in one Land
    PostCodeTwo,   // the post code lies in two Länder: the Land of most of its municipalities
    SearchAddress, // no usable post code: the Land named in the search's address
    Settings,      // neither: the tax of the settings panel, no Land
    Chosen,        // the user's choice for this listing
};

enum class RentBasis
{
    None,
    Actual, // "Ist": the cold rent the exposé gives
    Target, // "Soll": the target rent per m² times the living area
    Own,    // the user's own figure for this listing
    Level,  // "geschätzt (Mietniveau)": the Kreis's rent level with a markup times the area
};

// Why figures are missing; several may hold.
enum class CalcGap : quint8
{
    NoPrice = 1,    // no purchase price: no figure at all
    NoRent = 2,     // no actual rent and no target rent (no living area or no target rent per m²)
    NoArea = 4,     // no living area: no maintenance, so no net figures
    NoTax = 8,      // no Land and no tax of the settings panel: no side costs
    NoCapital = 16, // neither equity nor side costs: no return on equity
};

// Why the return over ten years (IRR) is missing.
enum class IrrGap
{
    None,         // the rate is there
    NoFigures,    // no cash flow after tax (no rent, area or side costs): nothing to solve
    NoCapital,    // neither equity nor side costs: no money of the investor's own to return on
    NoSignChange, // every payment has the same sign: no rate makes their value zero
    Ambiguous,    // the payments change sign more than once and several rates solve them
    NoSolution,   // no rate between -99 % and 10.000 % makes their value zero
};

// The highest listing price at which one target is still met, in whole euro.
struct TargetPrice
{
    enum class Status
    {
        NotSet,      // no such target
        Price,       // euro holds the price
        Unreachable, // no price of at least 1 € meets the target
        NoLimit,     // every price meets it (no loan payments, for example)
        NoFigures,   // the figures the target needs are missing
    };
    Status status = Status::NotSet;
    qint64 euro = 0;
};

// Everything one calculation found: its inputs as used and every intermediate amount, so each
// step can be shown and checked. Amounts in cents; a figure whose inputs are missing is empty.
struct CalcResult
{
    quint8 gaps = 0; // CalcGap flags
    bool has(CalcGap gap) const { return gaps & quint8(gap); }

    // Price
    qint64 priceCents = 0;    // the listing's price
    qint64 garageCents = 0;   // the garage's price
    qint64 purchaseCents = 0; // both: what the side costs and the loan are reckoned on

    // Land and tax
    Land land = Land::None;
    Land otherLand = Land::None; // the second Land of a post code in two
    QString postCode;            // the listing's, when it found the Land
    LandSource landSource = LandSource::None;
    QDate taxSince; // the day the Land's rate took effect
    Rate taxRate;
    qint64 taxCents = 0;
    Rate notaryRate;
    qint64 notaryCents = 0;
    Commission commission; // the terms reckoned with: the user's rate, the exposé's, the default
    InputSource commissionSource = InputSource::Assumption;
    qint64 commissionCents = 0;
    // The commission's share of the purchase: the rate itself where the commission is a rate
    // without VAT added, else commissionCents / purchase to the nearest thousandth of a per cent.
    Rate commissionRate;

    // Financing
    Rate equityRate;
    qint64 equityCents = 0;
    qint64 loanCents = 0;
    qint64 monthlyRateCents = 0;    // annuity: loan × (interest + repayment) / 12
    qint64 firstInterestCents = 0;  // interest of the first month
    qint64 firstRepaymentCents = 0; // rate − interest of the first month

    // The local rent level: the Kreis of the listing's post code and its Zensus 2022 average
    // cold rent per m² and month (stock rents, not asking rents); the rent the listing states
    // (the user's own before the exposé's) per m² and how far it lies from the level.
    QString kreisName;                // empty: the post code finds no Kreis
    qint64 kreisLevelPerSqmCents = 0; // 0 without a Kreis
    std::optional<qint64> statedRentPerSqmCents;
    std::optional<qint64> rentAgainstLevelPercent; // "Ist zu Niveau", whole per cent

    // Rent and costs
    RentBasis rentBasis = RentBasis::None;
    qint64 targetRentPerSqmCents = 0; // for the target rent
    // The user's choice of the level for listings without a rent: the markup for a new
    // letting and the level raised by it, to the cent; 0 where not chosen or without a Kreis.
    Rate levelMarkupRate;
    qint64 levelRentPerSqmCents = 0;
    qint64 monthlyRentCents = 0;
    qint64 yearlyRentCents = 0;
    qint64 areaCentiSqm = 0;
    int yearBuilt = 0; // 0: unknown, the oldest buildings' rate assumed
    int age = 0;
    qint64 maintenancePerSqmCents = 0;
    qint64 maintenanceCents = 0; // per year
    int units = 1;
    bool unitsEstimated = false; // from the living area, the exposé names none
    qint64 managementPerUnitCents = 0;
    qint64 managementCents = 0; // per year
    qint64 hausgeldCents = 0;   // per month, as the exposé states it; 0 when it gives none
    // Per month, not recoverable: the user's own figure, or hausgeldShareRate of the exposé's
    // Hausgeld (hausgeldFromExpose); either replaces the maintenance and the management.
    std::optional<qint64> hausgeldShareCents;
    bool hausgeldFromExpose = false;
    Rate hausgeldShareRate;
    Rate rentLossRate;
    qint64 rentLossCents = 0;    // per year
    qint64 costsYearlyCents = 0; // not recoverable from the tenant
    qint64 costsMonthlyCents = 0;

    // The figures
    std::optional<qint64> sideCostsCents;
    std::optional<Rate> sideCostsRate; // tax + notary + commissionRate
    std::optional<qint64> totalInvestmentCents;
    std::optional<qint64> priceFactorHundredths; // purchase price / yearly cold rent
    std::optional<qint64> netYieldBasisPoints;   // hundredths of a per cent
    std::optional<qint64> cashFlowCents;         // per month, before tax
    std::optional<qint64> equityReturnBasisPoints;

    // Tax of the first year (see Calculation::compute): depreciation on the building's share
    // of the purchase price plus its side costs; the year's taxable result (rent − rent loss −
    // maintenance − management − interest − AfA) and its effect on the user's income tax.
    Rate buildingShareRate;
    bool buildingShareOwn = false; // the user's figure for this listing
    qint64 afaBasisCents = 0;      // building share of (purchase + side costs)
    Rate afaRate;                  // per year: 2,5 %, 2 %, 3 % by the year built, or 5 % degressive
    bool afaDegressive = false;    // 5 % of the remaining book value each year, chosen
    bool afaDegressivePossible = false; // built from 2023: the degressive AfA may be chosen
    bool afaYearAssumed = false;        // no year built: the rate of 1925–2022 assumed
    Rate incomeTaxRate;
    std::optional<qint64> afaCents;               // first year
    std::optional<qint64> firstYearInterestCents; // the loan's interest of the first year
    std::optional<qint64> taxableResultCents;     // first year; negative: a loss
    std::optional<qint64> taxEffectCents;         // first year; positive: tax saved
    std::optional<qint64> cashFlowAfterTaxCents;  // "Cashflow n. St./Monat": per month

    // Ten years, then the sale (tax-free after ten years) and the loan repaid
    std::optional<qint64> capitalCents;          // equity + side costs, paid at the start
    std::optional<qint64> saleValueCents;        // the purchase price grown for ten years
    std::optional<qint64> saleBalanceCents;      // the loan left at the end of year ten
    std::optional<qint64> tenYearIrrBasisPoints; // "Rendite 10 J. (IRR)", hundredths of a %
    IrrGap irrGap = IrrGap::NoFigures;

    TargetPrice targetNetYield;
    TargetPrice targetCashFlow;
    TargetPrice targetPriceFactor;
    TargetPrice targetCashFlowAfterTax;
    TargetPrice targetPrice; // the lowest of the four prices; Unreachable when one is
    // The cash flow after tax at the listing's own price misses its target. Where the tax
    // saved on AfA and interest outgrows the loan's rate (much equity), that cash flow grows
    // with the price: no price is too high for it, yet the listing's own may be too low.
    bool targetMissedAtPrice = false;

    // True when the user set a target and the listing's price meets every one set: the lowest
    // target price is at or above the price, or every price meets them.
    bool targetsMet() const
    {
        return !targetMissedAtPrice && (targetPrice.status == TargetPrice::Status::NoLimit ||
                                        (targetPrice.status == TargetPrice::Status::Price &&
                                         targetPrice.euro * 100 >= priceCents));
    }
};

// One year of the loan, the rent and the costs, the tax and the cash flow. Rent and costs
// grow by the assumed rates from the first year's; every amount is in cents.
struct CalcYear
{
    int year = 0; // 1 for the first year
    qint64 interestCents = 0;
    qint64 repaymentCents = 0;
    qint64 balanceCents = 0; // left at the year's end
    qint64 rentCents = 0;    // cold rent of the year
    qint64 costsCents = 0;   // not recoverable: maintenance, management (or Hausgeld), rent loss
    qint64 afaCents = 0;     // depreciation of the year; 0 without side costs
    std::optional<qint64> cashFlowCents;  // rent − costs − payments of the year
    std::optional<qint64> taxEffectCents; // −(rent − costs − interest − AfA) × tax rate
    std::optional<qint64> cashFlowAfterTaxCents; // cash flow + tax effect
};

#pragma once

#include "calc/Rate.h"

#include <QtGlobal>

#include <optional>

// The investor's assumptions, each with its default. Amounts in cents, rates exact.
struct CalcAssumptions
{
    Rate equityShare = Rate::percent(20); // of the purchase price; the rest is the loan
    Rate interest = Rate::percent(3.6);   // per year
    Rate repayment = Rate::percent(2);    // initial repayment per year
    Rate notary = Rate::percent(2);       // notary and land register, of the purchase price
    Rate commissionFlatOrHouse = Rate::percent(3.57); // when the exposé names none
    Rate commissionOther = Rate::percent(7.14);
    // Maintenance per m² of living area and year by the building's age in years.
    qint64 maintenanceUnder22Cents = 1150;
    qint64 maintenanceFrom22Cents = 1458;
    qint64 maintenanceFrom32Cents = 1862;
    // Management per unit and year.
    qint64 managementFlatCents = 43900;
    qint64 managementOtherCents = 36700;
    Rate rentLoss = Rate::percent(2); // of the cold rent

    // Tax: the depreciation (AfA) is reckoned on the building's share of the purchase price
    // plus its side costs (the land itself does not wear out); the tax effect of a year's
    // result at the user's personal marginal rate.
    Rate buildingShare = Rate::percent(75);
    Rate incomeTax = Rate::percent(42);
    // Ten years: growth per year, each year's amount rounded to the cent.
    Rate rentIncrease = Rate::percent(1.5); // the cold rent
    Rate costIncrease = Rate::percent(2);   // maintenance and management (or the Hausgeld)
    Rate valueIncrease = Rate::percent(1);  // the value the flat is sold at after ten years

    // Listings without an actual rent take the rent level of their Kreis (Zensus 2022 stock
    // rents) raised by this markup for a new letting, instead of the settings panel's target
    // rent; absent: the target rent. DefaultLevelMarkup is the markup a user starts from.
    std::optional<Rate> kreisLevelMarkup;
    static constexpr Rate DefaultLevelMarkup = Rate::percent(20);
    // Flats whose exposé states a Hausgeld take this share of it as the costs the landlord
    // cannot pass on (management and maintenance reserve) instead of the estimated maintenance
    // and management; absent: the estimate. DefaultHausgeldShare, 40 %, is the commonly cited
    // rule that about 60 % of a flat's Hausgeld are operating costs recoverable from the tenant
    // (BetrKV), the rest, management and the reserve, the owner's (e.g. uamr.de/?p=3322,
    // "durchschnittlich rund 60 % des Hausgeldes"); the share varies from building to building.
    std::optional<Rate> hausgeldShare;
    static constexpr Rate DefaultHausgeldShare = Rate::percent(40);

    // The user's targets; each one optional. A target price is sought for each one set.
    std::optional<Rate> targetNetYield;                // at least this net yield
    std::optional<qint64> targetCashFlowCents;         // at least this cash flow per month
    std::optional<qint64> targetPriceFactorHundredths; // at most this price factor (20,5: 2050)
    std::optional<qint64> targetCashFlowAfterTaxCents; // at least this cash flow after tax/month

    // What a new user starts with (no stored settings): the defaults, and a target price at
    // once from two targets: a net yield of 4 % and no monthly loss after tax.
    static CalcAssumptions forNewUser()
    {
        CalcAssumptions a;
        a.targetNetYield = Rate::percent(4);
        a.targetCashFlowAfterTaxCents = 0;
        return a;
    }
};

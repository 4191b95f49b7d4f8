#pragma once

#include "calc/Commission.h"
#include "calc/Land.h"
#include "calc/Rate.h"

#include <QString>
#include <QStringView>

#include <optional>

// The kinds of object the assumptions tell apart: the buyer's usual commission (flats and
// single-family houses share it with the seller) and the management cost per unit.
enum class ObjectType
{
    Flat,
    SingleFamilyHouse,
    Other
};

// The object type of the portal's type text ("Etagenwohnung", "Dachgeschoss", "Hochparterre",
// "Doppelhaushälfte", "Mehrfamilienhaus"); Other where it names neither a flat nor a
// single-family house.
ObjectType objectTypeFromText(QStringView text);

// The user's own figures for one listing, each replacing what the exposé gives (or what the
// post code says); the steps mark them "Annahme".
struct CalcOverrides
{
    std::optional<qint64> coldRentCents; // per month
    std::optional<Rate> commission;
    // The part of the monthly Hausgeld the landlord cannot pass on to the tenant (management
    // and the maintenance reserve): replaces the estimated maintenance and management.
    std::optional<qint64> hausgeldShareCents;
    Land land = Land::None; // None: found as usual
    // Tax: the building's share of the price (else the assumption) and, for a building from
    // 2023 on, the degressive depreciation of 5 % instead of the linear one.
    std::optional<Rate> buildingShare;
    bool degressiveAfa = false;

    bool isEmpty() const
    {
        return !coldRentCents && !commission && !hausgeldShareCents && land == Land::None &&
               !buildingShare && !degressiveAfa;
    }
};

// One listing's figures as the calculation reads them; every figure as the exposé gives it.
struct CalcListing
{
    qint64 priceEuro = 0;       // purchase price, whole euro; 0 when the exposé gives none
    qint64 garagePriceEuro = 0; // garage or parking space sold with it, whole euro; 0 for none
    std::optional<qint64> coldRentCents; // actual cold rent per month; absent, or 0: none given
    qint64 livingAreaCentiSqm = 0;       // hundredths of a m²; 0 when absent
    int yearBuilt = 0;                   // 0 when absent
    ObjectType type = ObjectType::Flat;
    Commission commission;       // the buyer's commission as the exposé states it
    QString postCode;            // as read; five digits find the Land
    int units = 1;               // rented units the management cost counts
    bool unitsEstimated = false; // units estimated from the living area, not given
    qint64 hausgeldCents = 0;    // the Hausgeld per month the exposé states; 0 when absent
    CalcOverrides overrides;

    // The cold rent per month the listing states, in cents: the user's own figure before the
    // exposé's; 0 where neither is above 0.
    qint64 statedRentCents() const
    {
        if (overrides.coldRentCents && *overrides.coldRentCents > 0)
            return *overrides.coldRentCents;
        return coldRentCents && *coldRentCents > 0 ? *coldRentCents : 0;
    }
};

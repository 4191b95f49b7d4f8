#pragma once

#include "calc/Rate.h"

#include <QtGlobal>

#include <optional>

// The buyer's commission as an exposé states it: a rate of the purchase price (price and
// garage), an amount, a number of monthly rents, none at all, or nothing said. A figure
// marked "zzgl. MwSt." is before the 19 % VAT the buyer pays on it.
struct Commission
{
    enum class Kind : quint8
    {
        Unknown,      // the exposé says nothing: the calculation assumes its default
        None,         // "Nein", "provisionsfrei", "keine", "0 %"
        Rate,         // rate
        Amount,       // cents
        MonthlyRents, // monthsHundredths × the monthly cold rent
    };

    // The VAT added to a figure "zzgl. MwSt.", in per cent.
    static constexpr qint64 VatPercent = 19;

    Kind kind = Kind::Unknown;
    ::Rate rate;                 // Kind::Rate
    qint64 cents = 0;            // Kind::Amount
    qint64 monthsHundredths = 0; // Kind::MonthlyRents: 2,38 monthly rents are 238
    bool plusVat = false;        // the figure is before VAT ("zzgl. MwSt.")

    static Commission none() { return {Kind::None, {}, 0, 0, false}; }
    static Commission ofRate(::Rate value, bool plusVat = false)
    {
        return {Kind::Rate, value, 0, 0, plusVat};
    }
    static Commission ofAmount(qint64 cents, bool plusVat = false)
    {
        return {Kind::Amount, {}, cents, 0, plusVat};
    }
    static Commission ofMonthlyRents(qint64 hundredths, bool plusVat = false)
    {
        return {Kind::MonthlyRents, {}, 0, hundredths, plusVat};
    }

    bool isKnown() const { return kind != Kind::Unknown; }
    // What the buyer pays per 100 of the figure: 119 where it is before VAT, else 100.
    qint64 grossPercent() const { return plusVat ? 100 + VatPercent : 100; }
    // Whether the commission grows with the purchase price (a rate); otherwise it is a fixed
    // amount whatever the price.
    bool isProportional() const { return kind == Kind::Rate; }

    // The commission in cents on a purchase (price and garage, cents) with a monthly cold
    // rent (cents), rounded to the cent once, half up, VAT included; none where the exposé
    // says nothing, or gives monthly rents and there is no rent.
    std::optional<qint64> centsOf(qint64 purchaseCents, qint64 monthlyRentCents) const;

    friend bool operator==(const Commission &a, const Commission &b)
    {
        return a.kind == b.kind && a.rate == b.rate && a.cents == b.cents &&
               a.monthsHundredths == b.monthsHundredths && a.plusVat == b.plusVat;
    }
    friend bool operator!=(const Commission &a, const Commission &b) { return !(a == b); }
};

#pragma once

#include "calc/CalcListing.h"
#include "calc/Commission.h"

#include <QChar>
#include <QString>

#include <optional>

class Is24ScriptData;
struct ExposeData;

// The exposé's own terms as the portal states them, beside the figures of the row: the
// buyer's commission, the kind of property by the portal's classification and the number of
// rented units. Texts are read with the page's other figures (the same number readers).
class Is24Terms
{
public:
    // The commission of the commission row's text: a rate ("3,57 % inkl. MwSt.", a number
    // below 20 without a sign), an amount ("5.950 €"), monthly rents ("2,38 x Pauschalmiete",
    // also in the note beside the row), none ("Nein", "provisionsfrei", "keine", "0 %"); a
    // figure "zzgl. MwSt." is before VAT. Without a usable text: none where the script data
    // says the listing has no commission (hasCommission false), else unknown.
    static Commission commissionOf(const QString &text, const QString &note,
                                   std::optional<bool> hasCommission, QChar decimalSeparator);

    // The kind of property: the script data's type (realEstateType in its long form, as
    // Is24ScriptData::realEstateType gives it, and its house type), else the type text (every
    // flat type, "Sonstige" under a flat search), else the search's address ("wohnung-kaufen" a
    // flat, "haus-kaufen" a house); Other when none tells.
    static ObjectType kindOf(const QString &realEstateType, const QString &houseType,
                             const QString &typeText, const QString &searchAddress);

    // The rented units: those the page names (given > 0); else for a house of several flats
    // (Mehrfamilienhaus, Wohn- und Geschäftshaus, Wohnanlage, or such a house type in the
    // script data) one per 70 m² of living area, rounded half up, at least 2, estimated;
    // else 1. The second member tells an estimate.
    struct Units
    {
        int count = 1;
        bool estimated = false;
    };
    static Units unitsOf(int given, const QString &houseType, const QString &typeText,
                         double livingArea);

    // Fills the terms of data from its read texts, the page's script data and the address
    // of the search that found it.
    static void settle(ExposeData &data, const Is24ScriptData &script, const QString &searchAddress,
                       QChar decimalSeparator);
};

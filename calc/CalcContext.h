#pragma once

#include "calc/Land.h"
#include "calc/Rate.h"

#include <QDate>

#include <optional>

class KreisRentTable;
class PostCodeTable;
class TransferTaxTable;

// What the calculation takes from outside the listing: the day, the search, the settings panel.
struct CalcContext
{
    QDate day;                        // the tax in force on it; its year gives the building's age
    Land searchLand = Land::None;     // the Land named in the search's address, if any
    std::optional<Rate> settingsTax;  // the land-transfer tax of the settings panel
    qint64 targetRentPerSqmCents = 0; // the settings panel's target cold rent per m² and month
    const TransferTaxTable *taxes = nullptr;    // null: the compiled-in table
    const PostCodeTable *postCodes = nullptr;   // null: the compiled-in table
    const KreisRentTable *kreisRents = nullptr; // null: the compiled-in table
};

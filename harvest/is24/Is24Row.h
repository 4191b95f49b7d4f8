#pragma once

#include "harvest/SearchWindow.h"
#include "harvest/is24/ExposeData.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The row step of an ImmobilienScout24 exposé as pure functions: the rent rule, the three
// filters and the 29 cell texts of a result row. Yields and prices are worked out in
// long double (80-bit extended with GCC on x86-64), left to right in the order written;
// only the final value is formatted or truncated.
class Is24Row
{
public:
    // When no actual rent was found (Miete -1): Miete := 0 when only actual yields count,
    // else the yearly target rent MieteSoll.
    static void applyRentRule(ExposeData &data, const HarvestSettings &settings);

    // True when one of the user's filters (year built, commercial area, living area equal
    // to total area) leaves the exposé out of the list.
    static bool skippedByFilters(const ExposeData &data, const HarvestSettings &settings);

    // The caption and 28 sub-items of the exposé's row, with the rent rule already applied.
    // locationUrl is the browser's address; foreclosure tells whether the body's text
    // mentions a foreclosure (RowRules::mentionsForeclosure).
    static QStringList cells(const ExposeData &data, const HarvestSettings &settings,
                             const QString &locationUrl, bool foreclosure, QChar decimalSeparator);
};

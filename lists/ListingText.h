#pragma once

#include "lists/Listing.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// The one formatter of the result rows: the texts of a listing's cells, with the decimal
// separator of the user's locale and no thousands separators (whole numbers in decimal
// digits, yields and per-m² figures with exactly two decimals, areas and the target rent with
// at most 15 significant digits; "INF", "-INF", "NAN" for a value that is not finite).
class ListingText
{
public:
    // The row's texts in column order: 29 for list 1, 20 for list 2.
    static QStringList cells(const Listing &listing, QChar decimalSeparator);
    // The text of one column (ResultColumns); empty for a column the row does not have.
    static QString cell(const Listing &listing, int column, QChar decimalSeparator);

    // The figure of a number column as its cell shows it (a yield to the hundredth, an area
    // to 15 significant digits), not finite where the cell says "INF", "-INF" or "NAN".
    // Absent for a text or link column and for an empty cell.
    static std::optional<long double> figure(const Listing &listing, int column);
};

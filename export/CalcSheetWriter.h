#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcListing.h"
#include "calc/CalcResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct lxw_workbook;

// Adds the investor's calculation to an Excel workbook as three sheets. "Annahmen" holds every
// assumption as a labelled cell with a defined name (Zinssatz, Notar, Eigenkapitalquote,
// Einkommensteuer …) and the Länder with their land-transfer tax rates on the calculation's day.
// "Kalkulation" holds one row per listing: its inputs as values and every figure of the
// calculation as a live formula over those names and the inputs, each step rounded to the cent
// as the calculation rounds it, so a spreadsheet program that recalculates gives the program's
// own figures, and a changed assumption changes every row. "Zehn Jahre" holds, in the same
// rows, the listing's own building share and degressive AfA (input cells), the ten years'
// payments after tax with the sale at their end, whose IRR is the figure "Rendite 10 J. (IRR)",
// and the loan left at each year's end. Each cell's formula is a defined name of the workbook
// ("=F_Nettorendite"), whose formula names the row's cells by their keys ("Kaufpreis"), so the
// sheets stay small. Each formula also carries the program's figure as its stored result, for
// viewers that do not recalculate. A figure the calculation does not give is an empty cell.
class CalcSheetWriter
{
public:
    struct Listing
    {
        CalcListing listing;
        CalcResult result; // Calculation::compute of listing with the input's assumptions
        int listRow = -1;  // the listing's row among the list sheet's rows (0: the first)
    };

    struct Input
    {
        CalcAssumptions assumptions;
        CalcContext context;
        std::vector<Listing> listings;
    };

    // The list sheet the "Titel" column refers to: its name, the column of the titles and the
    // rows' texts (for the references' stored results); titleColumn -1 for none.
    struct ListSheet
    {
        QString name;
        int titleColumn = -1;
        const QList<QStringList> *rows = nullptr;
    };

    // False when the library refused a sheet, a name or a cell. Must run under CNumericLocale.
    static bool add(lxw_workbook *workbook, const Input &input, const ListSheet &list);
};

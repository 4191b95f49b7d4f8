#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcListing.h"
#include "calc/CalcResult.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

// The investor's figures of one listing in one table: every figure once, with its key, its
// caption, its kind, how its value comes from the calculation, why it is empty and its
// spreadsheet formula. The result list and the history window (as columns), the calculation
// window and its PDF (as key figures) and the Excel sheet "Kalkulation" (as live formulas) all
// walk this table, in its order; none of them names a figure of its own. A new figure is its
// computation (Calculation), its step line (CalcSteps) and one row here.
//
// The table's rows are in the order of the sheet's columns: the listing's inputs first (as
// values), then each figure after the figures its formula reads; the Kreis's rent level and the
// stated rent against it stand last.
namespace CalcFigures {

// What a figure is and the unit its number is held in.
enum class Kind : quint8
{
    Text,    // words: the Land, the object type
    Count,   // a count or a year
    Euro,    // money in cents, whole euros ("#,##0 €")
    Money,   // money in cents ("#,##0.00 €")
    Rate,    // an exact rate in Rate units (thousandths of a per cent)
    Percent, // a yield in hundredths of a per cent, two decimals
    Area,    // hundredths of a m²
    Factor,  // hundredths, two decimals (the price factor)
    WholePercent, // a percentage held in hundredths as Percent, whole per cent ("40 %")
};

// Where a figure shows besides the sheet "Kalkulation", which shows every row.
enum Shown : quint8
{
    SheetOnly = 0,
    List = 1,     // a column of the result list and of the history window
    KeyFigure = 2 // a key figure of the calculation window and its PDF page
};

// What a figure is worked out from: one listing's calculation.
struct Source
{
    const CalcListing &listing;
    const CalcResult &result;
    const CalcAssumptions &assumptions;
    const CalcContext &context;
};

// One listing's figure as the program has it: a number in its kind's unit, or words, or
// nothing (the calculation gives no such figure).
struct Value
{
    std::optional<qint64> number;
    QString text; // for Kind::Text; else the words of a figure that has no number to give
    // The unit of this listing's number where it is not the figure's own: the commission as
    // stated is a rate, an amount (Money) or monthly rents (Factor).
    std::optional<Kind> kind;

    bool isEmpty() const { return !number && text.isEmpty(); }
};

struct Figure
{
    const char *key; // the figure's name in the formulas ({Key}); ASCII letters only
    QString caption; // German; every view shows this caption
    Kind kind;
    quint8 shown;      // Shown flags
    double sheetWidth; // the sheet column's width in characters
    // The spreadsheet formula over other rows ({Key}: that row's cell of the same listing), the
    // defined names of the sheet "Annahmen" and the names of the ten years the workbook defines
    // (Steuer_J1, Zahlungen); each step rounded to the cent as Calculation rounds it, "" where
    // the figure is missing. Empty: an input, written as its value.
    QByteArray formula;
    Value (*value)(const Source &source);
    // The list's tooltip of the cell; null: why the figure is missing, nothing when it is there.
    QString (*note)(const CalcResult &result) = nullptr;
    // The key figure's text; null: the cell's text, "–" where the figure is missing.
    QString (*keyText)(const CalcResult &result) = nullptr;
};

// The table, in the sheet's order.
const std::vector<Figure> &all();
// The rows shown in a view, in the table's order.
QList<const Figure *> shownIn(Shown view);

// The number of the rows shown in the lists: the history window's columns are counted at
// compile time. The table checks it.
constexpr int ListCount = 12;

// A list's cell of one figure: its text ("16.250 €", "5,12 %", "26,04", "Bayern"), its
// tooltip and its number (in the kind's unit) to sort by.
struct Cell
{
    QString text;
    QString note;
    std::optional<qint64> value;
};

// The text of value in a cell: empty for an empty value and for the words of a figure that
// is a number where it has one (its note says them).
QString text(const Figure &figure, const Value &value);
Cell cell(const Figure &figure, const Source &source);
// The key figure's text of the calculation window and the PDF.
QString keyText(const Figure &figure, const Source &source);
// A number of kind as the spreadsheet holds it: euro, a rate as a fraction of one, m², the
// factor as is.
double sheetNumber(Kind kind, qint64 number);

// The words the formulas name instead of writing them out ("Kein_Preis": "bei keinem Preis
// erreicht", as the steps say it), for the workbook to define as names.
QList<QPair<QByteArray, QString>> formulaWords();

// The reasons why figures are missing, one per line.
QString gapNote(const CalcResult &result);

} // namespace CalcFigures

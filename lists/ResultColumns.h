#pragma once

#include <QList>
#include <QStringList>

// The column tables of the two result lists, which are the fields of their CSV files: captions
// in column order and the initial widths in pixels. List 1 is the ImmobilienScout24 list (29
// columns), list 2 the immonet list (20 columns). Positions shared by both lists are named below.
//
// This table is a file format, not a view's choice: every CSV the program writes (export and
// autosave.csv) has exactly these fields in this order, with these captions as its first line,
// and users' spreadsheets and macros read them by position. So a column is never added, moved,
// renamed or dropped here; the investor's calculated figures are columns of the list's view of
// their own (the table of figures), outside the CSV.
class ResultColumns
{
public:
    static QStringList is24Captions();
    static QList<int> is24Widths();
    static QStringList immonetCaptions();
    static QList<int> immonetWidths();

    // The columns by position, counted from 0: the caption is column 0, sub-item k is
    // column k + 1. The immonet list has the first ImmonetCount of them (its column
    // MieteSollBerechnet is captioned "Miete soll").
    enum Column : int
    {
        Preis,
        Miete,
        Garage,
        Provision,
        Rendite, // the sort key
        RenditeMitProvision,
        Link, // the exposé address
        Titel,
        Baujahr,
        Wohnflaeche,
        MieteProM2,
        MieteSollBerechnet,
        RenditeSoll,
        Endpreis,
        Zimmer,
        Zwangsversteigerung,
        Anbieter,
        PreisProM2,
        Zustand,
        Impressum, // the imprint address
        Gewerbeflaeche,
        VermietbareFlaeche,
        Gesamtflaeche,
        Objektart,
        Strasse,
        PLZ,
        Ort,
        MieteIst,
        MieteSoll,
        Is24Count,
        ImmonetCount = Impressum + 1
    };

    // What a column holds, for everything that reads a list's figures or writes them
    // elsewhere (Excel formats, history, chart).
    enum class Kind
    {
        Money,        // whole euro
        MoneyPerArea, // euro per m², two decimals
        Percent,      // a yield, two decimals
        Area,         // m²
        Count,        // rooms
        Year,         // year built
        Text,         // page text as read (also the foreclosure word)
        Link          // a web address from the page
    };
    static Kind kind(int column);

    // The word of the foreclosure rule: the caption of its column and the column's text in a
    // row whose page mentions a foreclosure.
    static const QString &foreclosureWord();

    // True for the columns that hold page text rather than a number the program wrote.
    static bool isFreeText(int column);
};

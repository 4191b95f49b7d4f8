/*
 * Turns a Listing into the result row's cell texts and the figures those texts show. formOf gives
 * each column a Form from its ResultColumns kind. Text columns read the record's strings through
 * textOf, while number columns read its numbers through valueOf and are written by NumberText in
 * that form. figure() rounds the same values the way cell() writes them, so sorting or charting
 * sees the number the cell shows, and columnCount limits both to the listing's own list.
 */
#include "lists/ListingText.h"

#include "lists/NumberText.h"
#include "lists/ResultColumns.h"

namespace {

using C = ResultColumns;

// How a number column is written.
enum class Form
{
    Integer, // decimal digits
    Fixed,   // two decimals
    General, // at most 15 significant digits
    None     // no number: a text, a link or the foreclosure word
};

Form formOf(int column)
{
    // The one sum of money the row writes with its fraction.
    if (column == C::MieteSollBerechnet)
        return Form::General;
    // Kinds not listed here, Text and Link, have no number form. So does any column number outside
    // the table, because kind() gives Text for it.
    switch (C::kind(column)) {
    case C::Kind::Money:
    case C::Kind::Count:
    case C::Kind::Year:
        return Form::Integer;
    case C::Kind::MoneyPerArea:
    case C::Kind::Percent:
        return Form::Fixed;
    case C::Kind::Area:
        return Form::General;
    default:
        return Form::None;
    }
}

// The value of a number column as worked out; absent for a figure the listing lacks.
std::optional<long double> valueOf(const Listing &l, int column)
{
    // Only MieteProM2 and PreisProM2 can come back absent, from the record's empty optionals.
    // Every other listed column yields its field, and an unlisted column yields nullopt.
    switch (column) {
    case C::Preis:
        return l.Preis;
    case C::Miete:
        return l.Miete;
    case C::Garage:
        return l.Garage;
    case C::Provision:
        return l.Provision;
    case C::Rendite:
        return l.Rendite;
    case C::RenditeMitProvision:
        return l.RenditeMitProvision;
    case C::Baujahr:
        return l.Baujahr;
    case C::Wohnflaeche:
        return l.Wohnflaeche;
    case C::MieteProM2:
        return l.MieteProM2;
    case C::MieteSollBerechnet:
        return l.MieteSollBerechnet;
    case C::RenditeSoll:
        return l.RenditeSoll;
    case C::Endpreis:
        return static_cast<long double>(l.Endpreis);
    case C::Zimmer:
        return l.Zimmer;
    case C::PreisProM2:
        return l.PreisProM2;
    case C::Gewerbeflaeche:
        return l.Gewerbeflaeche;
    case C::VermietbareFlaeche:
        return l.VermietbareFlaeche;
    case C::Gesamtflaeche:
        return l.Gesamtflaeche;
    case C::MieteIst:
        return l.MieteIst;
    case C::MieteSoll:
        return l.MieteSoll;
    default:
        return std::nullopt;
    }
}

QString textOf(const Listing &l, int column)
{
    switch (column) {
    case C::Link:
        return l.Link;
    case C::Titel:
        return l.Titel;
    case C::Zwangsversteigerung:
        // The flag becomes the foreclosure word, the same text as the column's caption, or else an
        // empty cell.
        return l.Zwangsversteigerung ? C::foreclosureWord() : QString();
    case C::Anbieter:
        return l.Anbieter;
    case C::Zustand:
        return l.Zustand;
    case C::Impressum:
        return l.Impressum;
    case C::Objektart:
        return l.Objektart;
    case C::Strasse:
        return l.Strasse;
    case C::PLZ:
        return l.PLZ;
    case C::Ort:
        return l.Ort;
    default:
        return QString();
    }
}

int columnCount(const Listing &l)
{
    return l.portal == Listing::Portal::Is24 ? C::Is24Count : C::ImmonetCount;
}

bool shown(const Listing &l, int column)
{
    // A column at or past the list's count, such as 25 on an immonet row of 20 columns, gives an
    // empty cell and no figure.
    return column >= 0 && column < columnCount(l);
}

} // namespace

QStringList ListingText::cells(const Listing &listing, QChar decimalSeparator)
{
    QStringList row;
    const int count = columnCount(listing);
    row.reserve(count);
    for (int column = 0; column < count; ++column)
        row.append(cell(listing, column, decimalSeparator));
    return row;
}

QString ListingText::cell(const Listing &listing, int column, QChar decimalSeparator)
{
    if (!shown(listing, column))
        return QString();
    const Form form = formOf(column);
    if (form == Form::None)
        return textOf(listing, column);
    const std::optional<long double> value = valueOf(listing, column);
    if (!value) // without a living area: the monthly rent per m² is "0", the price per m² empty
        return column == C::MieteProM2 ? QStringLiteral("0") : QString();
    switch (form) {
    case Form::Integer:
        // Every Integer column holds a whole-number field, so the cast loses nothing.
        return NumberText::integer(static_cast<qint64>(*value));
    case Form::Fixed:
        return NumberText::fixed(*value, decimalSeparator);
    default:
        return NumberText::general(*value, decimalSeparator);
    }
}

// Follows cell() case by case. It has the same absent cases, returns 0 for MieteProM2 where the
// cell says "0", and rounds the value as fixed() or general() would write it; a yield of 5.6789,
// for example, gives 5.68.
std::optional<long double> ListingText::figure(const Listing &listing, int column)
{
    const Form form = formOf(column);
    if (!shown(listing, column) || form == Form::None)
        return std::nullopt;
    const std::optional<long double> value = valueOf(listing, column);
    if (!value)
        return column == C::MieteProM2 ? std::optional<long double>(0) : std::nullopt;
    switch (form) {
    case Form::Integer:
        // Integer values are returned without rounding; for these whole-number fields that equals
        // what the cell shows.
        return value;
    case Form::Fixed:
        return NumberText::fixedValue(*value);
    default:
        return NumberText::generalValue(*value);
    }
}

#include "harvest/is24/Is24Row.h"

#include "harvest/RowRules.h"
#include "lists/NumberText.h"
#include "lists/ResultColumns.h"

void Is24Row::applyRentRule(ExposeData &data, const HarvestSettings &settings)
{
    if (data.Miete == -1)
        data.Miete = settings.OnlyIstRenditeCheck ? 0 : data.MieteSoll;
}

bool Is24Row::skippedByFilters(const ExposeData &data, const HarvestSettings &settings)
{
    if (settings.FilterBaujahrCheck && data.Baujahr < settings.BauJahrEd)
        return true;
    if (settings.KeinGewerbeCheck && data.Gewerbeflaeche != 0)
        return true;
    if (settings.WohnflgleichGesamtFlCheck && data.Gesamtflaeche != 0 &&
        data.Wohnflaeche != data.Gesamtflaeche)
        return true;
    return false;
}

QStringList Is24Row::cells(const ExposeData &data, const HarvestSettings &settings,
                           const QString &locationUrl, bool foreclosure, QChar decimalSeparator)
{
    const QChar sep = decimalSeparator;
    // Sums and the rent in hundredths in 64 bits, so that no figure of 32 bits overflows.
    const qint64 priceAndGarage = qint64(data.Preis) + data.Garage;
    const long double p = static_cast<long double>(priceAndGarage);
    const long double pWithProvision = static_cast<long double>(priceAndGarage + data.Provision);
    const long double mieteHundred = static_cast<long double>(qint64(data.Miete) * 100);
    const double a = data.Wohnflaeche;
    const long double mieteSollEd = settings.MieteSollEd;
    const long double steuerEd = settings.SteuerEd;

    using C = ResultColumns;
    QStringList row(C::Is24Count);
    row[C::Preis] = NumberText::integer(data.Preis);
    row[C::Miete] = NumberText::integer(data.Miete); // yearly
    row[C::Garage] = NumberText::integer(data.Garage);
    row[C::Provision] = NumberText::integer(data.Provision);
    row[C::Rendite] = NumberText::fixed(mieteHundred / p, sep);
    row[C::RenditeMitProvision] = NumberText::fixed(mieteHundred / pWithProvision, sep);
    row[C::Link] = locationUrl;
    row[C::Titel] = data.Titel;
    row[C::Baujahr] = NumberText::integer(data.Baujahr);
    row[C::Wohnflaeche] = NumberText::general(a, sep);
    // Monthly.
    row[C::MieteProM2] = a != 0
                             ? NumberText::fixed(static_cast<long double>(data.Miete) / 12 / a, sep)
                             : QStringLiteral("0");
    row[C::MieteSollBerechnet] = NumberText::general(mieteSollEd * a * 12, sep);
    row[C::RenditeSoll] = NumberText::fixed(mieteSollEd * 100 * a * 12 / p, sep);
    // The land-transfer tax applies to price and garage, not to the commission.
    row[C::Endpreis] =
        NumberText::integer(NumberText::truncated64(steuerEd * p / 100 + p + data.Provision));
    row[C::Zimmer] = NumberText::integer(data.Zimmer);
    if (foreclosure)
        row[C::Zwangsversteigerung] = RowRules::foreclosureWord();
    row[C::Anbieter] = data.Anbieter;
    // Without the garage.
    if (a != 0)
        row[C::PreisProM2] = NumberText::fixed(static_cast<long double>(data.Preis) / a, sep);
    row[C::Zustand] = data.Zustand;
    row[C::Impressum] = data.Impressum;
    row[C::Gewerbeflaeche] = NumberText::general(data.Gewerbeflaeche, sep);
    row[C::VermietbareFlaeche] = NumberText::general(data.VermietbareFlaeche, sep);
    row[C::Gesamtflaeche] = NumberText::general(data.Gesamtflaeche, sep);
    row[C::Objektart] = data.Objektart;
    row[C::Strasse] = data.Strasse;
    row[C::PLZ] = data.PLZ;
    row[C::Ort] = data.Ort;
    row[C::MieteIst] = NumberText::integer(data.MieteIst);
    row[C::MieteSoll] = NumberText::integer(data.MieteSoll);
    return row;
}

/*
 * Turns one parsed exposé into a result row in three steps that a caller runs in order:
 * applyRentRule fills a missing rent in place and reports where it came from, skippedByFilters
 * decides whether the user's filters drop the exposé, and listing copies the data and derives
 * yields and prices. The source reported by the rent rule is passed into listing unchanged, so
 * listing must run after the rule has rewritten Miete.
 */
#include "harvest/is24/Is24Row.h"

#include "lists/NumberText.h"

Listing::RentSource Is24Row::applyRentRule(ExposeData &data, const HarvestSettings &settings)
{
    // Only -1 marks a missing actual rent; any other value, 0 included, is kept as actual.
    if (data.Miete != -1)
        return Listing::RentSource::Actual;
    data.Miete = settings.OnlyIstRenditeCheck ? 0 : data.MieteSoll;
    // With OnlyIstRenditeCheck set Miete becomes 0 and the source is None; with it off and
    // MieteSoll 12000 the source is Target; with MieteSoll 0 it is None.
    return data.Miete != 0 ? Listing::RentSource::Target : Listing::RentSource::None;
}

bool Is24Row::skippedByFilters(const ExposeData &data, const HarvestSettings &settings)
{
    if (settings.FilterBaujahrCheck && data.Baujahr < settings.BauJahrEd)
        return true;
    if (settings.KeinGewerbeCheck && data.Gewerbeflaeche != 0)
        return true;
    // A Gesamtflaeche of 0 is taken as unknown, so the check applies only when it is known: living
    // area 120 with total area 150 is skipped.
    if (settings.WohnflgleichGesamtFlCheck && data.Gesamtflaeche != 0 &&
        data.Wohnflaeche != data.Gesamtflaeche)
        return true;
    return false;
}

Listing Is24Row::listing(const ExposeData &data, const HarvestSettings &settings,
                         const QString &locationUrl, bool foreclosure,
                         Listing::RentSource rentSource)
{
    // Sums and the rent in hundredths in 64 bits, so that no figure of 32 bits overflows.
    const qint64 priceAndGarage = qint64(data.Preis) + data.Garage;
    const long double p = static_cast<long double>(priceAndGarage);
    const long double pWithProvision = static_cast<long double>(priceAndGarage + data.Provision);
    // Rent times 100 makes Rendite a percentage: Miete 12000 with price plus garage 200000 gives
    // 1200000 / 200000 = 6.
    const long double mieteHundred = static_cast<long double>(qint64(data.Miete) * 100);
    const double a = data.Wohnflaeche;
    const long double mieteSollEd = settings.MieteSollEd;
    const long double steuerEd = settings.SteuerEd;

    Listing l;
    l.portal = Listing::Portal::Is24;
    l.rentSource = rentSource;
    l.Preis = data.Preis;
    l.Miete = data.Miete; // yearly
    l.Garage = data.Garage;
    l.Provision = data.Provision;
    l.Rendite = mieteHundred / p;
    l.RenditeMitProvision = mieteHundred / pWithProvision;
    l.Link = locationUrl;
    l.Titel = data.Titel;
    l.Baujahr = data.Baujahr;
    l.Wohnflaeche = a;
    // With no living area the per-square-metre values keep the Listing's defaults.
    if (a != 0) {
        l.MieteProM2 = static_cast<long double>(data.Miete) / 12 / a; // monthly
        l.PreisProM2 = static_cast<long double>(data.Preis) / a;      // without the garage
    }
    // MieteSollEd is read as a monthly rent per square metre, so area times 12 gives a yearly
    // target rent.
    l.MieteSollBerechnet = mieteSollEd * a * 12;
    l.RenditeSoll = mieteSollEd * 100 * a * 12 / p;
    // The land-transfer tax applies to price and garage, not to the commission.
    l.Endpreis = NumberText::truncated64(steuerEd * p / 100 + p + data.Provision);
    l.Zimmer = data.Zimmer;
    l.Zwangsversteigerung = foreclosure;
    l.Anbieter = data.Anbieter;
    l.Zustand = data.Zustand;
    l.Impressum = data.Impressum;
    l.Gewerbeflaeche = data.Gewerbeflaeche;
    l.VermietbareFlaeche = data.VermietbareFlaeche;
    l.Gesamtflaeche = data.Gesamtflaeche;
    l.Objektart = data.Objektart;
    l.Strasse = data.Strasse;
    l.PLZ = data.PLZ;
    l.Ort = data.Ort;
    l.MieteIst = data.MieteIst;
    l.MieteSoll = data.MieteSoll;
    l.rentMonthCents = data.rentMonthCents;
    l.rentYearCents = data.rentYearCents;
    l.commission = data.commission;
    l.kind = data.kind;
    l.units = data.units;
    l.unitsEstimated = data.unitsEstimated;
    l.hausgeldCents = data.hausgeldCents;
    return l;
}

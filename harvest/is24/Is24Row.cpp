#include "harvest/is24/Is24Row.h"

#include "harvest/RowRules.h"
#include "lists/NumberText.h"

void Is24Row::applyRentRule(ExposeData &data, const HarvestSettings &settings)
{
    if (data.Miete == -1)
        data.Miete = settings.OnlyIstRendite ? 0 : data.MieteSoll;
}

bool Is24Row::skippedByFilters(const ExposeData &data, const HarvestSettings &settings)
{
    if (settings.FilterBaujahr && data.Baujahr < settings.BauJahr)
        return true;
    if (settings.KeinGewerbe && data.Gewerbeflaeche != 0)
        return true;
    if (settings.WohnflgleichGesamtFl && data.Gesamtflaeche != 0 &&
        data.Wohnflaeche != data.Gesamtflaeche)
        return true;
    return false;
}

QStringList Is24Row::cells(const ExposeData &data, const HarvestSettings &settings,
                           const QString &locationUrl, const QString &bodyText,
                           QChar decimalSeparator)
{
    const QChar sep = decimalSeparator;
    // Sums and the rent in hundredths in 64 bits, so that no figure of 32 bits overflows.
    const qint64 priceAndGarage = qint64(data.Preis) + data.Garage;
    const long double p = static_cast<long double>(priceAndGarage);
    const long double pWithProvision = static_cast<long double>(priceAndGarage + data.Provision);
    const long double mieteHundred = static_cast<long double>(qint64(data.Miete) * 100);
    const double a = data.Wohnflaeche;
    const long double mieteSollEd = settings.MieteSoll;
    const long double steuerEd = settings.Steuer;

    QStringList row;
    row.reserve(ColumnCount);
    row << NumberText::integer(data.Preis);                       // 1 Preis
    row << NumberText::integer(data.Miete);                       // 2 Miete (yearly)
    row << NumberText::integer(data.Garage);                      // 3 Garage
    row << NumberText::integer(data.Provision);                   // 4 Provision
    row << NumberText::fixed(mieteHundred / p, sep);              // 5 Rendite
    row << NumberText::fixed(mieteHundred / pWithProvision, sep); // 6 Rendite mit Provision
    row << locationUrl;                                           // 7 Link
    row << data.Titel;                                            // 8 Titel
    row << NumberText::integer(data.Baujahr);                     // 9 Baujahr
    row << NumberText::general(a, sep);                           // 10 Wohnfläche
    // 11 Miete/m², monthly
    row << (a != 0 ? NumberText::fixed(static_cast<long double>(data.Miete) / 12 / a, sep)
                   : QStringLiteral("0"));
    row << NumberText::general(mieteSollEd * a * 12, sep);         // 12 Miete soll berechnet
    row << NumberText::fixed(mieteSollEd * 100 * a * 12 / p, sep); // 13 Rendite soll
    // 14 Endpreis: the land-transfer tax applies to price and garage, not to the commission.
    row << NumberText::integer(RowRules::truncated64(steuerEd * p / 100 + p + data.Provision));
    row << NumberText::integer(data.Zimmer); // 15 Zimmer
    row << (RowRules::mentionsForeclosure(bodyText) ? QStringLiteral("Zwangsversteigerung")
                                                    : QString()); // 16 Zwangsversteigerung
    row << data.Anbieter;                                         // 17 Anbieter
    // 18 Preis pro m², without the garage
    row << (a != 0 ? NumberText::fixed(static_cast<long double>(data.Preis) / a, sep) : QString());
    row << data.Zustand;                                      // 19 Zustand
    row << data.Impressum;                                    // 20 Impressum
    row << NumberText::general(data.Gewerbeflaeche, sep);     // 21 Gewerbefläche
    row << NumberText::general(data.VermietbareFlaeche, sep); // 22 Vermietbare Fläche
    row << NumberText::general(data.Gesamtflaeche, sep);      // 23 Gesamtfläche
    row << data.Objektart;                                    // 24 Objektart
    row << data.Strasse;                                      // 25 Straße
    row << data.PLZ;                                          // 26 PLZ
    row << data.Ort;                                          // 27 Ort
    row << NumberText::integer(data.MieteIst);                // 28 Miete ist
    row << NumberText::integer(data.MieteSoll);               // 29 Miete soll
    return row;
}

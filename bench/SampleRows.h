#pragma once

// Listings shaped like those of an ImmobilienScout24 search: all 29 columns filled, an exposé
// and an imprint address, page text with umlauts. The yields of consecutive rows are
// scattered, as the exposés of a real walk come in no yield order.

#include "lists/Listing.h"

#include <QString>

namespace SampleRows {

// Listing k (0-based) of a list of generated listings; the same k gives the same listing.
inline Listing row(int k)
{
    const unsigned mixed = unsigned(k) * 2654435761u; // Knuth's multiplicative scatter
    const int price = 60000 + int(mixed % 600) * 1000;
    const int rent = 300 + int((mixed >> 10) % 900);
    const long double rendite = rent * 12 * 100.0L / price;
    const int year = 1900 + int((mixed >> 4) % 120);
    const double area = (300 + int((mixed >> 7) % 1200)) / 10.0;
    Listing l;
    l.rentSource = Listing::RentSource::Actual;
    l.Preis = price;
    l.Miete = rent * 12;
    l.Provision = price / 30;
    l.Rendite = rendite;
    l.RenditeMitProvision = rendite * 0.97L;
    l.Link = QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(100000000 + k);
    l.Titel =
        QStringLiteral("Gepflegte 3-Zimmer-Wohnung mit Balkon und Blick über die Stadt, Nr. %1")
            .arg(k);
    l.Baujahr = year;
    l.Wohnflaeche = area;
    l.MieteProM2 = rent / area;
    l.MieteSollBerechnet = 5.0L * area * 12;
    l.RenditeSoll = rendite * 1.1L;
    l.Endpreis = price + price / 30 + price * 35 / 1000;
    l.Zimmer = 3;
    l.Anbieter = QStringLiteral("Müller & Söhne Immobilien GmbH");
    l.PreisProM2 = price / area;
    l.Zustand = QStringLiteral("Gepflegt");
    l.Impressum =
        QStringLiteral("https://www.immobilienscout24.de/anbieter/mueller-soehne/impressum");
    l.Gesamtflaeche = area;
    l.Objektart = QStringLiteral("Etagenwohnung");
    l.Strasse = QStringLiteral("Lindenstraße %1").arg(k % 200 + 1);
    l.PLZ = QString::number(10000 + k % 89999);
    l.Ort = QStringLiteral("Großstadt an der Süd");
    l.MieteIst = rent * 12;
    l.MieteSoll = int(5 * area * 12);
    return l;
}

} // namespace SampleRows

#pragma once

#include <QString>
#include <QtGlobal>

// The figures of one immonet exposé as the page shows them; every field starts at its
// default for each listing, and a marker the page lacks leaves its field there.
struct ImmonetExpose
{
    QString Titel;          // the page's first heading
    QString Anbieter;       // the provider's name; empty when none showed within the wait
    qint32 Preis = 0;       // purchase price, whole euro, truncated toward zero
    double Wohnflaeche = 0; // living area, m²
    qint32 Zimmer = 0;      // rooms, truncated toward zero
    qint32 Miete = 0;       // rent as the page shows it, taken as euro per year
    qint32 Garage = 0;      // price of a garage or parking space, whole euro
    qint32 Baujahr = 0;     // year built
    QString Zustand;        // condition, worded as on the page
};

#pragma once

#include <QString>
#include <QtGlobal>

// The figures of one ImmobilienScout24 exposé. Each group of fields is set back at the
// start of the step that fills it, so nothing of one exposé carries over to the next
// except Titel until it is read again. Amounts are whole euro; rents are yearly.
struct ExposeData
{
    QString Titel; // text of the page's first "h1"; never set back

    QString Anbieter; // provider search

    QString Strasse; // address step
    QString PLZ;
    QString Ort;

    // Figures step. Miete is -1 while no actual rent was found; the rent rule replaces it.
    qint32 Miete = -1;
    qint32 MieteIst = 0;
    qint32 MieteSoll = 0;
    qint32 Preis = 0;
    qint32 Garage = 0;
    qint32 Provision = 0;
    qint32 Baujahr = 0;
    double Wohnflaeche = 0;
    double Gewerbeflaeche = 0;
    double VermietbareFlaeche = 0;
    double Gesamtflaeche = 0;
    QString Objektart;
    qint32 Zimmer = 0;
    QString Zustand;
    QString Impressum; // set back with the figures, filled by the imprint step

    void resetProvider() { Anbieter.clear(); }
    void resetAddress()
    {
        Strasse.clear();
        PLZ.clear();
        Ort.clear();
    }
    void resetFigures()
    {
        Miete = -1;
        MieteIst = MieteSoll = Preis = Garage = Provision = Baujahr = Zimmer = 0;
        Wohnflaeche = Gewerbeflaeche = VermietbareFlaeche = Gesamtflaeche = 0;
        Objektart.clear();
        Zustand.clear();
        Impressum.clear();
    }
};

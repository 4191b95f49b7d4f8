#pragma once

#include "calc/CalcListing.h"
#include "calc/Commission.h"

#include <QString>
#include <QtGlobal>

#include <optional>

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

    // The exposé's own terms, read with the figures. The rents in cents as the page gives
    // them: the last rent row decides, as for MieteIst, and a monthly one clears a yearly
    // one and the other way round.
    std::optional<qint64> rentMonthCents;
    std::optional<qint64> rentYearCents;
    QString commissionText; // the commission row's text; empty without one
    QString commissionNote; // the note beside it ("2,38 x Pauschalmiete")
    int unitsGiven = 0;     // the units the page names; 0 for none
    // The Hausgeld per month in cents, as the page gives it.
    std::optional<qint64> hausgeldCents;
    // Worked out from those, the script data and the search (Is24Terms::settle).
    Commission commission;
    ObjectType kind = ObjectType::Other;
    int units = 1;
    bool unitsEstimated = false;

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
        rentMonthCents.reset();
        rentYearCents.reset();
        commissionText.clear();
        commissionNote.clear();
        unitsGiven = 0;
        hausgeldCents.reset();
        commission = Commission();
        kind = ObjectType::Other;
        units = 1;
        unitsEstimated = false;
    }
};

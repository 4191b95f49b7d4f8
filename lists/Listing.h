#pragma once

#include "calc/CalcListing.h"
#include "calc/Commission.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

// One listing of a result list as a search read and worked it out: its figures as numbers and
// its texts as the page gave them. The cells of a result row are made from it by ListingText;
// everything that needs a figure (sort, history, chart, Excel) reads it here. Amounts are
// whole euro, truncated toward zero; rents are yearly; areas in m². The yields and per-m²
// figures are those the row works out in long double, before any rounding.
struct Listing
{
    // Which list the listing belongs to: the ImmobilienScout24 list has 29 columns, the
    // immonet list the first 20.
    enum class Portal
    {
        Is24,
        Immonet
    };

    // Where the rent the yields use came from: the page's actual rent, the yearly target rent
    // the page gives (list 1's rent rule), or neither (the rent is then 0).
    enum class RentSource
    {
        Actual,
        Target,
        None
    };

    Portal portal = Portal::Is24;
    RentSource rentSource = RentSource::None;

    qint32 Preis = 0;
    qint32 Miete = 0; // the rent the yields use, yearly
    qint32 Garage = 0;
    qint32 Provision = 0;
    long double Rendite = 0; // percent of price and garage
    long double RenditeMitProvision = 0;
    QString Link; // the browser's address of the exposé when the row was built
    QString Titel;
    qint32 Baujahr = 0;
    double Wohnflaeche = 0;
    std::optional<long double> MieteProM2; // monthly; absent without a living area
    long double MieteSollBerechnet = 0;    // the target rent for the living area, yearly
    long double RenditeSoll = 0;
    qint64 Endpreis = 0; // price, garage, land-transfer tax and commission
    qint32 Zimmer = 0;
    bool Zwangsversteigerung = false; // the page's text mentions a foreclosure
    QString Anbieter;
    std::optional<long double> PreisProM2; // without the garage; absent without a living area
    QString Zustand;
    QString Impressum;
    // List 1 only.
    double Gewerbeflaeche = 0;
    double VermietbareFlaeche = 0;
    double Gesamtflaeche = 0;
    QString Objektart;
    QString Strasse;
    QString PLZ;
    QString Ort;
    qint32 MieteIst = 0;  // the page's actual rent, yearly; 0 when it gave none
    qint32 MieteSoll = 0; // the page's target rent, yearly; 0 when it gave none

    // The exposé's own terms as the page states them, beside the figures above (list 1
    // only; the immonet list and the history's older rows leave them unset).
    std::optional<qint64> rentMonthCents; // the monthly cold rent the page gives
    std::optional<qint64> rentYearCents;  // a yearly actual rent the page gives instead
    Commission commission;                // the buyer's commission
    std::optional<ObjectType> kind;       // by the portal's own classification
    int units = 0;                        // rented units; 0: not known
    bool unitsEstimated = false;          // units estimated from the living area
    std::optional<qint64> hausgeldCents;  // the Hausgeld per month the page gives
};

Q_DECLARE_METATYPE(Listing)

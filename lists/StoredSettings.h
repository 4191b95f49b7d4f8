#pragma once

// The user's calculation settings of the first tab, named after their controls, with the
// controls' design values. The window shows them, the form storage keeps them between runs
// and both searches build their rows with them. Numbers are extended precision: they hold
// exactly what the user typed (3,57 is 3.57L, not the double 3.57).
struct StoredSettings
{
    long double SteuerEd = 3.5L;            // land-transfer tax, percent of price plus garage
    long double MieteSollEd = 5.0L;         // target rent per m² and month, euro
    long double BauJahrEd = 1990.0L;        // lowest year built accepted by the year filter
    bool FilterBaujahrCheck = false;        // the year filter is on
    bool KeinGewerbeCheck = false;          // listings with commercial area are left out
    bool WohnflgleichGesamtFlCheck = false; // living area must equal total area
    bool OnlyIstRenditeCheck = false;       // actual yields only
};

#pragma once

#include "calc/KreisRentTable.h"

#include <QString>

#include <optional>

// A listing's actual rent against the rent level of its Kreis. Each step rounds its own
// result half away from zero, as the calculation's lines do, so that a person can check the
// percentage from the two figures the sentence shows.
namespace RentLevel {

// The actual cold rent per m² and month in cents: coldRentCents × 100 / livingAreaCentiSqm,
// rounded to the cent. Nothing without a rent or a living area (either 0 or less).
std::optional<qint64> perSqmCents(qint64 coldRentCents, qint64 livingAreaCentiSqm);

// How far the actual rent per m² lies above the level (below it: negative), in whole per cent
// of the level: 100 × (actual − level) / level, rounded half away from zero, so that 0 means
// less than half a per cent away. Both in cents per m²; nothing where the level is 0 or less.
std::optional<qint64> percentAgainst(qint64 actualPerSqmCents, qint64 levelPerSqmCents);

// The sentence of the calculation window: "Ist-Miete 12,10 €/m² liegt 88 % über dem Mittel
// des Kreises Leipzig (Kreisfreie Stadt): 6,44 €/m², Bestandsmieten des Zensus 2022, keine
// Angebotsmieten"; "unter" below the level, "entspricht dem Mittel" at 0 %. German whatever
// the user's locale; empty where percentAgainst gives nothing.
QString sentence(qint64 actualPerSqmCents, const KreisRentTable::KreisRent &kreis);

} // namespace RentLevel

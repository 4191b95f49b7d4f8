#pragma once

// Positions of the cells of a tab-1 result row that the history reads (the caption is
// cell 0, sub-item k is cell k + 1).
namespace RowCells {
constexpr int Price = 0;       // "Preis", whole euros
constexpr int Rent = 1;        // "Miete", whole euros a year
constexpr int Yield = 4;       // "Rendite", percent
constexpr int Link = 6;        // "Link", the exposé address
constexpr int Title = 7;       // "Titel"
constexpr int PricePerM2 = 17; // "Preis pro m²"
constexpr int Street = 24;     // "Straße"
constexpr int PostCode = 25;   // "PLZ"
constexpr int Place = 26;      // "Ort"
} // namespace RowCells

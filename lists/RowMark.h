#pragma once

// How a result row compares with what earlier searches saw of the same listing: never seen
// before, cheaper or dearer than at its previous sighting, or nothing to show.
enum class RowMark
{
    None,
    New,
    Cheaper,
    Dearer
};

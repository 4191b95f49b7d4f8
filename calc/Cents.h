#pragma once

#include "calc/Rate.h"

#include <QtGlobal>

// Money is whole cents in a qint64. Every step of the calculation that divides rounds its own
// result to the cent commercially, half away from zero (0,5 ct up, -0,5 ct down), as a tax
// calculator shows each line; later steps use the rounded amount.
namespace Cents {

// numerator / denominator rounded half away from zero; denominator > 0.
constexpr qint64 divided(qint64 numerator, qint64 denominator)
{
    return numerator >= 0 ? (numerator + denominator / 2) / denominator
                          : -((-numerator + denominator / 2) / denominator);
}

// The share rate of amount, rounded as above.
constexpr qint64 ofRate(qint64 amount, Rate rate)
{
    return divided(amount * rate.units, Rate::Whole);
}

} // namespace Cents

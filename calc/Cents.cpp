/*
 * Converts a euro amount to whole cents, rounding half away from zero.
 */
#include "calc/Cents.h"

#include <cmath>

qint64 Cents::fromEuro(double euro)
{
    return qint64(std::llround(euro * 100.0));
}

#pragma once

#include "calc/Rate.h"

#include <QString>

// The calculation's figures as German text, whatever the user's locale: a point between
// thousands, a comma before decimals, "-" before a negative number.
namespace GermanText {

// "250.000" (whole number with thousands points).
QString grouped(qint64 value);
// "16.250 €" for whole euros, "933,33 €" otherwise.
QString euro(qint64 cents);
// "6,5 %", "3,57 %", "2 %": as many decimals as the rate has.
QString percent(Rate rate);
// A figure in hundredths with both decimals: "26,04".
QString hundredths(qint64 value);
// "65,5 m²", "80 m²".
QString area(qint64 centiSqm);

} // namespace GermanText

#pragma once

#include "calc/CalcFigures.h"

#include <QList>
#include <QStringList>

// The investor's figures that the lists show as columns after their own (the result list and
// the history window): the rows of the table of figures shown in the lists, in its order
// ("Land", "Kaufnebenkosten", …, "Zielpreis"). Each cell is German text, empty where the
// calculation gives no figure; its note says why (or, for the Land, where it came from).
namespace CalcColumns {

constexpr int Count = CalcFigures::ListCount;

using Cell = CalcFigures::Cell;

QStringList captions();
QList<Cell> cells(const CalcFigures::Source &source);

} // namespace CalcColumns

/*
 * Captions and cells both walk the figures shown in List in table order, so each cell lines up
 * with its caption.
 */
#include "calc/CalcColumns.h"

QStringList CalcColumns::captions()
{
    QStringList out;
    for (const CalcFigures::Figure *figure : CalcFigures::shownIn(CalcFigures::List))
        out << figure->caption;
    return out;
}

QList<CalcColumns::Cell> CalcColumns::cells(const CalcFigures::Source &source)
{
    QList<Cell> out;
    out.reserve(Count);
    for (const CalcFigures::Figure *figure : CalcFigures::shownIn(CalcFigures::List))
        out << CalcFigures::cell(*figure, source);
    return out;
}

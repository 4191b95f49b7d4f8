#pragma once

#include "calc/CalcResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The calculation's figures of one listing as columns of a list: "Land", "Kaufnebenkosten",
// "Gesamtinvestition", "Faktor", "Nettorendite", "Cashflow/Monat", "EK-Rendite", "Zielpreis".
// Each cell is German text, empty where the calculation gives no figure; its note says why
// (or, for the Land, where it came from).
namespace CalcColumns {

struct Cell
{
    QString text;
    QString note;
};

QStringList captions();
QList<Cell> cells(const CalcResult &result);

} // namespace CalcColumns

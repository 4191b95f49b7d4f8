#pragma once

#include "calc/CalcResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The calculation's figures of one listing as columns of a list: "Land", "Kaufnebenkosten",
// "Gesamtinvestition", "Faktor", "Nettorendite", "Cashflow/Monat", "EK-Rendite", "Zielpreis".
// Each cell is German text, empty where the calculation gives no figure; its note says why
// (or, for the Land, where it came from).
namespace CalcColumns {

constexpr int Count = 8;

struct Cell
{
    QString text;
    QString note;
    std::optional<qint64> value; // the figure in the text's unit (cents, hundredths)
};

QStringList captions();
QList<Cell> cells(const CalcResult &result);

} // namespace CalcColumns

#pragma once

// Tab-1 result rows for the history tests: 29 cells, of which the history reads price, rent,
// yield, link, title and address.

#include <QString>
#include <QStringList>

namespace HistoryRows {

inline QStringList row(const QString &price, const QString &link, const QString &street = {},
                       const QString &yield = QStringLiteral("5,25"))
{
    QStringList cells;
    for (int i = 0; i < 29; ++i)
        cells.append(QString());
    cells[0] = price;
    cells[1] = QStringLiteral("7320");
    cells[4] = yield;
    cells[6] = link;
    cells[7] = QStringLiteral("Wohnung an der ") + (street.isEmpty() ? link : street);
    cells[17] = QStringLiteral("2583,33");
    cells[24] = street;
    cells[25] = QStringLiteral("12345");
    cells[26] = QStringLiteral("Musterstadt");
    return cells;
}

inline QStringList expose(const QString &price, int number)
{
    return row(price, QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(number));
}

} // namespace HistoryRows

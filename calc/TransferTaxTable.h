#pragma once

#include "calc/Land.h"
#include "calc/Rate.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The land-transfer tax rate of each Land with the day it took effect. A Land may have several
// lines; the rate on a day is that of its latest line not after the day.
class TransferTaxTable
{
public:
    struct Entry
    {
        Land land = Land::None;
        Rate rate;
        QDate since;
    };

    // The table compiled into the program (calc/data/grunderwerbsteuer.csv).
    static const TransferTaxTable &builtIn();
    // From CSV bytes "land,rate_percent,since" with a header line; a line that cannot be read
    // makes the whole table empty and names its number in error.
    static TransferTaxTable fromCsv(const QByteArray &bytes, QString *error = nullptr);

    // The line in force in land on day; none before a Land's first line or for Land::None.
    std::optional<Entry> on(Land land, QDate day) const;
    bool isEmpty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries; // by Land, then by day
};

/*
 * Loads the transfer-tax rates from CSV, keeps them sorted by Land and then by start day, and
 * answers which line is in force on a day. fromCsv is all or nothing: one bad line empties the
 * table. builtIn parses the compiled-in file once and shares the result.
 */
#include "calc/TransferTaxTable.h"

#include "calc/CalcData.h"

#include <QList>

#include <algorithm>

const TransferTaxTable &TransferTaxTable::builtIn()
{
    // A static local, so the built-in file is parsed only on the first call; if any of its lines
    // is bad, the table is empty from then on.
    static const TransferTaxTable table = fromCsv(CalcData::builtInFile("grunderwerbsteuer.csv"));
    return table;
}

TransferTaxTable TransferTaxTable::fromCsv(const QByteArray &bytes, QString *error)
{
    TransferTaxTable table;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        Entry entry;
        std::optional<Rate> rate;
        // A line with more or fewer than three fields leaves land at None and rate empty, so it is
        // reported as a bad line.
        if (fields.size() == 3) {
            entry.land = Laender::fromName(fields[0]);
            rate = Rate::fromDecimalText(fields[1]);
            entry.since = QDate::fromString(fields[2].trimmed(), Qt::ISODate);
        }
        if (entry.land == Land::None || !rate || !entry.since.isValid()) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(line);
            return {};
        }
        entry.rate = *rate;
        table.m_entries.push_back(entry);
    }
    // A stable sort, so two lines with the same Land and day keep their file order, and on() ends
    // on the later one.
    std::stable_sort(table.m_entries.begin(), table.m_entries.end(),
                     [](const Entry &a, const Entry &b) {
                         return a.land != b.land ? a.land < b.land : a.since < b.since;
                     });
    return table;
}

std::optional<TransferTaxTable::Entry> TransferTaxTable::on(Land land, QDate day) const
{
    std::optional<Entry> found;
    // Each match overwrites found, and the entries are in day order within a Land, so the result
    // is the latest line not after the day.
    for (const Entry &entry : m_entries) {
        if (entry.land == land && entry.since <= day)
            found = entry;
    }
    return found;
}

/*
 * Reads post codes with one or two Länder each from CSV and answers lookups by array index.
 * fromCsv skips the header line and any line whose number or first Land cannot be read. A repeated
 * post code overwrites the earlier entry but is counted once.
 */
#include "calc/PostCodeTable.h"

#include "calc/CalcData.h"

#include <QList>

namespace {

Land landOfKey(QByteArrayView text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? Laender::fromKey(key) : Land::None;
}

} // namespace

const PostCodeTable &PostCodeTable::builtIn()
{
    static const PostCodeTable table = fromCsv(CalcData::builtInFile("plz-land.csv"));
    return table;
}

PostCodeTable PostCodeTable::fromCsv(const QByteArray &bytes)
{
    PostCodeTable table;
    // Zero in both arrays is Land::None, which is what every post code not read keeps.
    table.m_land.assign(Codes, 0);
    table.m_other.assign(Codes, 0);
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(',');
        const int number = CalcData::fiveDigitNumber(QByteArrayView(fields[0]));
        const Land land = fields.size() >= 2 ? landOfKey(fields[1]) : Land::None;
        if (number < 0 || land == Land::None)
            continue;
        if (table.m_land[number] == 0)
            ++table.m_size;
        table.m_land[number] = quint8(land);
        table.m_other[number] = quint8(fields.size() >= 3 ? landOfKey(fields[2]) : Land::None);
    }
    return table;
}

PostCodeTable::Lands PostCodeTable::lookup(QStringView postCode) const
{
    const int number = CalcData::fiveDigitNumber(postCode);
    if (number < 0 || m_land.empty())
        return {};
    // The second Land is None where the line gave only one.
    return {Land(m_land[number]), Land(m_other[number])};
}

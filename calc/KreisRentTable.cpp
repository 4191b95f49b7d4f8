#include "calc/KreisRentTable.h"

#include "calc/CalcData.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {

bool isDigits(QByteArrayView text, qsizetype count)
{
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of five ASCII digits, else -1.
int postCodeNumber(QStringView text)
{
    text = text.trimmed();
    if (text.size() != 5)
        return -1;
    int number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

// "6.44", "12.5" or "7" euros as cents; nothing for anything else or for zero.
std::optional<qint64> centsOf(QByteArrayView text)
{
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : text.sliced(point + 1);
    if (whole.isEmpty() || whole.size() > 6 || !isDigits(whole, whole.size()) ||
        (point >= 0 && (fraction.isEmpty() || fraction.size() > 2)) ||
        !isDigits(fraction, fraction.size()))
        return std::nullopt;
    const qint64 cents =
        whole.toLongLong() * 100 +
        (fraction.isEmpty() ? 0 : fraction.toLongLong() * (fraction.size() == 1 ? 10 : 1));
    return cents > 0 ? std::optional<qint64>(cents) : std::nullopt;
}

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas
// and a doubled quote for a quote. Nothing where a quote is left open.
std::optional<QList<QByteArray>> csvFields(QByteArrayView line)
{
    QList<QByteArray> fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(QByteArray());
        } else {
            fields.back() += c;
        }
    }
    if (quoted)
        return std::nullopt;
    return fields;
}

} // namespace

const KreisRentTable &KreisRentTable::builtIn()
{
    static const KreisRentTable table =
        fromCsv(CalcData::builtInFile("plz-kreis.csv"), CalcData::builtInFile("kreis-miete.csv"));
    return table;
}

KreisRentTable KreisRentTable::fromCsv(const QByteArray &postCodes, const QByteArray &rents,
                                       QString *error)
{
    const auto fail = [error](const char *file, qsizetype index, QByteArrayView line) {
        if (error)
            *error = QStringLiteral("%1 line %2: %3")
                         .arg(QLatin1String(file))
                         .arg(index + 1)
                         .arg(QString::fromUtf8(line));
        return KreisRentTable();
    };

    KreisRentTable table;
    const QList<QByteArray> rentLines = rents.split('\n');
    if (!rentLines.value(0).trimmed().startsWith("kreis_ags,kreis,miete_qm"))
        return fail("kreis-miete.csv", 0, rentLines.value(0));
    QSet<QByteArray> keys;
    for (qsizetype i = 1; i < rentLines.size(); ++i) {
        const QByteArray line = rentLines[i].trimmed();
        if (line.isEmpty())
            continue;
        const auto fields = csvFields(line);
        const auto cents = fields && fields->size() >= 3 ? centsOf(fields->at(2)) : std::nullopt;
        if (!cents || !isDigits(fields->at(0), 5) || fields->at(1).trimmed().isEmpty() ||
            keys.contains(fields->at(0)))
            return fail("kreis-miete.csv", i, line);
        keys.insert(fields->at(0));
        table.m_kreise.push_back({QString::fromLatin1(fields->at(0)),
                                  QString::fromUtf8(fields->at(1).trimmed()), *cents});
    }
    std::sort(table.m_kreise.begin(), table.m_kreise.end(),
              [](const KreisRent &a, const KreisRent &b) { return a.kreisKey < b.kreisKey; });

    table.m_kreisOf.assign(Codes, 0);
    const QList<QByteArray> codeLines = postCodes.split('\n');
    if (codeLines.value(0).trimmed() != "plz,kreis")
        return fail("plz-kreis.csv", 0, codeLines.value(0));
    for (qsizetype i = 1; i < codeLines.size(); ++i) {
        const QByteArray line = codeLines[i].trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        const int number = postCodeNumber(QString::fromLatin1(fields[0]));
        const QString key = fields.size() == 2 ? QString::fromLatin1(fields[1]) : QString();
        const auto kreis =
            std::lower_bound(table.m_kreise.begin(), table.m_kreise.end(), key,
                             [](const KreisRent &a, const QString &k) { return a.kreisKey < k; });
        if (number < 0 || key.isEmpty() || kreis == table.m_kreise.end() ||
            kreis->kreisKey != key || table.m_kreisOf[number] != 0)
            return fail("plz-kreis.csv", i, line);
        table.m_kreisOf[number] = quint16(kreis - table.m_kreise.begin() + 1);
        ++table.m_postCodeCount;
    }
    return table;
}

std::optional<KreisRentTable::KreisRent> KreisRentTable::lookup(QStringView postCode) const
{
    const int number = postCodeNumber(postCode);
    if (number < 0 || m_kreisOf.empty() || m_kreisOf[number] == 0)
        return std::nullopt;
    return m_kreise[m_kreisOf[number] - 1];
}

std::optional<KreisRentTable::KreisRent> KreisRentTable::kreis(QStringView kreisKey) const
{
    const auto found = std::lower_bound(
        m_kreise.begin(), m_kreise.end(), kreisKey,
        [](const KreisRent &a, QStringView k) { return QStringView(a.kreisKey) < k; });
    if (found == m_kreise.end() || found->kreisKey != kreisKey)
        return std::nullopt;
    return *found;
}

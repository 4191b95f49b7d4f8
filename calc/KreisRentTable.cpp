/*
 * Builds the Kreis rent table from two CSV texts and answers lookups on it. fromCsv reads the
 * rents first and sorts the Kreise by key. It then reads the post codes, checking each line
 * against the Kreis keys already known. Each post code's number maps to a one-based index into the
 * sorted Kreise, so a post code lookup is one array access and a Kreis lookup is a binary search.
 * Any unreadable or repeated line returns an empty table, and lookups on an empty table find
 * nothing.
 */
#include "calc/KreisRentTable.h"

#include "calc/CalcData.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {

bool isDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines of bytes without their line ends, the first (the header) apart.
class Lines
{
public:
    explicit Lines(QByteArrayView bytes) : m_rest(bytes) { m_header = next(); }
    QByteArrayView header() const { return m_header; }
    // m_rest becomes null only once next() finds no further newline. The last line is therefore
    // still returned before this turns true, even the empty one left by a final newline.
    bool atEnd() const { return m_rest.isNull(); }
    qsizetype number() const { return m_number; } // of the line next() gave last, from 1
    QByteArrayView next()
    {
        const qsizetype end = m_rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? m_rest : m_rest.first(end);
        m_rest = end < 0 ? QByteArrayView() : m_rest.sliced(end + 1);
        ++m_number;
        // Trimming also removes a carriage return, so lines ending in CR LF read the same as lines
        // ending in LF.
        return line.trimmed();
    }

private:
    QByteArrayView m_rest;
    QByteArrayView m_header;
    qsizetype m_number = 0;
};

// "6.44", "12.5" or "7" euros as cents; nothing for anything else or for zero.
std::optional<qint64> centsOf(QByteArrayView text)
{
    const qsizetype point = text.indexOf('.');
    const QByteArrayView whole = point < 0 ? text : text.first(point);
    const QByteArrayView fraction = point < 0 ? QByteArrayView() : text.sliced(point + 1);
    // With no point the fraction is empty, and isDigits accepts it because all_of holds on an
    // empty range. At most six whole digits keep the sum far inside 64 bits.
    if (whole.isEmpty() || whole.size() > 6 || !isDigits(whole) ||
        (point >= 0 && (fraction.isEmpty() || fraction.size() > 2)) || !isDigits(fraction))
        return std::nullopt;
    // A one-digit fraction counts tenths: "6.4" gives 6 × 100 + 4 × 10 = 640 cents, and "6.44"
    // gives 644.
    const qint64 cents =
        whole.toLongLong() * 100 +
        (fraction.isEmpty() ? 0 : fraction.toLongLong() * (fraction.size() == 1 ? 10 : 1));
    return cents > 0 ? std::optional<qint64>(cents) : std::nullopt;
}

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas
// and a doubled quote for a quote. Nothing where a quote is left open.
std::optional<QList<QByteArray>> csvFields(QByteArrayView line)
{
    QList<QByteArray> fields;
    qsizetype at = 0;
    for (;;) {
        QByteArray field;
        // A quoted part runs to the next quote. A quote right after it is a doubled quote and adds
        // one quote; anything else closes the quoted part. Text after the closing quote, up to the
        // next comma, is appended as it stands.
        if (at < line.size() && line[at] == '"') {
            for (++at;;) {
                const qsizetype quote = line.indexOf('"', at);
                if (quote < 0)
                    return std::nullopt;
                field += line.sliced(at, quote - at);
                at = quote + 1;
                if (at >= line.size() || line[at] != '"')
                    break;
                field += '"';
                ++at;
            }
        }
        const qsizetype comma = line.indexOf(',', at);
        const qsizetype end = comma < 0 ? line.size() : comma;
        // A line ending in a comma yields a last, empty field.
        field += line.sliced(at, end - at);
        fields.append(field);
        if (comma < 0)
            return fields;
        at = comma + 1;
    }
}

} // namespace

const KreisRentTable &KreisRentTable::builtIn()
{
    // The static is built on the first call only, and C++ initialises it once even with several
    // threads.
    static const KreisRentTable table =
        fromCsv(CalcData::builtInFile("plz-kreis.csv"), CalcData::builtInFile("kreis-miete.csv"));
    return table;
}

KreisRentTable KreisRentTable::fromCsv(const QByteArray &postCodes, const QByteArray &rents,
                                       QString *error)
{
    // Names the file, line number and line text when error is given, and returns the empty table
    // that the caller passes on.
    const auto fail = [error](const char *file, qsizetype number, QByteArrayView line) {
        if (error)
            *error = QStringLiteral("%1 line %2: %3")
                         .arg(QLatin1String(file))
                         .arg(number)
                         .arg(QString::fromUtf8(line));
        return KreisRentTable();
    };

    KreisRentTable table;
    Lines rentLines(rents);
    if (!rentLines.header().startsWith("kreis_ags,kreis,miete_qm"))
        return fail("kreis-miete.csv", 1, rentLines.header());
    QSet<QByteArray> keys;
    while (!rentLines.atEnd()) {
        const QByteArrayView line = rentLines.next();
        if (line.isEmpty())
            continue;
        const auto fields = csvFields(line);
        const auto cents = fields && fields->size() >= 3 ? centsOf(fields->at(2)) : std::nullopt;
        // A line needs at least three fields, a positive rent, a key that
        // CalcData::fiveDigitNumber accepts, a name that is not blank and a key not seen before.
        // Otherwise the whole read fails.
        if (!cents || CalcData::fiveDigitNumber(QByteArrayView(fields->at(0))) < 0 ||
            fields->at(1).trimmed().isEmpty() || keys.contains(fields->at(0).trimmed()))
            return fail("kreis-miete.csv", rentLines.number(), line);
        keys.insert(fields->at(0).trimmed());
        table.m_kreise.push_back({QString::fromLatin1(fields->at(0).trimmed()),
                                  QString::fromUtf8(fields->at(1).trimmed()), *cents});
    }
    // Five digits each: the text order is the numbers' order.
    std::sort(table.m_kreise.begin(), table.m_kreise.end(),
              [](const KreisRent &a, const KreisRent &b) { return a.kreisKey < b.kreisKey; });
    // The numbers are in the same order as m_kreise, so a binary search on them gives the index
    // into m_kreise.
    std::vector<int> kreisNumbers;
    for (const KreisRent &kreis : table.m_kreise)
        kreisNumbers.push_back(kreis.kreisKey.toInt());

    // About 8,000 lines: read in place, without a string per line.
    table.m_kreisOf.assign(Codes, 0);
    Lines codeLines(postCodes);
    if (codeLines.header() != "plz,kreis")
        return fail("plz-kreis.csv", 1, codeLines.header());
    while (!codeLines.atEnd()) {
        const QByteArrayView line = codeLines.next();
        if (line.isEmpty())
            continue;
        const qsizetype comma = line.indexOf(',');
        const int number = comma < 0 ? -1 : CalcData::fiveDigitNumber(line.first(comma));
        const int kreisNumber = comma < 0 ? -1 : CalcData::fiveDigitNumber(line.sliced(comma + 1));
        const auto kreis = std::lower_bound(kreisNumbers.begin(), kreisNumbers.end(), kreisNumber);
        // The conditions short-circuit in order. m_kreisOf is indexed only with a valid number,
        // and the iterator is dereferenced only when it is not at the end. A line without a comma
        // makes number -1 and fails here.
        if (number < 0 || kreis == kreisNumbers.end() || *kreis != kreisNumber ||
            table.m_kreisOf[number] != 0)
            return fail("plz-kreis.csv", codeLines.number(), line);
        // The index is stored one higher so that 0 can mean none: the third Kreis in key order is
        // stored as 3.
        table.m_kreisOf[number] = quint16(kreis - kreisNumbers.begin() + 1);
        // Repeated post codes fail above, so this counts distinct post codes.
        ++table.m_postCodeCount;
    }
    return table;
}

std::optional<KreisRentTable::KreisRent> KreisRentTable::lookup(QStringView postCode) const
{
    const KreisRent *found = find(postCode);
    return found ? std::optional<KreisRent>(*found) : std::nullopt;
}

const KreisRentTable::KreisRent *KreisRentTable::find(QStringView postCode) const
{
    const int number = CalcData::fiveDigitNumber(postCode);
    // m_kreisOf is empty for a table that failed to read, so the check also guards the index.
    if (number < 0 || m_kreisOf.empty() || m_kreisOf[number] == 0)
        return nullptr;
    // Points into m_kreise, and stays valid until the table is destroyed or reassigned.
    return &m_kreise[m_kreisOf[number] - 1];
}

std::optional<KreisRentTable::KreisRent> KreisRentTable::kreis(QStringView kreisKey) const
{
    // The binary search relies on fromCsv having sorted m_kreise by key. Text order matches number
    // order for five-digit keys. The key is not trimmed here.
    const auto found = std::lower_bound(
        m_kreise.begin(), m_kreise.end(), kreisKey,
        [](const KreisRent &a, QStringView k) { return QStringView(a.kreisKey) < k; });
    if (found == m_kreise.end() || found->kreisKey != kreisKey)
        return std::nullopt;
    return *found;
}

// The CSV writer on result lists built from the input: each row's texts become a listing's
// page texts, the listings go into a result list as the harvesters add them (a sort after each),
// the list is written to a file, and the file is read back by a small reader of the file format
// that knows nothing of the writer: lines end with CR LF, ";" stands between two fields, a field is
// its text between two quote characters, and nothing is escaped. That reader splits only what the
// format can split, so the checks are properties rather than a second writer:
// - the file is its lines, each ended by CR LF; there is one line per row and one more for
//   every CR LF inside a text, after the caption line;
// - the caption line reads back as the captions;
// - a row whose texts hold no quote, semicolon, CR or LF reads back field for field; a text
//   that the code page holds reads back exactly after decoding (behind an apostrophe where a
//   free-text field would begin with a formula character), any other as one character per
//   character, and no free-text field begins with a formula character;
// - the file's length lies within what its fields allow: each field at least two bytes more
//   than its text has characters, at most three more than twice its UTF-16 units.
//
// Input: byte 0 bit 0 picks the list (0: ImmobilienScout24, 1: immonet), bit 1 the decimal
// separator (',' '.'); then the cells: byte 0x1F ends a cell, 0x1E ends a row, 0x1D takes the
// next two bytes as one UTF-16 unit (little-endian); bytes 0x80-0x9F stand for the Windows-1252
// characters of that range and a few that the code page lacks; every other byte is the
// character of the same number (Latin-1).

#include "export/CsvWriter.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
const char16_t kHighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        const char16_t high = (u >= 0x80 && u < 0xA0) ? kHighTable[u - 0x80] : 0;
        out += QChar(high ? high : char16_t(u));
    }
    return out;
}

bool holds1252(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u < 0xA0)
            return false;
        if (u > 0xFF &&
            std::find(std::begin(kHighTable), std::end(kHighTable), u) == std::end(kHighTable))
            return false;
    }
    return true;
}

// Characters as a reader sees them: a surrogate pair is one, a lone surrogate one as well.
qsizetype characters(const QString &text)
{
    return text.toUcs4().size();
}

// What the input's bytes 0x80-0x9F stand for: the 27 characters Windows-1252 has there, then
// some it lacks (a full-width quote, equals sign and minus, a Greek letter, a character
// beyond the 16-bit range).
QString highCharacter(unsigned char b)
{
    static QList<QString> table;
    if (table.isEmpty()) {
        for (const char16_t u : kHighTable) {
            if (u)
                table.append(QString(QChar(u)));
        }
        table.append(QString(QChar(0xFF02)));
        table.append(QString(QChar(0xFF1D)));
        table.append(QString(QChar(0xFF0D)));
        table.append(QString(QChar(0x03B1)));
        table.append(QString::fromUtf8("\xf0\x9f\x98\x80"));
    }
    return table.at((b - 0x80) % table.size());
}

QList<QStringList> rowsFrom(fuzz::Input &input)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool open = false; // something of the current row has been read
    while (!input.atEnd()) {
        const unsigned char b = input.byte();
        open = true;
        if (b == 0x1F) {
            row.append(cell);
            cell.clear();
        } else if (b == 0x1E) {
            if (!cell.isEmpty())
                row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            open = false;
        } else if (b == 0x1D) {
            const auto unit = input.bits<quint16>();
            cell += QChar(char16_t(unit));
        } else if (b >= 0x80 && b < 0xA0) {
            cell += highCharacter(b);
        } else {
            cell += QChar(char16_t(b));
        }
    }
    if (open) {
        if (!cell.isEmpty())
            row.append(cell);
        rows.append(row);
    }
    return rows;
}

// The listing of a row of texts: the texts in the page-text columns in turn (a later one
// replaces an earlier one), the foreclosure word in every other row, and a yield from the
// texts, sometimes not finite, for the sort.
Listing listingOf(const QStringList &texts, bool immonet)
{
    Listing listing;
    listing.portal = immonet ? Listing::Portal::Immonet : Listing::Portal::Is24;
    QString *const fields[] = {&listing.Link,    &listing.Titel,     &listing.Anbieter,
                               &listing.Zustand, &listing.Impressum, &listing.Objektart,
                               &listing.Strasse, &listing.PLZ,       &listing.Ort};
    const int count = int(sizeof fields / sizeof fields[0]);
    for (qsizetype i = 0; i < texts.size(); ++i)
        *fields[i % count] = texts.at(i);
    listing.Zwangsversteigerung = texts.size() % 2 == 1;
    const size_t h = qHash(texts);
    listing.Rendite = h % 7 == 0 ? std::numeric_limits<long double>::quiet_NaN()
                                 : (long double)(h % 2000) / 100 - 5;
    return listing;
}

// The file's lines without their CR LF; false when bytes follow the last CR LF.
bool splitLines(const QByteArray &bytes, QList<QByteArray> &lines)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        if (end < 0)
            return start == bytes.size();
        lines.append(bytes.mid(start, end - start));
        start = end + 2;
    }
}

// A field's text between its two quote characters; false when it is not enclosed in them.
bool unquoted(const QByteArray &field, QByteArray &text)
{
    if (field.size() < 2 || !field.startsWith('"') || !field.endsWith('"'))
        return false;
    text = field.mid(1, field.size() - 2);
    return true;
}

bool formulaStart(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.at(0).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool plain(const QStringList &texts)
{
    for (const QString &text : texts) {
        for (const QChar c : text) {
            if (c == QLatin1Char('"') || c == QLatin1Char(';') || c == QLatin1Char('\r') ||
                c == QLatin1Char('\n'))
                return false;
        }
    }
    return true;
}

// The fields of a row's line: one per text, and a row of fewer than two texts ends its
// (possibly empty) caption field with a semicolon, an empty field after it.
qsizetype fieldCount(const QStringList &texts)
{
    return std::max<qsizetype>(texts.size(), 1) + (texts.size() <= 1 ? 1 : 0);
}

// The bounds of a line's length in bytes, CR LF included.
void addLineBounds(const QStringList &texts, qint64 &least, qint64 &most)
{
    const qsizetype fields = fieldCount(texts);
    least += 2 * (fields - (texts.size() <= 1 ? 1 : 0)) + (fields - 1) + 2;
    most += 3 * (fields - (texts.size() <= 1 ? 1 : 0)) + (fields - 1) + 2;
    for (const QString &text : texts) {
        least += characters(text);
        most += 2 * text.size();
    }
}

QByteArray show(const QStringList &cells)
{
    QByteArray out = "[";
    for (const QString &c : cells)
        out += "\"" + fuzz::printable(c) + "\" ";
    return out + "]";
}

// Checks the line of a row whose texts hold no quote, semicolon, CR or LF.
void checkPlainRow(qsizetype r, const QStringList &texts, const QByteArray &line, qsizetype columns)
{
    const auto where = [&] {
        return "row " + QByteArray::number(r) + " " + show(texts) + ", line \"" +
               line.toPercentEncoding() + "\"";
    };
    const QList<QByteArray> fields = line.split(';');
    bool representable = true;
    for (const QString &text : texts)
        representable = representable && holds1252(text);
    // A best-fit replacement may bring a quote or a semicolon of its own.
    if (!representable && fields.size() != fieldCount(texts))
        return;
    FUZZ_CHECK(fields.size() == fieldCount(texts), where());
    if (texts.size() <= 1)
        FUZZ_CHECK(fields.last().isEmpty(), where());

    for (qsizetype i = 0; i < std::max<qsizetype>(texts.size(), 1); ++i) {
        const QString text = texts.value(i);
        QByteArray bytes;
        FUZZ_CHECK(unquoted(fields.at(i), bytes), where());
        const QString got = decode1252(bytes);
        const bool freeText = i < columns && ResultColumns::isFreeText(int(i));
        if (freeText)
            FUZZ_CHECK(!formulaStart(got),
                       "formula in field " + QByteArray::number(i) + ", " + where());
        const auto detail = [&] {
            return "field " + QByteArray::number(i) + " reads " + show({got}) + ", " + where();
        };
        if (holds1252(text)) {
            const QString expected =
                (freeText && formulaStart(text)) ? QLatin1Char('\'') + text : text;
            FUZZ_CHECK(got == expected, detail());
        } else {
            // One byte for each character; a best-fit quote comes doubled, and an apostrophe
            // may stand before a best fit that is a formula character.
            const qsizetype length = got.size() - got.count(QLatin1Char('"')) / 2;
            FUZZ_CHECK(length == characters(text) ||
                           (freeText && got.startsWith(QLatin1Char('\'')) &&
                            length == characters(text) + 1),
                       detail());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), QByteArray("no temporary folder"));
    const QString path = folder.filePath(QStringLiteral("list.csv"));

    fuzz::Input input(data, size);
    const unsigned char mode = input.byte();
    const QStringList captions =
        (mode & 1) ? ResultColumns::immonetCaptions() : ResultColumns::is24Captions();
    const QChar separator = (mode & 2) ? QLatin1Char('.') : QLatin1Char(',');
    QList<QStringList> rows;
    ResultListModel list(captions, separator);
    for (const QStringList &texts : rowsFrom(input)) {
        const Listing listing = listingOf(texts, mode & 1);
        rows.append(ListingText::cells(listing, separator));
        list.addRow(listing);
        list.sort();
    }

    // No row lost or changed by the list.
    QList<QStringList> listed;
    for (int i = 0; i < list.count(); ++i)
        listed.append(list.cells(i));
    QList<QStringList> given = rows;
    std::sort(given.begin(), given.end());
    QList<QStringList> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(given == sorted, QByteArray("the list does not hold the rows given"));

    QFile::remove(path);
    FUZZ_CHECK(CsvWriter::write(path, list) == CsvWriter::Result::Written,
               QByteArray("the file was not written"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), QByteArray("the file cannot be read"));
    const QByteArray bytes = file.readAll();
    const auto whole = [&] { return "\nfile: " + bytes.toPercentEncoding(); };

    qint64 least = 0;
    qint64 most = 0;
    addLineBounds(captions, least, most);
    for (const QStringList &texts : listed)
        addLineBounds(texts, least, most);
    FUZZ_CHECK(bytes.size() >= least && bytes.size() <= most,
               QByteArray::number(bytes.size()) + " bytes, not within " +
                   QByteArray::number(least) + " to " + QByteArray::number(most) + whole());

    QList<QByteArray> lines;
    FUZZ_CHECK(splitLines(bytes, lines), "bytes after the last CR LF" + whole());
    qsizetype breaks = 0;
    for (const QStringList &texts : listed) {
        for (const QString &text : texts)
            breaks += text.count(QStringLiteral("\r\n"));
    }
    FUZZ_CHECK(lines.size() == 1 + listed.size() + breaks,
               QByteArray::number(lines.size()) + " lines for " +
                   QByteArray::number(listed.size()) + " rows and " + QByteArray::number(breaks) +
                   " line breaks in texts" + whole());

    QStringList header;
    for (const QByteArray &field : lines.at(0).split(';')) {
        QByteArray text;
        FUZZ_CHECK(unquoted(field, text), "caption field " + field.toPercentEncoding());
        header.append(decode1252(text));
    }
    FUZZ_CHECK(header == captions, show(header));

    // Each row starts on the line after those of the rows before it.
    qsizetype line = 1;
    for (qsizetype r = 0; r < listed.size(); ++r) {
        const QStringList &texts = listed.at(r);
        if (plain(texts))
            checkPlainRow(r, texts, lines.at(line), captions.size());
        line += 1;
        for (const QString &text : texts)
            line += text.count(QStringLiteral("\r\n"));
    }
    return 0;
}

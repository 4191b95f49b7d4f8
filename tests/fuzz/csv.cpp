// The CSV writer on result lists built from the input: each row's texts become a listing's
// page texts, the listings go into a result list as the harvesters add them (a sort after each),
// the list is written to a file, and the file is read back with a strict RFC 4180 reader (";"
// between fields, every field quoted, "" for a quote inside, CR LF after every line) and decoded
// from Windows-1252. Every row comes back, in the list's order, cell for cell; a free-text cell
// that a spreadsheet would take for a formula comes back with the apostrophe the writer puts before
// it, and no free-text field begins with a formula character.
//
// Input: byte 0 bit 0 picks the list (0: ImmobilienScout24, 1: immonet), bit 1 the decimal
// separator (',' '.'); then the cells: byte 0x1F ends a cell, 0x1E ends a row, 0x1D takes the
// next two bytes as one UTF-16 unit (little-endian); bytes 0x80-0x9F stand for the Windows-1252
// characters of that range and a few that the code page lacks; every other byte is the
// character of the same number (Latin-1).

#include "lists/CodePageEncoder.h"
#include "lists/CsvWriter.h"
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
// replaces an earlier one), any text making the foreclosure word appear, and a yield from
// the texts, sometimes not finite, for the sort.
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

// Reads the file strictly: every field quoted except an empty last one, CR LF after every line.
bool readCsv(const QByteArray &bytes, QList<QList<QByteArray>> &records, QByteArray &error)
{
    qsizetype pos = 0;
    const qsizetype n = bytes.size();
    while (pos < n) {
        QList<QByteArray> record;
        for (;;) {
            QByteArray field;
            if (pos < n && bytes.at(pos) == '"') {
                ++pos;
                for (;;) {
                    if (pos >= n) {
                        error = "unterminated quoted field";
                        return false;
                    }
                    if (bytes.at(pos) == '"') {
                        if (pos + 1 < n && bytes.at(pos + 1) == '"') {
                            field += '"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    field += bytes.at(pos++);
                }
            } else if (pos < n && bytes.at(pos) != '\r' && bytes.at(pos) != ';') {
                error = "unquoted field at byte " + QByteArray::number(pos);
                return false;
            }
            record.append(field);
            if (pos >= n) {
                error = "last line without CR LF";
                return false;
            }
            if (bytes.at(pos) == ';') {
                ++pos;
                continue;
            }
            if (bytes.at(pos) == '\r' && pos + 1 < n && bytes.at(pos + 1) == '\n') {
                pos += 2;
                break;
            }
            error = "stray byte after a field at byte " + QByteArray::number(pos);
            return false;
        }
        records.append(record);
    }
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

// A cell as the file must give it back after decoding: characters the code page lacks as the
// encoder writes them (a quote follows, as in the file, so that a surrogate at the end is
// encoded the same way), then the apostrophe before a formula in a free-text column, whether
// the formula character was typed or came from a best-fit replacement.
QString expectedCell(const QString &cell, bool freeText, const CodePageEncoder &encoder)
{
    const QString text =
        holds1252(cell) ? cell : decode1252(encoder.encode(cell + QLatin1Char('"')).chopped(1));
    return (freeText && formulaStart(text)) ? QLatin1Char('\'') + text : text;
}

QByteArray show(const QStringList &cells)
{
    QByteArray out = "[";
    for (const QString &c : cells)
        out += "\"" + fuzz::printable(c) + "\" ";
    return out + "]";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), QByteArray("no temporary folder"));
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    static const CodePageEncoder encoder;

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

    QList<QList<QByteArray>> records;
    QByteArray error;
    FUZZ_CHECK(readCsv(bytes, records, error), error + "\nfile: " + bytes.toPercentEncoding());
    FUZZ_CHECK(records.size() == listed.size() + 1,
               QByteArray::number(records.size()) + " lines for " +
                   QByteArray::number(listed.size()) + " rows");

    QStringList header;
    for (const QByteArray &field : records.at(0))
        header.append(decode1252(field));
    QStringList expectedHeader;
    for (const QString &caption : captions)
        expectedHeader.append(expectedCell(caption, false, encoder));
    FUZZ_CHECK(header == expectedHeader, show(header));

    for (qsizetype r = 0; r < listed.size(); ++r) {
        const QStringList &cells = listed.at(r);
        QStringList expected;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const bool freeText = i < captions.size() && ResultColumns::isFreeText(int(i));
            expected.append(expectedCell(cells.at(i), freeText, encoder));
        }
        // A row of its caption alone (or of nothing) ends its caption field with a semicolon.
        if (expected.isEmpty())
            expected.append(QString());
        if (expected.size() == 1)
            expected.append(QString());

        QStringList got;
        for (const QByteArray &field : records.at(r + 1))
            got.append(decode1252(field));
        FUZZ_CHECK(got == expected, "row " + QByteArray::number(r) + ": " + show(got) +
                                        "\nexpected " + show(expected));
        for (qsizetype i = 0; i < got.size() && i < captions.size(); ++i) {
            if (ResultColumns::isFreeText(int(i)))
                FUZZ_CHECK(!formulaStart(got.at(i)), "row " + QByteArray::number(r) +
                                                         ", formula in " + captions.at(i).toUtf8() +
                                                         ": " + show(got));
        }
    }
    return 0;
}

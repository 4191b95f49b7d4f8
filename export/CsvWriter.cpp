#include "export/CsvWriter.h"

#include "export/CodePageEncoder.h"
#include "export/WholeFile.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

namespace {

// Page text that a spreadsheet would take for a formula is defused with an apostrophe.
// Looked at in the bytes written: the code page's best fit turns U+FF1D into "=", U+FF20
// into "@" and U+FF0B into "+".
bool isFormulaStart(char byte)
{
    switch (byte) {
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

// Appends one field in quotes. Its bytes are those of the code page, so quotes are doubled
// after the conversion: a character whose best fit is a quote (U+FF02) cannot end the field.
template <typename ByteAt>
void appendQuoted(QByteArray &out, qsizetype size, ByteAt byteAt, bool freeText)
{
    qsizetype quotes = 0;
    for (qsizetype i = 0; i < size; ++i)
        quotes += byteAt(i) == '"';
    const bool apostrophe = freeText && size > 0 && isFormulaStart(byteAt(0));
    const qsizetype start = out.size();
    out.resize(start + size + quotes + 2 + (apostrophe ? 1 : 0));
    char *next = out.data() + start;
    *next++ = '"';
    if (apostrophe)
        *next++ = '\'';
    for (qsizetype i = 0; i < size; ++i) {
        const char byte = byteAt(i);
        if (byte == '"')
            *next++ = '"';
        *next++ = byte;
    }
    *next = '"';
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

void appendField(QByteArray &out, const CodePageEncoder &encoder, const QString &text,
                 bool freeText)
{
    // Most cells are plain ASCII, which every ANSI code page holds as it is.
    if (isAscii(text)) {
        const QChar *chars = text.constData();
        appendQuoted(
            out, text.size(), [chars](qsizetype i) { return char(chars[i].unicode()); }, freeText);
        return;
    }
    const QByteArray bytes = encoder.encode(text);
    appendQuoted(
        out, bytes.size(), [&bytes](qsizetype i) { return bytes.at(i); }, freeText);
}

} // namespace

CsvWriter::Result CsvWriter::write(const QString &fname, const ResultListModel &list)
{
    QList<QStringList> rows;
    rows.reserve(list.count());
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.cells(i));
    return write(fname, list.captions(), rows);
}

CsvWriter::Result CsvWriter::write(const QString &fname, const QStringList &captions,
                                   const QList<QStringList> &rows)
{
    if (fname.size() > MaxFileNameLength)
        return Result::NameTooLong;
    // No file system takes a NUL in a name; refused here rather than by each file call.
    if (fname.contains(QChar(0)))
        return Result::CannotCreate;
    // The old file is replaced only once every byte of the new one is written; a file that
    // could not be written whole is reported as one that could not be created.
    if (!WholeFile::replace(fname, bytes(captions, rows)))
        return Result::CannotCreate;
    return Result::Written;
}

QByteArray CsvWriter::bytes(const QStringList &captions, const QList<QStringList> &rows)
{
    QVector<bool> freeText(captions.size());
    for (qsizetype i = 0; i < captions.size(); ++i)
        freeText[i] = ResultColumns::isFreeText(int(i));

    const CodePageEncoder encoder;
    QByteArray out;
    qsizetype estimate = 0;
    for (const QStringList &row : rows) {
        for (const QString &cell : row)
            estimate += cell.size() + 3;
    }
    out.reserve(estimate + 64 * captions.size() + 2 * rows.size() + 2);

    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (i > 0)
            out += ';';
        appendField(out, encoder, captions.at(i), false);
    }
    out += "\r\n";

    for (const QStringList &row : rows) {
        if (row.isEmpty())
            appendField(out, encoder, QString(), false);
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ';';
            appendField(out, encoder, row.at(i), i < freeText.size() && freeText.at(i));
        }
        // A row of its caption alone still ends its caption field with a semicolon.
        if (row.size() <= 1)
            out += ';';
        out += "\r\n";
    }
    return out;
}

QString CsvWriter::cannotCreateText()
{
    return QStringLiteral("Konnte die Datei nicht erstellen.");
}

QString CsvWriter::nameTooLongText()
{
    return QStringLiteral("Der Dateiname ist zu lang.");
}

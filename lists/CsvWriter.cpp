#include "lists/CsvWriter.h"

#include "lists/CodePageEncoder.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QSaveFile>

namespace {

// Page text that a spreadsheet would take for a formula is defused with an apostrophe.
// Looked at in the bytes written: the code page's best fit turns U+FF1D into "=", U+FF20
// into "@" and U+FF0B into "+".
bool startsLikeFormula(const QByteArray &bytes)
{
    return !bytes.isEmpty() && QByteArrayView("=+-@\t\r").contains(bytes.front());
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// One field as written: encoded first, then its quotes doubled, so that a character whose
// best fit is a quote (U+FF02) cannot end the field.
QByteArray field(const CodePageEncoder &encoder, const QString &text, bool freeText)
{
    QByteArray bytes = isAscii(text) ? text.toLatin1() : encoder.encode(text);
    if (freeText && startsLikeFormula(bytes))
        bytes.prepend('\'');
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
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
    const QByteArray content = bytes(captions, rows);
    // The old file is replaced only once every byte of the new one is on disk.
    QSaveFile file(fname);
    if (!file.open(QIODevice::WriteOnly))
        return Result::CannotCreate;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return Result::CannotCreate;
    }
    if (!file.commit())
        return Result::CannotCreate;
    return Result::Written;
}

QByteArray CsvWriter::bytes(const QStringList &captions, const QList<QStringList> &rows)
{
    QVector<bool> freeText(captions.size());
    for (qsizetype i = 0; i < captions.size(); ++i)
        freeText[i] = ResultColumns::isFreeTextCaption(captions.at(i));

    const CodePageEncoder encoder;
    const QByteArray lineEnd = "\r\n";
    QByteArray out;
    QByteArrayList fields;
    for (const QString &caption : captions)
        fields.append(field(encoder, caption, false));
    out += fields.join(';') + lineEnd;

    for (const QStringList &row : rows) {
        fields.clear();
        if (row.isEmpty())
            fields.append(field(encoder, QString(), false));
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(field(encoder, row.at(i), i < freeText.size() && freeText.at(i)));
        out += fields.join(';');
        // A row of its caption alone still ends its caption field with a semicolon.
        if (row.size() <= 1)
            out += ';';
        out += lineEnd;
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

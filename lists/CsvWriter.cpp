#include "lists/CsvWriter.h"

#include "lists/CodePageEncoder.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QSaveFile>

namespace {

const QChar Quote = QLatin1Char('"');

QString quoted(const QString &text)
{
    QString field = text;
    field.replace(Quote, QStringLiteral("\"\""));
    return Quote + field + Quote;
}

// Page text that a spreadsheet would take for a formula is defused with an apostrophe.
QString defused(const QString &text)
{
    if (text.isEmpty())
        return text;
    switch (text.at(0).unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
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

    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    QStringList fields;
    for (const QString &caption : captions)
        fields.append(quoted(caption));
    text += fields.join(QLatin1Char(';')) + lineEnd;

    for (const QStringList &row : rows) {
        fields.clear();
        if (row.isEmpty())
            fields.append(quoted(QString()));
        for (qsizetype i = 0; i < row.size(); ++i)
            fields.append(
                quoted(i < freeText.size() && freeText.at(i) ? defused(row.at(i)) : row.at(i)));
        text += fields.join(QLatin1Char(';'));
        // A row of its caption alone still ends its caption field with a semicolon.
        if (row.size() <= 1)
            text += QLatin1Char(';');
        text += lineEnd;
    }
    return CodePageEncoder().encode(text);
}

QString CsvWriter::cannotCreateText()
{
    return QStringLiteral("Konnte die Datei nicht erstellen.");
}

QString CsvWriter::nameTooLongText()
{
    return QStringLiteral("Der Dateiname ist zu lang.");
}

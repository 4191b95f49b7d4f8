#pragma once

#include "export/ExportResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ResultListModel;

// Writes a result list as a CSV file: the caption line, then the rows in the list's current
// order; every field quoted, ";" between fields, CR LF after every line, ANSI code page.
class CsvWriter
{
public:
    using Result = ExportResult;

    static constexpr int MaxFileNameLength = 259;

    static Result write(const QString &fname, const ResultListModel &list);
    static Result write(const QString &fname, const QStringList &captions,
                        const QList<QStringList> &rows);

    // The file's bytes, as write() puts them into the file.
    static QByteArray bytes(const QStringList &captions, const QList<QStringList> &rows);

    static QString cannotCreateText(); // "Konnte die Datei nicht erstellen."
    static QString nameTooLongText();  // "Der Dateiname ist zu lang."
};

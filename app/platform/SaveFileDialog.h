#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The program's dialog that asks where to save a file of one type: Qt's own (German once the
// application has loaded its translations), starting in the user's documents folder.
class SaveFileDialog
{
public:
    // nameFilter: "Excel-Dateien (*.xlsx)"; suffix: added to a name typed without one.
    static QFileDialog *create(QWidget *parent, const QString &objectName,
                               const QString &nameFilter, const QString &suffix);
    // Shows dialog modally: the file name chosen, or an empty text when none was.
    static QString ask(QFileDialog *dialog);
};

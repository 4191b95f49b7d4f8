/*
 * Builds a save dialog for the caller to show, then runs it modally and takes the first chosen
 * file.
 */
#include "app/platform/SaveFileDialog.h"

#include <QFileDialog>
#include <QStandardPaths>

QFileDialog *SaveFileDialog::create(QWidget *parent, const QString &objectName,
                                    const QString &nameFilter, const QString &suffix)
{
    // Owned by parent through Qt's object tree when one is given; otherwise the caller must delete
    // it.
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(objectName);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(nameFilter);
    dialog->setDefaultSuffix(suffix);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return dialog;
}

QString SaveFileDialog::ask(QFileDialog *dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog->selectedFiles();
    // An accepted dialog with no selection yields an empty text, the same as a cancel.
    return files.isEmpty() ? QString() : files.first();
}

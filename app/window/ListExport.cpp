/*
 * Writes a tab's result list to a CSV file or an Excel workbook, asking for the file name through
 * a QFileDialog. Both dialog exports go through exportThrough(), which asks for a name and passes
 * it to save(). save() picks the writer and turns its result into a message box or an exception,
 * which ErrorReport::guard reports.
 */
#include "app/window/ListExport.h"

#include "app/calc/ListCalcColumns.h"
#include "app/platform/ErrorReport.h"
#include "app/platform/SaveFileDialog.h"
#include "export/CsvWriter.h"
#include "export/XlsxWriter.h"
#include "lists/ResultListModel.h"

#include <QFileDialog>
#include <QMessageBox>

#include <stdexcept>

ListExport::ListExport(ResultListModel &list, QFileDialog *saveDialog, QWidget *dialogParent,
                       QObject *parent)
    : QObject(parent), m_list(list), m_saveDialog(saveDialog), m_dialogParent(dialogParent)
{
}

QFileDialog *ListExport::createSaveDialog(QWidget *parent, ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    // The object name, filter and suffix follow the format; overwrite confirmation is turned off
    // for CSV only, so only the Excel dialog asks before replacing a file.
    QFileDialog *dialog = SaveFileDialog::create(
        parent, csv ? QString() : QStringLiteral("SaveDialogExcel"),
        csv ? QStringLiteral("CSV-Dateien (*.csv)") : QStringLiteral("Excel-Dateien (*.xlsx)"),
        csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    // The CSV export asks about an existing file itself.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, csv);
    return dialog;
}

void ListExport::exportList()
{
    exportThrough(m_saveDialog, ExportFormat::Csv);
}

void ListExport::saveCsv(const QString &fname)
{
    // This path has no guard from exportThrough, so a name that is too long reaches the caller as
    // an exception; autosave takes this path.
    save(fname, ExportFormat::Csv);
}

QFileDialog *ListExport::excelDialog()
{
    // Created once on first use, with m_dialogParent as its parent, and reused afterwards.
    if (!m_excelDialog)
        m_excelDialog = createSaveDialog(m_dialogParent, ExportFormat::Excel);
    return m_excelDialog;
}

void ListExport::exportExcel()
{
    exportThrough(excelDialog(), ExportFormat::Excel);
}

void ListExport::exportThrough(QFileDialog *dialog, ExportFormat format)
{
    ErrorReport::guard(m_dialogParent, [&] {
        const QString file = SaveFileDialog::ask(dialog);
        // An empty name writes nothing.
        if (!file.isEmpty())
            save(file, format);
    });
}

void ListExport::save(const QString &fname, ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    ExportResult result;
    // CSV ignores the calculation. The workbook gets calculation sheets only when columns were set
    // and are shown; otherwise it is written plain.
    if (csv) {
        result = CsvWriter::write(fname, m_list);
    } else if (m_calcColumns && m_calcColumns->shown()) {
        // The list with the sheets of the investor's calculation of its rows.
        const CalcSheetWriter::Input calculation = m_calcColumns->calcSheetInput();
        result = XlsxWriter::write(fname, m_list, &calculation);
    } else {
        result = XlsxWriter::write(fname, m_list);
    }
    switch (result) {
    case ExportResult::Written:
        break;
    case ExportResult::CannotCreate: {
        // The CSV writer's text serves both formats.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                        CsvWriter::cannotCreateText(), QMessageBox::Ok, m_dialogParent);
        box.setObjectName(csv ? QStringLiteral("CsvErrorBox") : QStringLiteral("XlsxErrorBox"));
        box.exec();
        break;
    }
    case ExportResult::NameTooLong:
        throw std::runtime_error(CsvWriter::nameTooLongText().toStdString());
    }
}

#pragma once

#include <QObject>
#include <QString>

class ListCalcColumns;
class QFileDialog;
class QWidget;
class ResultListModel;

// The exports of a tab's result list: the CSV file through the window's save dialog and the
// Excel workbook, with the sheets of the investor's calculation when the list shows its
// columns. A file that cannot be created is reported in a message box; any other error of a
// handler in the general error report.
class ListExport : public QObject
{
    Q_OBJECT

public:
    // The formats a list is exported in, each with its writer and its save dialog.
    enum class ExportFormat
    {
        Csv,
        Excel
    };

    // list: the rows written. saveDialog: asks for the CSV file's name. dialogParent: of the
    // boxes and of the Excel file's dialog.
    ListExport(ResultListModel &list, QFileDialog *saveDialog, QWidget *dialogParent,
               QObject *parent = nullptr);

    // The calculation's columns the Excel export writes sheets for; none by default. Not owned.
    void setCalcColumns(const ListCalcColumns *columns) { m_calcColumns = columns; }

    // "Als CSV Datei exportieren...": asks for a file name and writes the list there.
    void exportList();
    // Writes the list to fname; a file that cannot be created is reported in a message box.
    void saveCsv(const QString &fname);
    // "Als Excel-Datei exportieren…": asks for a file name and writes the list as a workbook;
    // failures reported as saveCsv() reports them.
    void exportExcel();
    // Asks for the Excel file's name.
    QFileDialog *excelDialog();

    // The dialog that asks for an export's file name: CSV files are replaced without a
    // question, for an Excel file the dialog asks first.
    static QFileDialog *createSaveDialog(QWidget *parent, ExportFormat format);

private:
    // Asks for a file name with dialog and writes the list there in format.
    void exportThrough(QFileDialog *dialog, ExportFormat format);
    void save(const QString &fname, ExportFormat format);

    ResultListModel &m_list;
    QFileDialog *m_saveDialog;
    QWidget *m_dialogParent;
    const ListCalcColumns *m_calcColumns = nullptr;
    QFileDialog *m_excelDialog = nullptr;
};

#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/calc/CalcSubject.h"
#include "app/searches/SearchTab.h"
#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcResult.h"
#include "export/CalcSheetWriter.h"
#include "harvest/PortalSearch.h"

#include <functional>
#include <memory>
#include <optional>

class PortalPage;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QWebEngineView;
class QWidget;
class ResultListModel;
class ResultListView;
class SearchWindow;
class WebEngineBrowser;
class YieldChartWindow;

// What sets the tabs of the two portals apart.
struct PortalTabSetup
{
    QString domain;       // the tab's title and the instruction's portal name
    QString startAddress; // shown in the address edit at start
    QStringList captions; // the result list's columns
    QList<int> widths;    // their initial widths in pixels
    int browserHeight;    // initial height of the browser below the list, in pixels
};

// The controls of one tab, as the window's form names them for that tab.
struct PortalTabControls
{
    QWidget *sheet;
    QLineEdit *address;     // Edit1, Edit2
    QPushButton *open;      // "Internetseite öffnen"
    QPushButton *search;    // "Renditen finden"
    QPushButton *cancel;    // "Cancel"
    QPushButton *clear;     // "Liste leeren"
    QPushButton *exportCsv; // "Als CSV Datei exportieren..."
    QLabel *instruction;
    QSplitter *splitter;
    ResultListView *list;
    QWebEngineView *view;
};

// One portal tab: its panel's buttons, its result list and its embedded browser, and the
// search that "Renditen finden" runs on them. The window's handlers call its actions. Both tabs are
// objects of this class; only the setup and the search differ. Each handler shows an escaping error
// in the general error report.
class PortalTab : public QObject, public SearchTab
{
    Q_OBJECT

public:
    // page: the tab's page, owned by the window's web session. window: the stop flag that
    // stops a page call. saveDialog: asks for the export's file name. The object takes the
    // name of the tab's sheet ("TabSheet1").
    PortalTab(const PortalTabControls &controls, const PortalTabSetup &setup,
              QChar decimalSeparator, PortalPage *page, SearchWindow &window, PortalSearch search,
              QFileDialog *saveDialog, QObject *parent = nullptr);
    ~PortalTab() override;

    const PortalTabControls &controls() const { return m_controls; }
    ResultListModel &list() const { return *m_list; }

    // A menu shown at a right press on a selected row of the list.
    void setRowMenu(QMenu *menu) { m_rowMenu = menu; }
    // The clock and event loop the tab's searches run on; null (the default) is the
    // program's own. Not owned.
    void setPump(MessagePump *pump) { m_pump = pump; }

    // "Internetseite öffnen": loads the address of the edit.
    void openAddress() override;
    Opened openAndWait(const QString &address, quint32 limitMs) override;
    // "Renditen finden": runs the search; searchEnded() follows.
    void findYields() override;
    // "Liste leeren"
    void clearList();
    // The exposé or the imprint of the selected row in the default browser.
    void openExpose();
    void openImprint();
    // The formats a list is exported in, each with its writer and its save dialog.
    enum class ExportFormat
    {
        Csv,
        Excel
    };

    // "Als CSV Datei exportieren...": asks for a file name and writes the list there.
    void exportList();
    // Writes the list to fname; a file that cannot be created is reported in a message box.
    void saveCsv(const QString &fname);
    // "Als Excel-Datei exportieren…": asks for a file name and writes the list as a workbook;
    // failures reported as saveCsv() reports them.
    void exportExcel();
    // The selected row as the calculation reads it; nothing when no row is selected or the
    // row holds no numbers for it.
    std::optional<CalcSubject> calcListingOfSelectedRow() const;
    // Shows the investor's figures of each row in columns after the list's own (CalcColumns),
    // worked out as a row is added with these assumptions (not owned) and the context the
    // function gives; updateCalcColumns() works them out again after a change.
    void showCalcColumns(const CalcAssumptions *assumptions, std::function<CalcContext()> context);
    void updateCalcColumns();
    // The captions of the calculation's columns hidden through the header's menu.
    QStringList hiddenCalcColumns() const;
    void setHiddenCalcColumns(const QStringList &captions);
    // The calculation of the row at a list position, as its columns show it.
    CalcResult calcResultOfRow(int row) const;
    // The calculation's input of every row, for the Excel export's sheets.
    CalcSheetWriter::Input calcSheetInput() const;

    // "Diagramm…": the chart of the list's rows; a click on a point selects its row.
    void showChart();
    // Asks for the Excel file's name.
    QFileDialog *excelDialog();

    // The dialog that asks for an export's file name: CSV files are replaced without a
    // question, for an Excel file the dialog asks first.
    static QFileDialog *createSaveDialog(QWidget *parent, ExportFormat format);

    // The instruction text above the list for a portal's domain name.
    static QString instructionText(const QString &domain);

signals:
    // After every search, also one that ended with an error or started nothing.
    void searchEnded();
    // The user hid or showed a calculation column.
    void hiddenCalcColumnsChanged();

private:
    QWidget *dialogParent() const;
    void openCell(int column);
    // Asks for a file name with dialog and writes the list there in format.
    void exportThrough(QFileDialog *dialog, ExportFormat format);
    void save(const QString &fname, ExportFormat format);
    CalcContext calcContextOf(const QString &searchAddress) const;
    // The header's menu: one check item per calculation column.
    void showHeaderMenu(const QPoint &pos);
    void applyHiddenCalcColumns();

    PortalTabControls m_controls;
    ResultListModel *m_list;
    std::unique_ptr<WebEngineBrowser> m_browser;
    SearchWindow &m_window;
    PortalSearch m_search;
    QFileDialog *m_saveDialog;
    QMenu *m_rowMenu = nullptr;
    MessagePump *m_pump = nullptr;
    QFileDialog *m_excelDialog = nullptr;
    QPointer<YieldChartWindow> m_chart;
    const CalcAssumptions *m_assumptions = nullptr;
    std::function<CalcContext()> m_calcContext;
    QStringList m_hiddenCalc;
};

#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class PortalPage;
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

// One portal tab: its panel's buttons, its result list and its embedded browser. Both tabs are
// objects of this class; only the setup differs. The tab's search (PortalSearchRun), its
// exports (ListExport) and the calculation's columns of its list (ListCalcColumns) are objects
// of their own over it. Each action shows an escaping error in the general error report.
class PortalTab : public QObject
{
    Q_OBJECT

public:
    // page: the tab's page, owned by the window's web session. window: the stop flag that
    // stops a page call. The object takes the name of the tab's sheet ("TabSheet1").
    PortalTab(const PortalTabControls &controls, const PortalTabSetup &setup,
              QChar decimalSeparator, PortalPage *page, SearchWindow &window,
              QObject *parent = nullptr);
    ~PortalTab() override;

    const PortalTabControls &controls() const { return m_controls; }
    ResultListModel &list() const { return *m_list; }
    WebEngineBrowser &browser() const { return *m_browser; }
    // The window the tab's boxes and windows belong to.
    QWidget *dialogParent() const;

    // A menu shown at a right press on a selected row of the list.
    void setRowMenu(QMenu *menu) { m_rowMenu = menu; }

    // "Internetseite öffnen": loads the address of the edit.
    void openAddress();
    // "Liste leeren"
    void clearList();
    // The exposé or the imprint of the selected row in the default browser.
    void openExpose();
    void openImprint();
    // "Diagramm…": the chart of the list's rows; a click on a point selects its row.
    void showChart();

    // The instruction text above the list for a portal's domain name.
    static QString instructionText(const QString &domain);

private:
    void openCell(int column);

    PortalTabControls m_controls;
    ResultListModel *m_list;
    std::unique_ptr<WebEngineBrowser> m_browser;
    SearchWindow &m_window;
    QMenu *m_rowMenu = nullptr;
    QPointer<YieldChartWindow> m_chart;
};

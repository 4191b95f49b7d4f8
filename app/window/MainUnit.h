#pragma once

#include "app/window/ProgramInfo.h"
#include "app/window/SettingsControls.h"
#include "harvest/PortalSearch.h"
#include "harvest/SearchWindow.h"
#include "settings/Registry.h"
#include "ui_MainUnit.h"

#include <QIcon>
#include <QMainWindow>

#include <memory>

class CalcActions;
struct CalcAssumptions;
class ListCalcColumns;
class ListExport;
class PortalSearchRun;
class PortalTab;
class QFileDialog;
class SavedSearches;
class SearchHistory;
class SearchLock;
class TAboutBox;
class WebSession;
class WindowSettings;

// The program's one working window, drawn in MainUnit.ui: one tab per listing portal (the
// immonet tab is hidden), each a PortalTab with its settings panel, result list and embedded
// browser, its search (PortalSearchRun) and its exports (ListExport). A search runs inside the
// click handler of "Renditen finden" and talks to the window through SearchWindow. The
// investor's calculation (CalcActions) and the saved searches (SavedSearches) are wired with
// their features; the window joins them.
class TMainForm : public QMainWindow, public SearchWindow
{
    Q_OBJECT

public:
    // registry: the current user's registry for the saved settings and the browser value;
    // when null, the platform's own store is used.
    explicit TMainForm(std::unique_ptr<Registry> registry = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The controls, named as the form names them.
    const Ui::TMainForm &form() const { return m_form; }

    // The info dialog shown by "Über"; created after the window, owned by the caller.
    void setAboutBox(TAboutBox *aboutBox) { m_aboutBox = aboutBox; }

    // SearchWindow
    QString caption() const override;
    void setCaption(const QString &caption) override;
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return m_searchRunning; }
    void setSearchRunning(bool running) override;
    HarvestSettings settingsValues() const override;
    void autosave() override;
    void exposesFound(const QStringList &links) override;
    void alertUser() override;

    // The data folder, ending in a separator; created when create is true.
    QString GetProgramDir(bool create);
    // Writes list 1 or 2 to fname; a file that cannot be created is reported in a message box.
    // SaveCSV2 is the program's pair of SaveCSV for list 2; the export of tab 2 writes
    // through the same tab, so nothing calls it today.
    void SaveCSV(const QString &fname);
    void SaveCSV2(const QString &fname);

    // The investor's assumptions in force ("Einstellungen" → "Kalkulation…").
    const CalcAssumptions &calcAssumptions() const;

    // The program and the desktop as ProgramInfo tells them.
    static QChar decimalSeparator() { return ProgramInfo::decimalSeparator(); }
    static QString programFileName() { return ProgramInfo::fileName(); }
    static QString programName() { return ProgramInfo::name(); }
    static QIcon programIcon() { return ProgramInfo::icon(); }
    static QString is24StartAddress() { return ProgramInfo::is24StartAddress(); }
    static QString immonetStartAddress() { return ProgramInfo::immonetStartAddress(); }

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The handlers of the window's design, each connected to the controls it serves; those of
    // a tab's controls call that tab.
    void FormShow();
    void FormCloseQuery(bool &canClose);
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void ber1Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void BitBtn4Click();
    void BitBtn8Click();
    void ListView1DblClick();
    void ListView2DblClick();
    void Impressum1Click();
    void AlsCSVDateiexportieren1Click();
    void BitBtn9Click();

    // The search of a tab: a Harvester built over the tab's browser and list, and run.
    template <class Harvester> PortalSearch searchWith();
    // After a search: a close that came while it ran is carried out now.
    void finishPendingClose();
    // A search or a run of the saved searches goes on.
    bool busy() const;

    Ui::TMainForm m_form;
    SettingsControls m_settings{};
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<WindowSettings> m_windowSettings;
    WebSession *m_web = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    SearchHistory *m_history = nullptr;
    SavedSearches *m_searches = nullptr;
    PortalTab *m_tab1 = nullptr;
    PortalTab *m_tab2 = nullptr;
    PortalSearchRun *m_search1 = nullptr;
    PortalSearchRun *m_search2 = nullptr;
    ListExport *m_export1 = nullptr;
    ListExport *m_export2 = nullptr;
    ListCalcColumns *m_calcColumns = nullptr;
    CalcActions *m_calc = nullptr;
    SearchLock *m_lock = nullptr;
    TAboutBox *m_aboutBox = nullptr;

    bool m_breakit = false;
    bool m_searchRunning = false;
    bool m_shownOnce = false;
    bool m_closePending = false;
};

#pragma once

#include "app/window/PortalTab.h"
#include "app/window/SettingsControls.h"
#include "app/window/WidgetPlacement.h"
#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "harvest/SearchWindow.h"
#include "settings/Registry.h"
#include "ui_MainUnit.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class CalcWindow;
class FormStorage;
class QFileDialog;
class SavedSearches;
class SearchHistory;
class TAboutBox;
class WebSession;

// The program's one working window, drawn in MainUnit.ui: one tab per listing portal (the
// immonet tab is hidden), each a PortalTab with its settings panel, result list and embedded
// browser. A search runs inside the click handler of "Renditen finden" and talks to the window
// through SearchWindow.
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
    const CalcAssumptions &calcAssumptions() const { return m_assumptions; }

    // The decimal separator of the user's regional settings.
    static QChar decimalSeparator();
    // The running program's file name with and without extension ("tessaly").
    static QString programFileName();
    static QString programName();
    // The program's icon, that of its desktop entry.
    static QIcon programIcon();
    // The start addresses of the two portals.
    static QString is24StartAddress();
    static QString immonetStartAddress();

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
    // "Kalkulation…" of the row's menu and Enter on the list: the calculation window of the
    // selected listing. "Einstellungen" → "Kalkulation…": the assumptions dialog.
    void Kalkulation1Click();
    void KalkulationAnnahmen1Click();
    // The calculation window follows the selected row while it is open.
    void calcSelectionChanged();
    // What the calculation takes from the settings panel and the day.
    CalcContext calcContext() const;

    // The search of a tab: a Harvester built over the tab's browser and list, and run.
    template <class Harvester> PortalSearch searchWith();
    // The seven saved settings as the controls hold them now, and back.
    StoredSettings storedSettings() const;
    void setStoredSettings(const StoredSettings &settings);
    // Restores the saved settings and placement once, before the window is first shown.
    void restoreSettings();
    // Saves them; destroying marks a save while the window is destroyed.
    void saveSettings(bool destroying);
    // After a search: a close that came while it ran is carried out now.
    void finishPendingClose();
    // A search or a run of the saved searches goes on.
    bool busy() const;
    // One search at a time: while one goes on (a run of the saved searches also while it
    // waits for a page), what would start another or lead its tab's browser away is disabled,
    // and the caption says why until the search shows its own progress.
    void updateSearchControls();
    void showCaption();

    Ui::TMainForm m_form;
    SettingsControls m_settings{};
    std::unique_ptr<Registry> m_registry;
    WidgetPlacement m_placement;
    std::unique_ptr<FormStorage> m_formStorage;
    WebSession *m_web = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    SearchHistory *m_history = nullptr;
    SavedSearches *m_searches = nullptr;
    PortalTab *m_tab1 = nullptr;
    PortalTab *m_tab2 = nullptr;
    TAboutBox *m_aboutBox = nullptr;
    CalcAssumptions m_assumptions;
    QPointer<CalcWindow> m_calcWindow;

    QString m_caption;        // as SearchWindow sets it
    QString m_captionAtStart; // when the busy state began
    bool m_busyShown = false;
    bool m_breakit = false;
    bool m_searchRunning = false;
    bool m_shownOnce = false;
    bool m_closePending = false;
    bool m_settingsProblemReported = false;
};

#pragma once

#include "app/searches/RunReport.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class DesktopNotice;
class HistoryStore;
class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWebEngineView;
class QWidget;
class Registry;
class ResultListModel;
class ResultListView;
class SearchHistory;
class SearchRunner;
class SearchSchedule;
class SearchSummaryWindow;
class SearchTab;
class SearchWindow;

// The window's controls the saved searches use, as the window's form names them.
struct SavedSearchControls
{
    QMenu *menu;          // "Suchen"
    QAction *save;        // "Diese Suche speichern…"
    QAction *manage;      // "Suchen verwalten…"
    QAction *runAll;      // "Alle Suchen ausführen"
    QMenu *rowMenu;       // the result list's row menu
    QAction *watch;       // "Merken"
    QAction *note;        // "Notiz…"
    QTabWidget *tabs;     // the portal tabs; the searches run on the first
    QLineEdit *address;   // the first tab's address edit
    ResultListView *list; // its result list
    QWebEngineView *view; // its browser
};

// The saved searches and the watch list as the window offers them. The menu "Suchen": "Diese
// Suche speichern…" (the address the first tab's browser shows, under a name), the saved
// searches (a click opens one), "Suchen verwalten…" and "Alle Suchen ausführen", which runs
// them on the first tab (SearchRunner), each run's row in place of the earlier rows of its
// listing, and shows a summary; the runs by themselves
// (SearchSchedule) with the time of the next one in the caption; the desktop notice when a run
// found new or cheaper listings (or a marked one changed) while the window was not active,
// whose click brings the window and the summary forward; "Merken" and "Notiz…" in the result
// list's row menu and the star of marked listings. Everything lives in the history store;
// names are shown as written everywhere.
class SavedSearches : public QObject
{
    Q_OBJECT

public:
    // window: the main window, which searchWindow is too; tab: the first portal tab, whose
    // controls stand in controls.
    SavedSearches(QWidget &window, SearchWindow &searchWindow, const SavedSearchControls &controls,
                  SearchTab &tab, SearchHistory &history, Registry &registry,
                  const QString &programName, QObject *parent = nullptr);
    ~SavedSearches() override;

    // True while a run of the saved searches goes on (also between two of its searches and
    // while it waits for a page).
    bool running() const;
    // The window is on screen: the runs by themselves begin.
    void start();

public slots:
    // After a search of the first tab: the caption names the next run by itself again.
    void updateCaption();
    // A search or a run began or ended: "Alle Suchen ausführen" and the saved searches of
    // the menu start nothing while one goes on, so they are disabled then.
    void updateActions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Before and after every run of the saved searches.
    void runStarted();
    void runEnded();

private:
    // "Diese Suche speichern…"
    void saveThisSearch();
    // "Suchen verwalten…"
    void manage();
    // "Alle Suchen ausführen"
    void runAll();

    // A search or a run goes on.
    bool busy() const;
    HistoryStore *store();
    ResultListModel &rows() const;
    QList<SavedSearch> saved();
    void runSearches(bool byItself);
    void rebuildMenu();
    void openSaved(const SavedSearch &search);
    void showSummary(const QList<SearchOutcome> &outcomes, bool byItself, bool activate);
    void bringForward();
    void openHistoryOf(const SearchOutcome &outcome);
    DesktopNotice &notice();
    // The row menu's watch items for the selected row, and what they do.
    QString selectedKey() const;
    void updateRowMenu();
    void watchSelected(bool watched);
    void noteSelected();
    void loadWatchedKeys();
    void tell(const QString &title, const QString &text);

    QWidget &m_window;
    SearchWindow &m_searchWindow;
    SavedSearchControls m_controls;
    SearchTab &m_tab;
    SearchHistory &m_history;
    Registry &m_registry;
    QString m_programName;
    SearchRunner *m_runner = nullptr;
    SearchSchedule *m_schedule = nullptr;
    std::unique_ptr<DesktopNotice> m_notice;
    QPointer<SearchSummaryWindow> m_summary;
    QAction *m_itemsEnd = nullptr;
    QList<QAction *> m_items;
    QSet<QString> m_watchedKeys;
    bool m_keysLoaded = false;
};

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
class PortalTab;
class QAction;
class Registry;
class SearchHistory;
class SearchRunner;
class SearchSchedule;
class SearchSummaryWindow;
class TMainForm;

// The saved searches and the watch list as the window offers them. The menu "Suchen": "Diese
// Suche speichern…" (the address the first tab's browser shows, under a name), the saved
// searches (a click opens one), "Suchen verwalten…" and "Alle Suchen ausführen", which runs
// them on the first tab (SearchRunner) and shows a summary; the runs by themselves
// (SearchSchedule) with the time of the next one in the caption; the desktop notice when a run
// found new or cheaper listings (or a marked one changed) while the window was not active,
// whose click brings the window and the summary forward; "Merken" and "Notiz…" in the result
// list's row menu and the star of marked listings. Everything lives in the history store;
// names are shown as written everywhere.
class SavedSearches : public QObject
{
    Q_OBJECT

public:
    SavedSearches(TMainForm &window, PortalTab &tab, SearchHistory &history, Registry &registry,
                  const QString &programName, QObject *parent = nullptr);
    ~SavedSearches() override;

    // True while a run of the saved searches goes on (also between two of its searches).
    bool running() const;
    // The window is on screen: the runs by themselves begin.
    void start();

    // "Diese Suche speichern…"
    void saveThisSearch();
    // "Suchen verwalten…"
    void manage();
    // "Alle Suchen ausführen"
    void runAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // After every run of the saved searches.
    void runEnded();

private:
    HistoryStore *store();
    QList<SavedSearch> saved();
    void runSearches(bool byItself);
    void rebuildMenu();
    void openSaved(const SavedSearch &search);
    void updateCaption();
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

    TMainForm &m_window;
    PortalTab &m_tab;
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

#pragma once

#include "app/searches/RunReport.h"

#include <QList>
#include <QObject>

class SearchHistory;
class SearchTab;
class SearchWindow;

// "Alle Suchen ausführen": runs saved searches one after the other on a portal tab. For each
// it opens the address, waits until the browser has loaded it, and runs the tab's search as
// "Renditen finden" runs it (its walk, pauses, waits and rows, the history and the autosave
// after it; a bot check is handed to the user). A stop (the cancel button, the close of the
// window) ends the whole run. What each search changed is read from the history.
class SearchRunner : public QObject
{
    Q_OBJECT

public:
    // The longest wait for a saved search's result list to load before its search starts; the
    // search's own waits follow.
    static constexpr quint32 LoadLimitMs = 30000;

    SearchRunner(SearchWindow &window, SearchTab &tab, SearchHistory &history,
                 QObject *parent = nullptr);

    bool running() const { return m_running; }

    // Runs the searches and returns when the run has ended, with one outcome per search that
    // was started. Starts nothing (and answers nothing) while a search or a run goes on.
    QList<SearchOutcome> run(const QList<SavedSearch> &searches);

signals:
    // A run begins: it counts as running from now until ended(), also while it waits for a
    // saved search's page.
    void started();
    void ended();

private:
    SearchOutcome runOne(const SavedSearch &search);

    SearchWindow &m_window;
    SearchTab &m_tab;
    SearchHistory &m_history;
    bool m_running = false;
};

/*
 * Runs saved searches one after another on the first tab and returns an outcome for each search it
 * started. m_running blocks a second run and is reported through started and ended. The window's
 * breakit flag ends the loop early. runOne loads the address, runs the search, and decides whether
 * the history recorded the search by comparing the newest search id before and after it.
 */
#include "app/searches/SearchRunner.h"

#include "app/history/SearchHistory.h"
#include "app/searches/SearchTab.h"
#include "harvest/SearchWindow.h"
#include "history/SearchChanges.h"

SearchRunner::SearchRunner(SearchWindow &window, SearchTab &tab, SearchHistory &history,
                           QObject *parent)
    : QObject(parent), m_window(window), m_tab(tab), m_history(history)
{
}

QList<SearchOutcome> SearchRunner::run(const QList<SavedSearch> &searches)
{
    QList<SearchOutcome> outcomes;
    // An empty list tells the caller that nothing ran.
    if (m_running || m_window.searchRunning())
        return outcomes;
    m_running = true;
    emit started();
    const QString caption = m_window.caption();
    // Clears a stop left over from an earlier search so this run does not end at once.
    m_window.setBreakit(false);
    for (int i = 0; i < searches.size() && !m_window.breakit(); ++i) {
        // For example "Alle Suchen: 2 von 5 – Leipzig Altbau"; the saved caption is restored after
        // the loop.
        m_window.setCaption(QStringLiteral("Alle Suchen: %1 von %2 – %3")
                                .arg(i + 1)
                                .arg(searches.size())
                                .arg(RunReport::shortName(searches.at(i).name)));
        outcomes.append(runOne(searches.at(i)));
    }
    m_window.setCaption(caption);
    m_running = false;
    emit ended();
    return outcomes;
}

SearchOutcome SearchRunner::runOne(const SavedSearch &search)
{
    SearchOutcome outcome;
    outcome.search = search;
    const SearchTab::Opened opened = m_tab.openAndWait(search.address, LoadLimitMs);
    if (!opened.loaded) {
        // stopped and loadFailed exclude each other: a page that did not load counts as either
        // stopped or failed.
        outcome.stopped = opened.stopped;
        outcome.loadFailed = !opened.stopped;
        outcome.loadError = opened.error;
        return outcome;
    }

    HistoryStore *store = m_history.store();
    // Without a store the id before is 0.
    const qint64 before = store ? SearchChangeReader(*store).latestSearch() : 0;
    m_tab.findYields();
    outcome.stopped = m_window.breakit();
    // The store as it is after the search: a failure during it may have begun a new file.
    store = m_history.store();
    if (!store)
        return outcome;
    SearchChangeReader reader(*store);
    const qint64 recorded = reader.latestSearch();
    // Only a newer id shows the search was recorded: 41 before and 42 after reads search 42. If
    // the id stays at 41, recorded stays false and changes stays empty.
    if (recorded > before)
        outcome.recorded = reader.read(recorded, outcome.changes);
    return outcome;
}

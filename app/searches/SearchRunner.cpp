#include "app/searches/SearchRunner.h"

#include "app/PortalTab.h"
#include "app/SearchHistory.h"
#include "browser/IWebBrowser2.h"
#include "browser/PageError.h"
#include "harvest/PageWaits.h"
#include "harvest/QtMessagePump.h"
#include "harvest/SearchWindow.h"
#include "history/HistoryRecorder.h"
#include "history/SearchChanges.h"

#include <QLineEdit>

SearchRunner::SearchRunner(SearchWindow &window, PortalTab &tab, SearchHistory &history,
                           QObject *parent)
    : QObject(parent), m_window(window), m_tab(tab), m_history(history)
{
}

QList<SearchOutcome> SearchRunner::run(const QList<SavedSearch> &searches)
{
    QList<SearchOutcome> outcomes;
    if (m_running || m_window.searchRunning())
        return outcomes;
    m_running = true;
    const QString caption = m_window.caption();
    m_window.setBreakit(false);
    QtMessagePump pump;
    PageWaits waits(pump, m_window);
    for (int i = 0; i < searches.size() && !m_window.breakit(); ++i) {
        m_window.setCaption(QStringLiteral("Alle Suchen: %1 von %2 – %3")
                                .arg(i + 1)
                                .arg(searches.size())
                                .arg(RunReport::shortName(searches.at(i).name)));
        outcomes.append(runOne(searches.at(i), waits));
    }
    m_window.setCaption(caption);
    m_running = false;
    emit ended();
    return outcomes;
}

SearchOutcome SearchRunner::runOne(const SavedSearch &search, PageWaits &waits)
{
    SearchOutcome outcome;
    outcome.search = search;
    IWebBrowser2 &browser = m_tab.browser();
    m_tab.controls().address->setText(search.address);
    try {
        browser.Navigate(search.address);
    } catch (const PageError &error) {
        outcome.loadFailed = true;
        outcome.loadError = error.message();
        return outcome;
    }
    if (!waits.WaitForLoad(browser, LoadLimitMs)) {
        outcome.stopped = true;
        return outcome;
    }
    if (browser.loadState() == IWebBrowser2::LoadState::Failed) {
        outcome.loadFailed = true;
        outcome.loadError = browser.loadError();
        return outcome;
    }

    HistoryStore *store = m_history.recorder().store();
    const qint64 before = store ? SearchChangeReader(*store).latestSearch() : 0;
    m_tab.findYields();
    outcome.stopped = m_window.breakit();
    // The store as it is after the search: a failure during it may have begun a new file.
    store = m_history.recorder().store();
    if (!store)
        return outcome;
    SearchChangeReader reader(*store);
    const qint64 recorded = reader.latestSearch();
    if (recorded > before)
        outcome.recorded = reader.read(recorded, outcome.changes);
    return outcome;
}

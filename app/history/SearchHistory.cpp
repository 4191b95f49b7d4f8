/*
 * Records portal searches in a history store. recording() wraps a search function: a search record
 * begins before it runs and ends after it, however it ends. Rows added to its result list
 * meanwhile are recorded as sightings and marked in the list. m_running is a stack of searches in
 * progress: exposesFound and rowsAdded add to its entries, and the End guard pops them. The
 * recorder is opened on first use; the class also shows the history window and clears the history
 * once the user confirms.
 */
#include "app/history/SearchHistory.h"

#include "app/history/HistoryWindow.h"
#include "browser/IWebBrowser2.h"
#include "harvest/SearchWindow.h"
#include "history/HistoryRecorder.h"
#include "lists/ResultListModel.h"
#include "settings/ProgramDir.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>

SearchHistory::SearchHistory(SearchWindow &window, QChar decimalSeparator, QWidget *parent)
    : QObject(parent), m_window(window), m_decimalSeparator(decimalSeparator), m_parent(parent)
{
}

SearchHistory::~SearchHistory() = default;

QString SearchHistory::storePath()
{
    return GetProgramDir(true) + QStringLiteral("history.sqlite");
}

HistoryRecorder &SearchHistory::recorder()
{
    if (!m_recorder) {
        // Created on the first call only; store(), showHistory and clearHistory all come through
        // here.
        m_recorder = std::make_unique<HistoryRecorder>(storePath(), m_options);
        connect(m_recorder.get(), &HistoryRecorder::problem, this, &SearchHistory::tell);
    }
    return *m_recorder;
}

HistoryStore *SearchHistory::store()
{
    return recorder().store();
}

void SearchHistory::tell(const QString &message)
{
    // Not modal: the search goes on while the box shows.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Verlauf"), message,
                                QMessageBox::Ok, m_parent);
    box->setObjectName(QStringLiteral("HistoryProblemBox"));
    // Each box frees itself when closed, so several problems give several boxes side by side.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

PortalSearch SearchHistory::recording(PortalSearch search)
{
    return [this, search](IWebBrowser2 &browser, MessagePump &pump, ResultListModel &list) {
        // A second press during a search (a double click is enough) leaves the history alone;
        // the search itself starts nothing then.
        if (m_window.searchRunning())
            return;
        // One connection per list: a second search on the same list would otherwise record each
        // inserted row twice.
        if (!m_watched.contains(&list)) {
            m_watched.insert(&list);
            connect(&list, &QAbstractItemModel::rowsInserted, this,
                    [this, model = &list](const QModelIndex &, int first, int last) {
                        rowsAdded(model, first, last);
                    });
        }
        Running running;
        running.list = &list;
        running.search =
            recorder().beginSearch(browser.LocationURL(), QDateTime::currentDateTimeUtc());
        // Pushed before the search runs; End takes the last entry back, so searches that run
        // inside one another must end in reverse order.
        m_running.append(running);
        // Ends the search's record however the search ends; an error that escapes it
        // counts as a stop.
        struct End
        {
            SearchHistory &history;
            ~End()
            {
                const Running ended = history.m_running.takeLast();
                const QDateTime now = QDateTime::currentDateTimeUtc();
                // The links found during the run are stored as seen before the search is closed
                // with its count of added rows.
                history.recorder().recordSeen(ended.search, ended.found, now);
                history.recorder().endSearch(ended.search, now, ended.rowsAdded,
                                             history.m_window.breakit() ||
                                                 std::uncaught_exceptions() > 0);
            }
        } end{*this};
        // End's destructor runs once this returns or throws.
        search(browser, pump, list);
    };
}

void SearchHistory::exposesFound(const QStringList &links)
{
    // Links reported while no search runs are dropped; otherwise they go to the innermost search.
    if (!m_running.isEmpty())
        m_running.last().found.append(links);
}

void SearchHistory::rowsAdded(ResultListModel *list, int first, int last)
{
    // The running search that fills this list; rows added otherwise (none today) are not
    // recorded.
    for (auto running = m_running.rbegin(); running != m_running.rend(); ++running) {
        if (running->list != list)
            continue;
        for (int row = first; row <= last; ++row) {
            // Every inserted row is counted, whether or not it gets a mark.
            ++running->rowsAdded;
            const SightingMark mark =
                recorder().record(running->search, list->listing(row), m_decimalSeparator,
                                  QDateTime::currentDateTimeUtc());
            // Rows whose mark kind is None are left untouched in the list.
            if (mark.kind != RowMark::None)
                list->setMark(row, mark.kind, mark.toolTip());
        }
        return;
    }
}

void SearchHistory::showHistory()
{
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(m_parent);
        m_historyWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The calculation settings are fetched afresh on each show, only when a provider is set.
    if (m_calculation) {
        const auto [assumptions, context] = m_calculation();
        m_historyWindow->setCalculation(assumptions, context);
    }
    // Reloaded on every show, so the window holds the searches recorded since it was last shown.
    m_historyWindow->load(recorder().store());
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

void SearchHistory::showSearch(const QString &name, const QList<qint64> &listings)
{
    // First the whole store, then the narrowing to one search.
    showHistory();
    m_historyWindow->showSearch(name, listings);
}

void SearchHistory::clearHistory()
{
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Verlauf löschen"),
                    QStringLiteral("Den ganzen Verlauf löschen? Alle aufgezeichneten Suchläufe "
                                   "und Angebote gehen verloren; die gespeicherten Suchen und "
                                   "die Merkliste bleiben."),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    ask.setObjectName(QStringLiteral("HistoryClearBox"));
    // No is the default, so pressing Enter does not erase the history.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    recorder().clear();
    // An open window is reloaded so that it no longer shows the cleared listings.
    if (m_historyWindow)
        m_historyWindow->load(recorder().store());
}

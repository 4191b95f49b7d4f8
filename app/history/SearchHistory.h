#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "harvest/PortalSearch.h"
#include "history/HistoryStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <utility>

class HistoryRecorder;
class HistoryWindow;
class QWidget;
class ResultListModel;
class SearchWindow;

// The listing history as the window uses it. A tab's search wrapped by recording() is
// recorded: the search with its start address (the page the browser shows when it starts),
// and every row it adds to the list, whose mark goes onto the row at once. Also the history
// window ("Verlauf…") and the emptying of the store ("Verlauf löschen…"). Nothing here can
// fail a search: a store that does not work is told once per session in a box that does not
// hold the search, and the search, the list and the CSV files go on as without a history.
class SearchHistory : public QObject
{
    Q_OBJECT

public:
    // window: its stop flag tells a stopped search; parent widget: of the boxes and windows.
    SearchHistory(SearchWindow &window, QChar decimalSeparator, QWidget *parent);
    ~SearchHistory() override;

    // The store file: "history.sqlite" in the data folder.
    static QString storePath();
    // How the store is opened, before the first search. Kept for the window's tests: a
    // read-only or a full store cannot be made from outside when they run as root.
    void setStoreOptions(const HistoryStore::Options &options) { m_options = options; }

    // search, recorded. A press of "Renditen finden" while a search runs starts nothing and
    // records nothing.
    PortalSearch recording(PortalSearch search);
    // The exposé addresses the running recorded search found (SearchWindow::exposesFound);
    // noted as seen when it ends.
    void exposesFound(const QStringList &links);

    // The store the searches are recorded in, opened at its first use; null when it cannot
    // be opened (told once). The saved searches and the watch list live there too.
    HistoryStore *store();

    // What the history window's figures of the investor's calculation are worked out with,
    // asked each time the window is shown; not set: the default assumptions.
    void setCalculation(std::function<std::pair<CalcAssumptions, CalcContext>()> calculation)
    {
        m_calculation = std::move(calculation);
    }

    // "Verlauf…": shows the history window, read afresh.
    void showHistory();
    // The history window, read afresh, showing only the listings of one saved search (name).
    void showSearch(const QString &name, const QList<qint64> &listings);
    // "Verlauf löschen…": asks, then empties the store.
    void clearHistory();

private:
    struct Running
    {
        qint64 search = 0;
        ResultListModel *list = nullptr;
        int rowsAdded = 0;
        QStringList found;
    };

    HistoryRecorder &recorder();
    void rowsAdded(ResultListModel *list, int first, int last);
    void tell(const QString &message);

    SearchWindow &m_window;
    QChar m_decimalSeparator;
    QWidget *m_parent;
    HistoryStore::Options m_options;
    std::unique_ptr<HistoryRecorder> m_recorder;
    QList<Running> m_running; // at most one: no search starts while another runs
    QSet<ResultListModel *> m_watched;
    QPointer<HistoryWindow> m_historyWindow;
    std::function<std::pair<CalcAssumptions, CalcContext>()> m_calculation;
};

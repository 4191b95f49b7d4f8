/*
 * Connects the "Suchen" menu, the result list's row menu, a SearchRunner and a SearchSchedule for
 * the main window. "Alle Suchen ausführen" and the schedule's due signal both lead to runSearches.
 * That function runs the stored searches on the first tab with the list in replacing mode, then
 * shows the summary, maybe a desktop notice, and the caption with the next run. The store comes
 * from SearchHistory on every use and may be null, so each user checks it. The set of watched
 * listing keys is held in m_watchedKeys for the star delegate and the row menu. It is first loaded
 * when the list gets rows, then reloaded on window activation, after runs and after each watch
 * edit.
 */
#include "app/searches/SavedSearches.h"

#include "app/history/SearchHistory.h"
#include "app/history/WatchActions.h"
#include "app/platform/DesktopNotice.h"
#include "app/platform/ErrorReport.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/ManageSearchesDialog.h"
#include "app/searches/SearchRunner.h"
#include "app/searches/SearchSchedule.h"
#include "app/searches/SearchSummaryWindow.h"
#include "app/searches/SearchTab.h"
#include "app/searches/WatchStarDelegate.h"
#include "harvest/SearchWindow.h"
#include "history/HistoryRecorder.h"
#include "history/ListingKey.h"
#include "history/SearchChanges.h"
#include "history/WatchList.h"
#include "lists/ResultListModel.h"
#include "settings/Registry.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QUrl>
#include <QWebEngineView>

namespace {

// A name as a menu item shows it: on one line, cut, and with its "&" shown rather than taken
// for the item's shortcut letter.
QString menuText(const QString &name)
{
    // Doubling "&" makes the menu show a literal ampersand instead of underlining the next letter.
    return RunReport::shortName(name, 60).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

SavedSearches::SavedSearches(QWidget &window, SearchWindow &searchWindow,
                             const SavedSearchControls &controls, SearchTab &tab,
                             SearchHistory &history, Registry &registry, const QString &programName,
                             QObject *parent)
    : QObject(parent), m_window(window), m_searchWindow(searchWindow), m_controls(controls),
      m_tab(tab), m_history(history), m_registry(registry), m_programName(programName)
{
    setObjectName(QStringLiteral("SavedSearches"));
    // The runner drives the same search window, tab and history as this object.
    m_runner = new SearchRunner(searchWindow, tab, history, this);
    m_schedule = new SearchSchedule(this);
    m_schedule->setObjectName(QStringLiteral("SearchSchedule"));
    // A scheduled run waits while a search or run goes on or while any modal dialog is open, such
    // as the manage dialog or a message box.
    m_schedule->setBusy([this] { return busy() || QApplication::activeModalWidget() != nullptr; });
    connect(m_schedule, &SearchSchedule::due, this, [this] { runSearches(true); });
    connect(m_runner, &SearchRunner::started, this, &SavedSearches::updateActions);
    connect(m_runner, &SearchRunner::started, this, &SavedSearches::runStarted);
    connect(m_runner, &SearchRunner::ended, this, &SavedSearches::updateActions);
    connect(m_runner, &SearchRunner::ended, this, &SavedSearches::runEnded);

    const SavedSearchControls &c = m_controls;
    // The saved searches stand between "Diese Suche speichern…" and "Suchen verwalten…".
    c.menu->insertSeparator(c.manage);
    // The second separator is kept as m_itemsEnd. rebuildMenu inserts the search items before it,
    // so they land between the two separators.
    m_itemsEnd = c.menu->insertSeparator(c.manage);
    connect(c.menu, &QMenu::aboutToShow, this, &SavedSearches::rebuildMenu);
    connect(c.save, &QAction::triggered, this, &SavedSearches::saveThisSearch);
    connect(c.manage, &QAction::triggered, this, &SavedSearches::manage);
    connect(c.runAll, &QAction::triggered, this, &SavedSearches::runAll);
    for (QAction *action : {c.save, c.manage, c.runAll})
        action->setStatusTip(QString(action->text()).remove(QChar(0x2026)));

    c.list->setItemDelegate(new WatchStarDelegate(
        [this](int row) {
            // The empty check skips building a listing key for every painted row while nothing is
            // watched.
            return !m_watchedKeys.isEmpty() &&
                   m_watchedKeys.contains(ListingKey::of(rows().listing(row)));
        },
        c.list));
    // A run keeps the list to one row per listing; a search by hand appends (runSearches).
    rows().setListingKey(&ListingKey::of);
    // The marks are read once the list has rows, which only a search gives: the store is
    // not opened before the first search would open it.
    connect(&rows(), &QAbstractItemModel::rowsInserted, this, [this] {
        // Only the first insertion loads the marks; after that, activation and the watch actions
        // keep them current.
        if (!m_keysLoaded)
            loadWatchedKeys();
    });
    connect(c.rowMenu, &QMenu::aboutToShow, this, &SavedSearches::updateRowMenu);
    connect(c.watch, &QAction::triggered, this, &SavedSearches::watchSelected);
    connect(c.note, &QAction::triggered, this, &SavedSearches::noteSelected);
    // The history window may have changed the marks while the window was not active.
    m_window.installEventFilter(this);
}

bool SavedSearches::eventFilter(QObject *watched, QEvent *event)
{
    // Reloads only once the marks have been loaded, so activating the window never opens the store
    // before the first search has.
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_keysLoaded)
        loadWatchedKeys();
    // The event is passed on and never swallowed.
    return QObject::eventFilter(watched, event);
}

SavedSearches::~SavedSearches() = default;

bool SavedSearches::running() const
{
    return m_runner->running();
}

bool SavedSearches::busy() const
{
    return m_runner->running() || m_searchWindow.searchRunning();
}

void SavedSearches::updateActions()
{
    // While idle the menu's next opening sets "Alle Suchen ausführen" by the searches saved.
    m_controls.runAll->setEnabled(!busy());
    // A saved search's item carries data true. The "(keine gespeicherten Suchen)" placeholder has
    // no data, toBool gives false, and it stays disabled.
    for (QAction *item : std::as_const(m_items))
        item->setEnabled(!busy() && item->data().toBool());
}

HistoryStore *SavedSearches::store()
{
    return m_history.store();
}

ResultListModel &SavedSearches::rows() const
{
    return *m_controls.list->list();
}

QList<SavedSearch> SavedSearches::saved()
{
    HistoryStore *history = store();
    return history ? SavedSearchStore(*history).all() : QList<SavedSearch>();
}

void SavedSearches::tell(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, &m_window);
    box.setObjectName(QStringLiteral("SavedSearchesBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SavedSearches::start()
{
    m_schedule->setSettings(ScheduleSettings::read(m_registry, m_programName));
    m_schedule->start();
    updateCaption();
}

void SavedSearches::updateCaption()
{
    // While busy the caption belongs to the search or run (SearchRunner writes its progress
    // there), so it is left alone.
    if (busy())
        return;
    // The store is asked only when runs by themselves are set, so a window that has none
    // opens it no earlier than before.
    QDateTime next = m_schedule->nextRun();
    // With no saved search the next time is dropped, so the caption names no run.
    if (next.isValid() && saved().isEmpty())
        next = QDateTime();
    m_searchWindow.setCaption(
        SearchSchedule::captionWith(m_searchWindow.caption(), next, QDateTime::currentDateTime()));
}

void SavedSearches::rebuildMenu()
{
    QMenu *menu = m_controls.menu;
    // The old items are deleted, which takes them out of the menu. The menu is rebuilt each time
    // it opens, so it always matches the store.
    qDeleteAll(m_items);
    m_items.clear();
    const QList<SavedSearch> searches = saved();
    for (const SavedSearch &search : searches) {
        auto *item = new QAction(menuText(search.name), menu);
        item->setData(true); // opens a search; enabled whenever nothing runs
        item->setEnabled(!busy());
        // The search is captured by value, so the item still opens its address after the local
        // list is gone.
        connect(item, &QAction::triggered, this, [this, search] { openSaved(search); });
        m_items.append(item);
    }
    if (m_items.isEmpty()) {
        auto *none = new QAction(QStringLiteral("(keine gespeicherten Suchen)"), menu);
        none->setEnabled(false);
        m_items.append(none);
    }
    menu->insertActions(m_itemsEnd, m_items);
    // Running all needs at least one saved search and nothing running.
    m_controls.runAll->setEnabled(!searches.isEmpty() && !busy());
}

void SavedSearches::openSaved(const SavedSearch &search)
{
    // The page of a running search or run stays.
    if (busy())
        return;
    m_controls.address->setText(search.address);
    m_tab.openAddress();
}

void SavedSearches::saveThisSearch()
{
    ErrorReport::guard(&m_window, [&] {
        // Only an http or https page can be saved. An empty or about:blank URL has another scheme
        // and gets the message below.
        const QString address = m_controls.view->url().toString(QUrl::FullyEncoded);
        const QString scheme = QUrl(address).scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            tell(QStringLiteral("Diese Suche speichern"),
                 QStringLiteral("Der Browser zeigt keine Seite, deren Adresse sich als Suche "
                                "speichern lässt. Führen Sie zuerst eine Suche auf dem Portal "
                                "durch."));
            return;
        }
        QInputDialog ask(&m_window);
        ask.setObjectName(QStringLiteral("SaveSearchDialog"));
        ask.setWindowTitle(QStringLiteral("Diese Suche speichern"));
        ask.setLabelText(QStringLiteral("Name der Suche:"));
        // The page title, cut to 120 characters, is offered as the name.
        ask.setTextValue(RunReport::shortName(m_controls.view->title(), 120));
        ask.setOkButtonText(QStringLiteral("Speichern"));
        ask.setCancelButtonText(QStringLiteral("Abbrechen"));
        if (ask.exec() != QDialog::Accepted)
            return;
        const QString name = ask.textValue().trimmed();
        if (name.isEmpty())
            return;
        HistoryStore *history = store();
        if (!history)
            return; // told by the history
        SavedSearchStore searches(*history);
        // A result of 0 from add is taken as a failure and explained with the store's failure and
        // path.
        if (searches.add(name, address) == 0)
            tell(QStringLiteral("Diese Suche speichern"),
                 HistoryRecorder::problemText(searches.failure(), history->path()));
        // Menu and caption are refreshed on failure too, so they show what the store holds.
        rebuildMenu();
        updateCaption();
    });
}

void SavedSearches::manage()
{
    ErrorReport::guard(&m_window, [&] {
        HistoryStore *history = store();
        if (!history)
            return;
        // The list as it was before the dialog; the dialog's result is compared with it to find
        // renames and removals.
        const QList<SavedSearch> before = SavedSearchStore(*history).all();
        ManageSearchesDialog dialog(before, m_schedule->settings(), &m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Changed as the dialog says; the store is asked again after the dialog's loop.
        history = store();
        if (!history)
            return;
        SavedSearchStore searches(*history);
        const QList<SavedSearch> after = dialog.searches();
        QList<qint64> order;
        bool ok = true;
        // Example: before [1 A, 2 B, 3 C] and after [3 C, 1 A2] give rename(1, "A2"), remove(2)
        // and setOrder([3, 1]). Because of the ok && chain, the first failing step skips all later
        // ones, so failure() describes that step.
        for (const SavedSearch &search : after) {
            order.append(search.id);
            for (const SavedSearch &old : before)
                if (old.id == search.id && old.name != search.name)
                    ok = ok && searches.rename(search.id, search.name);
        }
        for (const SavedSearch &old : before)
            if (!order.contains(old.id))
                ok = ok && searches.remove(old.id);
        ok = ok && searches.setOrder(order);
        if (!ok)
            tell(QStringLiteral("Suchen verwalten"),
                 HistoryRecorder::problemText(searches.failure(), history->path()));
        const ScheduleSettings schedule = dialog.schedule();
        // The schedule is applied and written to the registry only when it differs. A failed write
        // is reported, but the new settings stay in effect for this session.
        if (!(schedule == m_schedule->settings())) {
            m_schedule->setSettings(schedule);
            if (!schedule.write(m_registry, m_programName))
                tell(QStringLiteral("Suchen verwalten"), m_registry.errorString());
        }
        rebuildMenu();
        updateCaption();
    });
}

void SavedSearches::runAll()
{
    runSearches(false);
}

void SavedSearches::runSearches(bool byItself)
{
    // Covers both the schedule's call and runAll.
    if (busy())
        return;
    const QList<SavedSearch> searches = saved();
    if (searches.isEmpty()) {
        // A scheduled run with nothing saved ends quietly; only a run by hand explains why nothing
        // happens.
        if (!byItself)
            tell(QStringLiteral("Alle Suchen ausführen"),
                 QStringLiteral("Es ist noch keine Suche gespeichert. Zeigen Sie eine "
                                "Ergebnisliste des Portals und wählen Sie „Suchen“ → „Diese "
                                "Suche speichern…“."));
        return;
    }
    // The runner works on the first tab, so that tab is shown.
    m_controls.tabs->setCurrentIndex(0);
    // The run's rows replace the earlier rows of their listings, so runs every few hours
    // leave one row per listing with its latest figures.
    struct Replacing
    {
        ResultListModel &list;
        ~Replacing() { list.setReplacing(false); }
    } replacing{rows()};
    rows().setReplacing(true);
    const QList<SearchOutcome> outcomes = m_runner->run(searches);
    // Nothing ran, or the window was closed during the run and is gone from the screen.
    if (outcomes.isEmpty() || !m_window.isVisible())
        return;
    // The schedule is told only about a run that produced outcomes and whose window is still
    // shown.
    m_schedule->ran();
    // The marks are read again so the stars match the store after the run.
    loadWatchedKeys();
    // In an active window the summary takes focus and no notice is sent. Otherwise the summary
    // appears without activating, and a non-empty text also gives a desktop notice and a taskbar
    // alert.
    const bool active = m_window.isActiveWindow();
    showSummary(outcomes, byItself, active);
    const QString text = RunReport::noticeText(outcomes);
    if (!active && !text.isEmpty()) {
        notice().show(RunReport::noticeTitle(), text);
        QApplication::alert(&m_window);
    }
    updateCaption();
}

void SavedSearches::showSummary(const QList<SearchOutcome> &outcomes, bool byItself, bool activate)
{
    // m_summary is a QPointer and the window deletes itself on close, so after a close the pointer
    // is null and the next run builds a new window.
    if (!m_summary) {
        m_summary = new SearchSummaryWindow(&m_window);
        m_summary->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_summary, &SearchSummaryWindow::historyAsked, this, &SavedSearches::openHistoryOf);
    }
    // Set on every run because bringForward clears it.
    m_summary->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    m_summary->showRun(outcomes, QDateTime::currentDateTime(), byItself);
    if (activate) {
        m_summary->raise();
        m_summary->activateWindow();
    }
}

DesktopNotice &SavedSearches::notice()
{
    if (!m_notice) {
        // The notice is created on first use, so a session without a notice never creates one.
        m_notice = DesktopNotice::create();
        connect(m_notice.get(), &DesktopNotice::clicked, this, &SavedSearches::bringForward);
    }
    return *m_notice;
}

void SavedSearches::bringForward()
{
    // A minimized window is restored first, since raising alone would leave it minimized.
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    if (m_summary) {
        m_summary->setAttribute(Qt::WA_ShowWithoutActivating, false);
        m_summary->show();
        m_summary->raise();
        m_summary->activateWindow();
    }
}

void SavedSearches::openHistoryOf(const SearchOutcome &outcome)
{
    // Errors are shown over the summary when it exists, else over the main window.
    ErrorReport::guard(m_summary ? static_cast<QWidget *>(m_summary) : &m_window, [&] {
        HistoryStore *history = store();
        // Without a store, the general history is opened instead of one search's listings.
        if (!history) {
            m_history.showHistory();
            return;
        }
        m_history.showSearch(RunReport::shortName(outcome.search.name),
                             SearchChangeReader(*history).listingsOf(outcome.changes.startAddress));
    });
}

QString SavedSearches::selectedKey() const
{
    const int row = m_controls.list->selectedRow();
    // With no selected row the key is empty, and updateRowMenu then disables "Merken" and
    // "Notiz…".
    return row < 0 ? QString() : ListingKey::of(rows().listing(row));
}

void SavedSearches::updateRowMenu()
{
    const QString key = selectedKey();
    m_controls.watch->setEnabled(!key.isEmpty());
    m_controls.note->setEnabled(!key.isEmpty());
    // The check mark comes from the cached set, not from the store.
    m_controls.watch->setChecked(m_watchedKeys.contains(key));
}

void SavedSearches::watchSelected(bool watched)
{
    // The marks are reloaded only when the action reports a change.
    if (WatchActions::setWatched(&m_window, store(), selectedKey(), watched))
        loadWatchedKeys();
}

void SavedSearches::noteSelected()
{
    if (WatchActions::editNote(&m_window, store(), selectedKey()))
        loadWatchedKeys();
}

void SavedSearches::loadWatchedKeys()
{
    HistoryStore *history = store();
    // The keys of the notes map form the watched set; with no store the set is empty.
    const QList<QString> keys = history ? WatchList(*history).notes().keys() : QList<QString>();
    m_watchedKeys = QSet<QString>(keys.begin(), keys.end());
    // Set even without a store, so the rowsInserted handler does not try again on every insertion.
    m_keysLoaded = true;
    // Repaints the list so the stars follow the new set.
    m_controls.list->viewport()->update();
}

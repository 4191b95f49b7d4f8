// Saved searches through the main window on the real browser and the sample portal, with a
// desktop notification service of the test's own on a private session bus: "Alle Suchen
// ausführen" runs two saved searches with their rows and summary and tells the new and the
// cheaper listing (the marked one first) in a notice whose click brings the window forward,
// and tells nothing when nothing changed; a run keeps one row per listing; nothing starts a
// second search while a search or a run goes on; "Cancel" ends the whole run; the runs by
// themselves on a virtual clock; the watch list and its notes after a restart; hostile names shown
// as written.

#include "E2eSupport.h"
#include "NotificationService.h"
#include "WindowSearch.h"

#include "app/history/HistoryWindow.h"
#include "app/history/SearchHistory.h"
#include "app/platform/DesktopNotice.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/RunReport.h"
#include "app/searches/SavedSearches.h"
#include "app/searches/SearchSchedule.h"
#include "app/searches/SearchSummaryWindow.h"
#include "app/window/MainUnit.h"
#include "history/HistoryListModel.h"
#include "history/HistoryRecorder.h"
#include "history/SavedSearchStore.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/CurrentUserRegistry.h"
#include "settings/ProgramDir.h"
#include "tests/fakes/FakeMessagePump.h"
#include "tests/portal/SamplePortalServer.h"
#include "tests/support/CannotSetUp.h"

#include <QAction>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QWebEngineView>

#include <memory>

namespace {

const QString Changed = QStringLiteral("/is24/gen/seite-1?pages=1&per=3&cheaper=2");
const QString Unchanged = QStringLiteral("/is24/gen/seite-1?pages=1&per=1");
const QString Seed = QStringLiteral("/is24/gen/seite-1?pages=1&per=2");

template <class T = QWidget> T *shownTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T *>(widget);
    return nullptr;
}

// Presses "Alle Suchen ausführen" from the event loop, as a click does; false when the run had
// not ended after 4 minutes.
bool runAll(TMainForm &window)
{
    bool returned = false;
    QTimer::singleShot(0, &window, [&] {
        window.form().AlleSuchenausfuehren1->trigger();
        returned = true;
    });
    return QTest::qWaitFor([&] { return returned; }, 240000);
}

int rowOfExpose(const ResultListModel &list, int number)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.cells(row)
                .value(ResultColumns::Link)
                .endsWith(QStringLiteral("/expose/%1").arg(number)) ||
            list.cells(row)
                .value(ResultColumns::Link)
                .contains(QStringLiteral("/expose/%1?").arg(number)))
            return row;
    return -1;
}

// The first tab's result list.
ResultListModel &list1(const TMainForm &window)
{
    return e2e::listOf(window.form().ListView1);
}

void selectExpose(TMainForm &window, int number)
{
    ResultListView *view = window.form().ListView1;
    view->setCurrentIndex(view->viewIndex(rowOfExpose(list1(window), number)));
}

// The store the window records its searches in; null when it cannot be opened.
HistoryStore *storeOf(const TMainForm &window)
{
    return window.findChild<SearchHistory *>()->store();
}

// The history window's table and the rows it shows.
QTableView *historyTable(const HistoryWindow &history)
{
    return history.findChild<QTableView *>(QStringLiteral("HistoryTable"));
}

QAbstractItemModel &shownRows(const HistoryWindow &history)
{
    return *historyTable(history)->model();
}

// The summary's figures of a line: rows, new, cheaper, dearer, no longer found.
QStringList figures(QTreeWidgetItem *item)
{
    QStringList texts;
    for (int column = SearchSummaryWindow::RowsColumn; column <= SearchSummaryWindow::GoneColumn;
         ++column)
        texts.append(item->text(column));
    return texts;
}

// The list's "Rendite" figures in list order run from the highest down.
bool byYield(const ResultListModel &list)
{
    for (int row = 1; row < list.count(); ++row)
        if (list.figure(row - 1, ResultColumns::Rendite) < list.figure(row, ResultColumns::Rendite))
            return false;
    return true;
}

// The rows of each exposé number in the list.
QMap<int, int> rowsPerExpose(const ResultListModel &list)
{
    QMap<int, int> rows;
    for (int number = 1; number <= 9; ++number)
        for (int row = 0; row < list.count(); ++row) {
            const QString link = list.cells(row).value(ResultColumns::Link);
            if (link.endsWith(QStringLiteral("/expose/%1").arg(number)) ||
                link.contains(QStringLiteral("/expose/%1?").arg(number)))
                ++rows[number];
        }
    return rows;
}

void setSchedule(const ScheduleSettings &settings)
{
    const std::unique_ptr<Registry> registry = createCurrentUserRegistry();
    QVERIFY(settings.write(*registry, TMainForm::programName()));
}

} // namespace

class TestSavedSearches : public QObject
{
    Q_OBJECT

private:
    SamplePortalServer m_portal;
    NotificationService m_notices;
    bool m_onBus = false;

    bool navigate(TMainForm &window, const QString &path)
    {
        window.form().Edit1->setText(m_portal.url(path).toString());
        window.form().BitBtn1->click();
        return e2e::waitForPage(window, m_portal.url(path));
    }

    // "Diese Suche speichern…" on the page of path, under name.
    bool saveSearch(TMainForm &window, const QString &path, const QString &name)
    {
        if (!navigate(window, path))
            return false;
        e2e::ModalAnswerer answerer;
        answerer.onOther = [&](QWidget *modal) {
            if (auto *ask = qobject_cast<QInputDialog *>(modal)) {
                ask->setTextValue(name);
                ask->accept();
            }
        };
        window.form().DieseSuchespeichern1->trigger();
        return true;
    }

    static QList<SavedSearch> savedSearches(TMainForm &window)
    {
        HistoryStore *store = storeOf(window);
        return store ? SavedSearchStore(*store).all() : QList<SavedSearch>();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_portal.start());
        m_onBus = m_notices.registerOnBus();
        // Without a bus the notices go unchecked: that fails where CI runs.
        if (!m_onBus && testsupport::runsInCi())
            QFAIL("cannot set up: no private session bus for the notices (dbus-run-session)");
        if (!m_onBus)
            qWarning("no private session bus: the notices are not checked");
    }

    void init()
    {
        m_notices.notices.clear();
        setSchedule(ScheduleSettings());
        QDir folder(GetProgramDir(true));
        for (const QString &name :
             folder.entryList({QStringLiteral("history.sqlite*")}, QDir::Files))
            QVERIFY(folder.remove(name));
    }

    void runAllGivesRowsSummaryAndNotice()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(Seed)));
        QVERIFY(e2e::runSearch(*window)); // exposés 1 and 2 as the history knows them
        QCOMPARE(list1(*window).count(), 2);
        selectExpose(*window, 2);
        window->form().Merken1->trigger(); // "Merken" in the row's menu
        const QString watchedTitle =
            list1(*window).cells(rowOfExpose(list1(*window), 2)).value(ResultColumns::Titel);

        QVERIFY(saveSearch(*window, Changed, QStringLiteral("Leipzig Altbau")));
        QVERIFY(saveSearch(*window, Unchanged, QStringLiteral("Halle")));
        emit window->form().Suchen1->aboutToShow();
        QStringList items;
        for (const QAction *action : window->form().Suchen1->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{QStringLiteral("Diese Suche speichern…"), QStringLiteral("-"),
                                     QStringLiteral("Leipzig Altbau"), QStringLiteral("Halle"),
                                     QStringLiteral("-"), QStringLiteral("Suchen verwalten…"),
                                     QStringLiteral("Alle Suchen ausführen")}));

        // Another window has the focus: the run is told in a notice.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        e2e::ModalAnswerer answerer;
        QVERIFY(runAll(*window));
        QVERIFY(answerer.texts.isEmpty());
        // One row per listing: the run's rows took the place of the earlier rows of exposés 1
        // and 2 (exposé 1 twice, once per saved search), in the order of their yields.
        QCOMPARE(rowsPerExpose(list1(*window)), (QMap<int, int>{{1, 1}, {2, 1}, {3, 1}}));
        QVERIFY(byYield(list1(*window)));
        QCOMPARE(window->caption(), QStringLiteral("Morvane Tessaly 1.0"));

        auto *summary = shownTopLevel<SearchSummaryWindow>(QStringLiteral("SearchSummaryWindow"));
        QVERIFY(summary);
        auto *table = summary->findChild<QTreeWidget *>(QStringLiteral("SummaryTable"));
        QCOMPARE(table->topLevelItemCount(), 2);
        QCOMPARE(table->topLevelItem(0)->text(0), QStringLiteral("Leipzig Altbau"));
        QCOMPARE(figures(table->topLevelItem(0)),
                 (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(table->topLevelItem(1)->text(0), QStringLiteral("Halle"));
        QCOMPARE(figures(table->topLevelItem(1)),
                 (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        const QString watchedLine =
            QStringLiteral("Gemerkt, günstiger: %1 (380.000 € → 370.000 €)").arg(watchedTitle);
        QCOMPARE(summary->findChild<QLabel *>(QStringLiteral("SummaryWatched"))->text(),
                 watchedLine);

        if (m_onBus) {
            QTRY_COMPARE(m_notices.notices.size(), 1);
            const NotificationService::Notice notice = m_notices.notices.first();
            QCOMPARE(notice.summary, RunReport::noticeTitle());
            // The service draws markup: the text comes escaped, to show as written.
            QCOMPARE(notice.body,
                     QString(watchedLine + QStringLiteral("\n1 neue, 1 günstiger – Leipzig Altbau"))
                         .toHtmlEscaped());
            // A click on the notice, and its button "Anzeigen" for the services that ignore
            // such a click, bring the window and the summary forward.
            QCOMPARE(notice.actions,
                     (QStringList{QStringLiteral("default"), QStringLiteral("Anzeigen"),
                                  QStringLiteral("show"), QStringLiteral("Anzeigen")}));
            for (const QString &action : {QStringLiteral("default"), QStringLiteral("show")}) {
                summary->hide();
                elsewhere.activateWindow();
                QTRY_VERIFY(!window->isActiveWindow());
                m_notices.click(notice.id, action);
                QTRY_VERIFY2(summary->isVisible() &&
                                 (summary->isActiveWindow() || window->isActiveWindow()),
                             qPrintable(action));
            }
        }

        // A line of the summary opens the history of that search: exposés 1 to 3.
        table->setCurrentItem(table->topLevelItem(0));
        summary->findChild<QPushButton *>(QStringLiteral("SummaryHistoryButton"))->click();
        auto *history = window->findChild<HistoryWindow *>();
        QVERIFY(history);
        QTRY_VERIFY(history->isVisible());
        QCOMPARE(shownRows(*history).rowCount(), 3);
        history->findChild<QPushButton *>(QStringLiteral("ShowAllButton"))->click();
        QCOMPARE(shownRows(*history).rowCount(), 3);
        history->close();

        // Nothing changed on a second run: no notice.
        elsewhere.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        QVERIFY(runAll(*window));
        QCOMPARE(figures(table->topLevelItem(0)),
                 (QStringList{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        QVERIFY(!summary->findChild<QLabel *>(QStringLiteral("SummaryWatched"))->isVisible());
        QTest::qWait(200);
        QCOMPARE(m_notices.notices.size(), m_onBus ? 1 : 0);
        QCOMPARE(rowsPerExpose(list1(*window)), (QMap<int, int>{{1, 1}, {2, 1}, {3, 1}}));
        summary->close();

        // A search by hand appends its rows beside those of the runs.
        QVERIFY(navigate(*window, Seed));
        QVERIFY(e2e::runSearch(*window));
        QCOMPARE(rowsPerExpose(list1(*window)), (QMap<int, int>{{1, 2}, {2, 2}, {3, 1}}));
        QVERIFY(byYield(list1(*window)));
    }

    // One search at a time: while a search by hand runs, and while a run of the saved searches
    // waits for a saved search's page, "Renditen finden", "Internetseite öffnen" and "Alle
    // Suchen ausführen" are disabled and the caption says why; presses then record no search
    // and the summary's figures are those of the run alone.
    void pressesDuringASearchOrARunStartNothing()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(Seed)));
        const Ui::TMainForm &f = window->form();
        const QString idle = window->windowTitle();
        const auto anyEnabled = [&] {
            return f.BitBtn1->isEnabled() || f.BitBtn2->isEnabled() ||
                   f.AlleSuchenausfuehren1->isEnabled();
        };
        bool handChecked = false;
        bool handEnabled = false;
        QStringList handCaptions;
        QVERIFY(e2e::runSearch(*window, nullptr, [&] {
            if (!window->searchRunning())
                return;
            handChecked = true;
            handEnabled = handEnabled || anyEnabled();
            handCaptions.append(window->windowTitle());
        }));
        QVERIFY(handChecked);
        QVERIFY(!handEnabled);
        QVERIFY(!handCaptions.contains(idle));
        QCOMPARE(handCaptions.first(), idle + QStringLiteral(" – Suche läuft"));
        QVERIFY(f.BitBtn1->isEnabled() && f.BitBtn2->isEnabled() &&
                f.AlleSuchenausfuehren1->isEnabled());
        QCOMPARE(storeOf(*window)->searches().size(), 1); // exposés 1 and 2 known

        QVERIFY(saveSearch(*window, Changed, QStringLiteral("Leipzig Altbau")));
        QVERIFY(saveSearch(*window, Unchanged, QStringLiteral("Halle")));
        auto *searches = window->findChild<SavedSearches *>(QStringLiteral("SavedSearches"));
        QVERIFY(searches);
        // Each saved search's page starts loading while the run waits for it, between the
        // searches; the user presses everything that would start or lead away.
        QStringList waitCaptions;
        bool waitEnabled = false;
        connect(f.WebBrowser1, &QWebEngineView::loadStarted, window.get(), [&] {
            if (!searches->running() || window->searchRunning())
                return;
            if (!waitCaptions.contains(window->windowTitle()))
                waitCaptions.append(window->windowTitle());
            waitEnabled = waitEnabled || anyEnabled();
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
            f.BitBtn2->click();
            f.BitBtn1->click();
            f.AlleSuchenausfuehren1->trigger();
        });
        QVERIFY(runAll(*window));
        QCOMPARE(waitCaptions, (QStringList{QStringLiteral("Alle Suchen: 1 von 2 – Leipzig Altbau"),
                                            QStringLiteral("Alle Suchen: 2 von 2 – Halle")}));
        QVERIFY(!waitEnabled);
        QCOMPARE(storeOf(*window)->searches().size(), 1 + 2);
        auto *summary = shownTopLevel<SearchSummaryWindow>(QStringLiteral("SearchSummaryWindow"));
        QVERIFY(summary);
        auto *table = summary->findChild<QTreeWidget *>(QStringLiteral("SummaryTable"));
        QCOMPARE(table->topLevelItemCount(), 2);
        // Exposé 3 is new, exposé 2 cheaper, as without the presses.
        QCOMPARE(figures(table->topLevelItem(0)),
                 (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(figures(table->topLevelItem(1)),
                 (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        // After the run everything is there again.
        QVERIFY(f.BitBtn1->isEnabled() && f.BitBtn2->isEnabled());
        emit f.Suchen1->aboutToShow();
        QVERIFY(f.AlleSuchenausfuehren1->isEnabled());
        QCOMPARE(window->windowTitle(), idle);
        summary->close();
    }

    // "Cancel" during the first search ends the run: the second search does not start.
    void cancelEndsTheWholeRun()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(Unchanged)));
        HistoryStore *store = storeOf(*window);
        QVERIFY(store);
        for (const QString &name : {QStringLiteral("erste"), QStringLiteral("zweite")})
            QVERIFY(SavedSearchStore(*store).add(name, m_portal.url(Seed).toString()) > 0);
        bool cancelled = false;
        // Looks in from a timer: the run holds the test's own loop while it goes on.
        QTimer poll;
        connect(&poll, &QTimer::timeout, window.get(), [&] {
            if (!cancelled && window->searchRunning()) {
                cancelled = true;
                window->form().BitBtn3->click();
            }
        });
        poll.start(10);
        QVERIFY(runAll(*window));
        QVERIFY(cancelled);
        QCOMPARE(storeOf(*window)->searches().size(), 1);
        auto *summary = shownTopLevel<SearchSummaryWindow>(QStringLiteral("SearchSummaryWindow"));
        QVERIFY(summary);
        auto *table = summary->findChild<QTreeWidget *>(QStringLiteral("SummaryTable"));
        QCOMPARE(table->topLevelItemCount(), 1);
        QCOMPARE(table->topLevelItem(0)->text(SearchSummaryWindow::NoteColumn),
                 QStringLiteral("abgebrochen"));
        summary->close();
    }

    // Every two hours on the virtual clock: not before the time, not while a search runs,
    // then by itself; the caption tells the time of the next run.
    void runsByItselfOnTheVirtualClock()
    {
        ScheduleSettings every2Hours;
        every2Hours.everyHours = 2;
        setSchedule(every2Hours);
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(Unchanged)));
        auto *schedule = window->findChild<SearchSchedule *>(QStringLiteral("SearchSchedule"));
        QVERIFY(schedule);
        FakeMessagePump clock;
        schedule->setClock(&clock);
        HistoryStore *store = storeOf(*window);
        QVERIFY(store);
        QVERIFY(SavedSearchStore(*store).add(QStringLiteral("Halle"),
                                             m_portal.url(Unchanged).toString()) > 0);
        const auto searches = [&] { return storeOf(*window)->searches().size(); };

        clock.advance(2 * 3600 * 1000 - 60 * 1000);
        QTest::qWait(2 * SearchSchedule::LookIntervalMs);
        QCOMPARE(searches(), 0);
        window->setSearchRunning(true); // as while "Renditen finden" runs
        clock.advance(60 * 1000);
        QTest::qWait(2 * SearchSchedule::LookIntervalMs);
        QCOMPARE(searches(), 0);
        window->setSearchRunning(false);
        QTRY_VERIFY_WITH_TIMEOUT(shownTopLevel(QStringLiteral("SearchSummaryWindow")), 120000);
        QCOMPARE(searches(), 1);
        QCOMPARE(list1(*window).count(), 1);

        const QDateTime next = QDateTime::currentDateTime().addSecs(2 * 3600);
        const QString caption = window->caption();
        QVERIFY2(caption == SearchSchedule::captionWith(QStringLiteral("Morvane Tessaly 1.0"), next,
                                                        QDateTime::currentDateTime()) ||
                     caption == SearchSchedule::captionWith(QStringLiteral("Morvane Tessaly 1.0"),
                                                            next.addSecs(-60),
                                                            QDateTime::currentDateTime()),
                 qPrintable(caption));
        QVERIFY(caption.startsWith(QStringLiteral("Morvane Tessaly 1.0 – nächster Suchlauf ")));
        shownTopLevel(QStringLiteral("SearchSummaryWindow"))->close();
        schedule->setClock(nullptr);
    }

    void watchListAndNotesSurviveARestart()
    {
        {
            std::unique_ptr<TMainForm> window;
            QVERIFY(e2e::openWindowOn(window, m_portal.url(Seed)));
            QVERIFY(e2e::runSearch(*window));
            selectExpose(*window, 1);
            e2e::ModalAnswerer answerer;
            answerer.onOther = [](QWidget *modal) {
                if (auto *ask = qobject_cast<QInputDialog *>(modal)) {
                    ask->setTextValue(
                        QStringLiteral("Besichtigung Dienstag\n<b>Keller</b> & Dach"));
                    ask->accept();
                }
            };
            window->form().Notiz1->trigger(); // a note marks the listing too
        }
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(Seed)));
        window->form().Verlauf1->trigger();
        auto *history = window->findChild<HistoryWindow *>();
        QTRY_VERIFY(history && history->isVisible());
        history->findChild<QCheckBox *>(QStringLiteral("WatchedFilter"))->setChecked(true);
        QCOMPARE(shownRows(*history).rowCount(), 1);
        const QModelIndex watched = shownRows(*history).index(0, HistoryListModel::WatchColumn);
        QCOMPARE(watched.data().toString(),
                 QStringLiteral("★ Besichtigung Dienstag <b>Keller</b> & Dach"));
        QCOMPARE(shownRows(*history).index(0, HistoryListModel::TitleColumn).data().toString(),
                 QStringLiteral("Erzeugtes Exposé 1: Erdgeschosswohnung, 2 Zimmer"));

        // The row of a new search shows the mark: its menu item is ticked.
        QVERIFY(e2e::runSearch(*window));
        const auto ticked = [&](int expose) {
            selectExpose(*window, expose);
            emit window->form().PopupMenu1->aboutToShow();
            return window->form().Merken1->isChecked();
        };
        QVERIFY(ticked(1));
        QVERIFY(!ticked(2));

        // "Merken" in the history window takes the mark away.
        historyTable(*history)->setCurrentIndex(shownRows(*history).index(0, 0));
        auto *watch = history->findChild<QPushButton *>(QStringLiteral("WatchButton"));
        QVERIFY(watch->isChecked());
        watch->click();
        QCOMPARE(shownRows(*history).rowCount(), 0);
        history->close();
    }

    void hostileNamesStayPlainText_data()
    {
        // The name, and as each place shows it: the menu item (on one line, at most 60
        // characters, "&&" for a shown "&"), the summary's line (at most 200) and the notice
        // (at most 80).
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("notice");
        const QString quotes = QStringLiteral("Leipzig \"Altbau\" 'ruhig'");
        QTest::addRow("quotes") << quotes << quotes << quotes
                                << QStringLiteral("2 neue – Leipzig \"Altbau\" 'ruhig'");
        const QString markup = QStringLiteral("<b>fett</b> &amp; <i>Tom & Jerry</i>");
        QTest::addRow("markup") << markup
                                << QStringLiteral("<b>fett</b> &&amp; <i>Tom && Jerry</i>")
                                << markup
                                << QStringLiteral("2 neue – <b>fett</b> &amp; <i>Tom & Jerry</i>");
        QTest::addRow("line breaks")
            << QStringLiteral(" Halle\n  (Saale)\tZentrum ")
            << QStringLiteral("Halle (Saale) Zentrum") << QStringLiteral("Halle (Saale) Zentrum")
            << QStringLiteral("2 neue – Halle (Saale) Zentrum");
        const QChar ellipsis(0x2026);
        QTest::addRow("10000 characters")
            << QString(10000, QLatin1Char('W')) << QString(59, QLatin1Char('W')) + ellipsis
            << QString(199, QLatin1Char('W')) + ellipsis
            << QStringLiteral("2 neue – ") + QString(79, QLatin1Char('W')) + ellipsis;
    }

    void hostileNamesStayPlainText()
    {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        QFETCH(QString, summary);
        QFETCH(QString, notice);
        std::unique_ptr<TMainForm> window = std::make_unique<TMainForm>();
        HistoryStore *store = storeOf(*window);
        QVERIFY(store);
        QVERIFY(SavedSearchStore(*store).add(name, m_portal.url(Unchanged).toString()) > 0);

        // The menu: on one line, cut, "&" shown as written.
        emit window->form().Suchen1->aboutToShow();
        const QAction *item = window->form().Suchen1->actions().at(2);
        QCOMPARE(item->text(), menu);
        // "Suchen verwalten…" lists the name as it is.
        QString listed;
        e2e::ModalAnswerer answerer;
        answerer.onOther = [&](QWidget *modal) {
            if (auto *list = modal->findChild<QListWidget *>(QStringLiteral("SavedSearchList")))
                listed = list->item(0)->text();
            qobject_cast<QDialog *>(modal)->reject();
        };
        window->form().Suchenverwalten1->trigger();
        QCOMPARE(listed, name);

        // The summary's line and the notice.
        SearchOutcome outcome;
        outcome.search = SavedSearchStore(*store).all().first();
        outcome.recorded = true;
        outcome.changes.added = 2;
        SearchSummaryWindow summaryWindow;
        summaryWindow.showRun({outcome}, QDateTime::currentDateTime(), false);
        auto *table = summaryWindow.findChild<QTreeWidget *>(QStringLiteral("SummaryTable"));
        QCOMPARE(table->topLevelItem(0)->text(0), summary);
        const QString text = RunReport::noticeText({outcome});
        QCOMPARE(text, notice);
        if (m_onBus) {
            const std::unique_ptr<DesktopNotice> desktopNotice = DesktopNotice::create();
            desktopNotice->show(RunReport::noticeTitle(), text);
            QTRY_COMPARE(m_notices.notices.size(), 1);
            QCOMPARE(m_notices.notices.first().body, notice.toHtmlEscaped());
        }
    }
};

TESSALY_E2E_MAIN(TestSavedSearches)
#include "moc_E2eSupport.cpp"
#include "moc_NotificationService.cpp"
#include "tst_savedsearches.moc"

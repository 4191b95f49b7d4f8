// The listing history through the main window on the real browser and the sample portal: two
// searches, the second finding one new and one cheaper listing, mark exactly those; a store
// that is damaged, read-only or full leaves the search its rows and its CSV file.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/history/HistoryWindow.h"
#include "app/history/SearchHistory.h"
#include "app/window/MainUnit.h"
#include "history/HistoryListModel.h"
#include "history/HistoryRecorder.h"
#include "lists/ResultListModel.h"
#include "settings/ProgramDir.h"
#include "tests/portal/SamplePortalServer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QWebEngineView>

#include <memory>

class TestHistory : public QObject
{
    Q_OBJECT

private:
    SamplePortalServer m_portal;

    // The CSV file that each search writes; init() removes it so line counts belong to the current
    // test.
    static QString autosavePath() { return GetProgramDir(false) + QStringLiteral("autosave.csv"); }

    // The marks of the list's rows by exposé number: "new", "cheaper", "dearer" or "".
    static QMap<QString, QString> marksByExpose(const ResultListModel &list)
    {
        // The row's mark as an integer indexes this table: 0 gives "", 3 gives "dearer".
        static const char *const names[] = {"", "new", "cheaper", "dearer"};
        QMap<QString, QString> marks;
        for (int row = 0; row < list.count(); ++row) {
            // Column 6 holds the exposé link; its last path segment without the query is the key,
            // e.g. ".../expose/2?x=1" gives "2".
            const QString link = list.cells(row).value(6);
            marks.insert(link.section(QLatin1Char('/'), -1).section(QLatin1Char('?'), 0, 0),
                         QLatin1String(names[int(list.mark(row))]));
        }
        return marks;
    }

    static QList<QMessageBox *> problemBoxes()
    {
        QList<QMessageBox *> boxes;
        // Only visible top-level boxes named "HistoryProblemBox" count, so closed or hidden ones
        // are ignored.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("HistoryProblemBox") && widget->isVisible())
                boxes.append(qobject_cast<QMessageBox *>(widget));
        return boxes;
    }

    static int lines(const QString &path)
    {
        QFile file(path);
        // -1 tells a missing file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("\r\n")) : -1;
    }

private slots:
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init()
    {
        QFile::remove(autosavePath());
        QDir folder(GetProgramDir(true));
        // Every file whose name starts with "history.sqlite" is removed, so each test starts
        // without any history; a file that cannot be removed fails the test.
        for (const QString &name :
             folder.entryList({QStringLiteral("history.sqlite*")}, QDir::Files))
            QVERIFY(folder.remove(name));
    }

    void secondSearchMarksTheNewAndTheCheaperListing()
    {
        const QString first = QStringLiteral("/is24/gen/seite-1?pages=1&per=2");
        // The second page adds exposé 3, and the test expects exposé 2 to come at a lower price
        // there.
        const QString second = QStringLiteral("/is24/gen/seite-1?pages=1&per=3&cheaper=2");
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(first)));
        e2e::ModalAnswerer answerer;
        ResultListModel &list = e2e::listOf(window->form().ListView1);

        QVERIFY(e2e::runSearch(*window));
        QCOMPARE(list.count(), 2);
        QCOMPARE(marksByExpose(list),
                 (QMap<QString, QString>{{QStringLiteral("1"), QStringLiteral("new")},
                                         {QStringLiteral("2"), QStringLiteral("new")}}));

        // The list is emptied so that only the second search's rows and marks are checked.
        window->form().BitBtn4->click(); // "Liste leeren"
        window->form().Edit1->setText(m_portal.url(second).toString());
        // Loads the address typed into Edit1, then waits for that page before searching.
        window->form().BitBtn1->click();
        QVERIFY(e2e::waitForPage(*window, m_portal.url(second)));
        QVERIFY(e2e::runSearch(*window));
        QCOMPARE(list.count(), 3);
        QCOMPARE(marksByExpose(list),
                 (QMap<QString, QString>{{QStringLiteral("1"), QString()},
                                         {QStringLiteral("2"), QStringLiteral("cheaper")},
                                         {QStringLiteral("3"), QStringLiteral("new")}}));
        // The marks' tooltips carry the date of the search, which is today.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QStringList tips;
        for (int row = 0; row < list.count(); ++row)
            tips.append(list.index(row, 0).data(Qt::ToolTipRole).toString());
        // Exposé 1 is unchanged and has no tooltip, so only the two marked rows remain.
        tips.removeAll(QString());
        tips.sort();
        QCOMPARE(
            tips,
            (QStringList{QStringLiteral("Neu seit ") + today,
                         QStringLiteral("Preis gesenkt: 380.000 € → 370.000 € (%1)").arg(today)}));
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY(problemBoxes().isEmpty());
        QCOMPARE(lines(autosavePath()), 4); // the CSV as ever: captions and three rows

        // "Verlauf…" lists the three listings; the first search's exposé 2 changed by -2.6 %.
        window->form().Verlauf1->trigger();
        auto *history = window->findChild<HistoryWindow *>();
        QVERIFY(history);
        QTRY_VERIFY(history->isVisible());
        const QAbstractItemModel *shown =
            history->findChild<QTableView *>(QStringLiteral("HistoryTable"))->model();
        QCOMPARE(shown->rowCount(), 3);
        int changed = 0;
        // (370.000 − 380.000) / 380.000 = −2.63 %, shown in German as "-2,6 %".
        for (int row = 0; row < 3; ++row)
            changed += shown->index(row, HistoryListModel::ChangeColumn).data().toString() ==
                       QStringLiteral("-2,6 %");
        QCOMPARE(changed, 1);
        history->close();
    }

    // A second press of "Renditen finden" during a search records nothing, and listings the
    // search found but filtered out are not "nicht mehr gefunden".
    void secondPressAndFilteredListingsLeaveTheHistoryAlone()
    {
        const QString path = QStringLiteral("/is24/gen/seite-1?pages=1&per=2");
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(path)));
        e2e::ModalAnswerer answerer;
        QVERIFY(e2e::runSearch(*window));
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 2);

        window->form().BitBtn4->click();
        window->form().FilterBaujahrCheck->setChecked(true);
        window->form().BauJahrEd->setValue(2999); // no listing is that new
        window->form().BitBtn1->click();
        QVERIFY(e2e::waitForPage(*window, m_portal.url(path)));
        int presses = 0;
        // The callback runs while the search is in progress; it presses "Renditen finden" again
        // only once, and only while a search runs.
        QVERIFY(e2e::runSearch(*window, nullptr, [&] {
            if (presses == 0 && window->searchRunning()) {
                ++presses;
                window->form().BitBtn2->click();
            }
        }));
        QCOMPARE(presses, 1);
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 0);

        HistoryStore store;
        QVERIFY(store.open(SearchHistory::storePath()));
        const QList<SearchRecord> searches = store.searches();
        // The first search and the filtered one; the second press added no third search.
        QCOMPARE(searches.size(), 2);
        for (const SearchRecord &search : searches) {
            QVERIFY(search.ended.isValid());
            QVERIFY(!search.stopped);
        }
        const QList<ListingSummary> listings = store.listings();
        // The filtered search kept no rows, yet neither of the first search's listings is marked
        // gone.
        QCOMPARE(listings.size(), 2);
        for (const ListingSummary &listing : listings)
            QVERIFY(!listing.gone);
        QVERIFY(answerer.texts.isEmpty());
        // Saved at the close: the next test's window would filter its rows away.
        window->form().FilterBaujahrCheck->setChecked(false);
    }

    void brokenStoreLeavesTheSearchAlone_data()
    {
        // Each row breaks the store in one way before the search.
        QTest::addColumn<QString>("kind");
        QTest::addRow("damaged") << QStringLiteral("damaged");
        QTest::addRow("read-only") << QStringLiteral("read-only");
        QTest::addRow("full") << QStringLiteral("full");
    }

    void brokenStoreLeavesTheSearchAlone()
    {
        QFETCH(QString, kind);
        const QString store = SearchHistory::storePath();
        const QString path = QStringLiteral("/is24/gen/seite-1?pages=1&per=1");
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(path)));
        HistoryStore::Options options;
        QString expected;
        if (kind == QLatin1String("damaged")) {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' are not a store that can be opened.
            file.write(QByteArray(8192, 'x'));
            file.close();
            // The expected text names the file derived from the store path and today's date.
            expected = HistoryRecorder::damagedText(
                HistoryRecorder::damagedName(store, QDate::currentDate()));
        } else if (kind == QLatin1String("read-only")) {
            {
                // The scope makes and closes a valid store before the window opens it read-only.
                HistoryStore made;
                QVERIFY(made.open(store));
            }
            options.readOnly = true;
            expected = HistoryRecorder::problemText(HistoryStore::Failure::ReadOnly, store);
        } else {
            options.maxPageCount = 2; // too small for the store's tables
            expected = HistoryRecorder::problemText(HistoryStore::Failure::Full, store);
        }
        // The options take effect for this window's next search.
        window->findChild<SearchHistory *>()->setStoreOptions(options);
        e2e::ModalAnswerer answerer;
        QVERIFY(e2e::runSearch(*window));
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 1);
        // Captions plus the one row, written even though the store failed.
        QCOMPARE(lines(autosavePath()), 2);
        // The problem box is not modal, so the answerer sees nothing.
        QVERIFY(answerer.texts.isEmpty()); // nothing modal held the search
        const QList<QMessageBox *> boxes = problemBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->text(), expected);
        // One message per session: a second search tells nothing more.
        window->form().BitBtn1->click();
        QVERIFY(e2e::waitForPage(*window, m_portal.url(path)));
        QVERIFY(e2e::runSearch(*window));
        // The list was not emptied, so the second search adds a second row.
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 2);
        QCOMPARE(problemBoxes().size(), 1);
        // Closed so that the box does not stay on screen into the next data row.
        boxes.first()->close();
    }
};

TESSALY_E2E_MAIN(TestHistory)
#include "moc_E2eSupport.cpp"
#include "tst_history.moc"

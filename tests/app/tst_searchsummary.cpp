// The summary of a run of the saved searches as a screen reader reads it: the heading, the
// lines of the marked listings and every cell of the table, each as the text a sighted user
// reads, markup and "&" included.

#include "app/searches/SearchSummaryWindow.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

class TestSearchSummary : public QObject
{
    Q_OBJECT

private slots:
    // The outcome's name and both watched titles carry "&", tags and an already escaped "&amp;",
    // so any escaping or rendering of markup between the text a label shows and the name it
    // reports would make the two differ in one of the comparisons below.
    void everyShownLineIsOnTheAccessibilityBus()
    {
        SearchOutcome outcome;
        outcome.search.name = QStringLiteral("Leipzig & Halle <b>Altbau</b>");
        outcome.recorded = true;
        outcome.changes.rows = 3;
        outcome.changes.added = 1;
        outcome.changes.cheaper = 1;
        WatchedChange cheaper;
        cheaper.title = QStringLiteral("Tom & Jerry <i>Villa</i>");
        cheaper.previousPrice = 380000;
        cheaper.price = 370000;
        WatchedChange gone;
        gone.title = QStringLiteral("Altbau &amp; Garten");
        gone.gone = true;
        outcome.changes.watched = {cheaper, gone};

        SearchSummaryWindow summary;
        // The heading and the watched lines compared below are the ones the window builds from
        // this single outcome and this run time.
        summary.showRun({outcome}, QDateTime(QDate(2026, 12, 14), QTime(7, 5)), true);
        // The accessible interfaces are queried only after the window is exposed, so the labels
        // and the table already hold the text of this run.
        QVERIFY(QTest::qWaitForWindowExposed(&summary));

        // The interface is used without a null check, so each widget passed here must have been
        // found by its object name.
        const auto accessibleName = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        auto *heading = summary.findChild<QLabel *>(QStringLiteral("SummaryHeading"));
        // The run time appears with a two-digit hour, so 7:05 reads as "07:05".
        QCOMPARE(heading->text(), QStringLiteral("Automatischer Suchlauf am 14.12.2026 um 07:05"));
        QCOMPARE(accessibleName(heading), heading->text());
        auto *watched = summary.findChild<QLabel *>(QStringLiteral("SummaryWatched"));
        // Each watched change gives one line joined by "\n". The cheaper one shows the old and
        // then the new price with German grouping points. Both titles keep their tags and entity
        // exactly as stored.
        QCOMPARE(watched->text(),
                 QStringLiteral("Gemerkt, günstiger: Tom & Jerry <i>Villa</i> "
                                "(380.000 € → 370.000 €)\n"
                                "Gemerkt, nicht mehr gefunden: Altbau &amp; Garten"));
        QCOMPARE(accessibleName(watched), watched->text());

        // The table: its captions and each cell of each line.
        auto *table = summary.findChild<QTreeWidget *>(QStringLiteral("SummaryTable"));
        QAccessibleTableInterface *cells =
            QAccessible::queryAccessibleInterface(table)->tableInterface();
        // tableInterface() is null when the tree's interface offers no table, and the loop below
        // would then dereference it, so the test stops here instead.
        QVERIFY(cells);
        // One outcome gives exactly one row.
        QCOMPARE(cells->rowCount(), 1);
        QStringList read;
        QStringList shown;
        // Both lists alternate caption and cell for each column, so a difference shows at index 2
        // × column for a caption and 2 × column + 1 for a cell.
        for (int column = 0; column < table->columnCount(); ++column) {
            read << cells->columnDescription(column);
            shown << table->headerItem()->text(column);
            QAccessibleInterface *cell = cells->cellAt(0, column);
            QVERIFY(cell);
            read << cell->text(QAccessible::Name);
            shown << table->topLevelItem(0)->text(column);
        }
        QCOMPARE(read, shown);
        // Only the first six columns are pinned to fixed text. The zero counts come from fields
        // this outcome leaves unset, such as the dearer and the gone counts.
        QCOMPARE(
            shown.mid(0, 12),
            (QStringList{QStringLiteral("Suche"), QStringLiteral("Leipzig & Halle <b>Altbau</b>"),
                         QStringLiteral("Zeilen"), QStringLiteral("3"), QStringLiteral("Neu"),
                         QStringLiteral("1"), QStringLiteral("Günstiger"), QStringLiteral("1"),
                         QStringLiteral("Teurer"), QStringLiteral("0"),
                         QStringLiteral("Nicht mehr gefunden"), QStringLiteral("0")}));
    }
};

int main(int argc, char *argv[])
{
    // The offscreen platform is used only when the caller has chosen none, so the test runs
    // without a display while an explicit choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestSearchSummary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchsummary.moc"

// What a screen reader reads of a result list: one object per header and cell for as long as
// the list does not change, released when it changes, with the cell's text.

#include "app/resultlist/ResultListView.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAccessible>
#include <QtTest>

namespace {

Listing row(qint32 price, long double yield)
{
    Listing listing;
    listing.Preis = price;
    listing.Rendite = yield;
    return listing;
}

} // namespace

class TestResultListAccessible : public QObject
{
    Q_OBJECT

private slots:
    void aCellKeepsItsObjectUntilTheListChanges()
    {
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        list.addRow(row(110000, 4.10L));
        list.addRow(row(120000, 5.20L));
        list.sort();
        ResultListView view;
        view.setModel(&list);
        view.resize(600, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table && table->tableInterface());
        const int columns = list.columnCount();
        QCOMPARE(table->childCount(), 3 * columns);
        QCOMPARE(table->tableInterface()->rowCount(), 2);
        QAccessibleInterface *header = table->child(ResultColumns::Rendite);
        QVERIFY(header);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Rendite"));

        // Asked again and again, as a screen reader reading the list asks: the same object.
        QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 0);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("120000"));
        QCOMPARE(table->tableInterface()->cellAt(0, 0), cell);
        QCOMPARE(table->child(columns), cell);
        QCOMPARE(table->indexOfChild(cell), columns);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
        QCOMPARE(cell->tableCellInterface()->table(), table);
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0), table->child(0));
        const QAccessible::Id id = QAccessible::uniqueId(cell);
        QVERIFY(QAccessible::accessibleInterface(id));

        // A new row moves the rows: what was handed out is released, the position reads anew.
        // The view tells the change when a bridge is active, which the test platform has not.
        list.addRow(row(130000, 6.00L));
        list.sort();
        QAccessibleTableModelChangeEvent change(&view,
                                                QAccessibleTableModelChangeEvent::ModelReset);
        table->tableInterface()->modelChange(&change);
        QVERIFY(!QAccessible::accessibleInterface(id));
        QAccessibleInterface *first = table->tableInterface()->cellAt(0, 0);
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("130000"));
        QCOMPARE(table->childCount(), 4 * columns);

        // Selecting a row shows on its cells.
        view.selectionModel()->select(list.index(1, 0), QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        QCOMPARE(table->tableInterface()->selectedRows(), QList<int>{1});
        QVERIFY(table->tableInterface()->cellAt(1, 3)->tableCellInterface()->isSelected());
        QVERIFY(!first->tableCellInterface()->isSelected());
    }

    // A screen reader hears a row's marks as the first cell's description, in the tooltip's
    // words, one line each; the other cells and an unmarked row describe nothing.
    void marksAreDescribed_data()
    {
        QTest::addColumn<int>("markValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("targetsMet");
        QTest::addColumn<QString>("description");
        const QString neu = QStringLiteral("Neu seit 14.12.2026");
        QTest::addRow("new") << int(RowMark::New) << neu << false << neu;
        const QString cheaper = QStringLiteral("Preis gesenkt: 250.000 € → 239.000 € (07.12.2026)");
        QTest::addRow("cheaper") << int(RowMark::Cheaper) << cheaper << false << cheaper;
        const QString dearer = QStringLiteral("Preis erhöht: 239.000 € → 250.000 € (07.12.2026)");
        QTest::addRow("dearer") << int(RowMark::Dearer) << dearer << false << dearer;
        QTest::addRow("none") << int(RowMark::None) << QString() << false << QString();
        QTest::addRow("targets met")
            << int(RowMark::None) << QString() << true << QStringLiteral("Ziele erfüllt");
        QTest::addRow("new, targets met")
            << int(RowMark::New) << neu << true << neu + QStringLiteral("\nZiele erfüllt");
    }

    void marksAreDescribed()
    {
        QFETCH(int, markValue);
        const auto mark = RowMark(markValue);
        QFETCH(QString, text);
        QFETCH(bool, targetsMet);
        QFETCH(QString, description);
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        list.addRow(row(250000, 4.10L));
        list.addRow(row(239000, 5.20L));
        list.sort();
        if (mark != RowMark::None)
            list.setMark(1, mark, text);
        // The calculation's columns tell which rows meet the targets.
        list.setExtraColumns({QStringLiteral("Zielpreis")}, [&](const Listing &l, const QString &) {
            ResultListModel::ExtraRow extra;
            extra.targetsMet = targetsMet && l.Preis == 250000;
            return extra;
        });
        ResultListView view;
        view.setModel(&list);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(&view)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Description), description);
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("250000"));
        QCOMPARE(table->cellAt(1, ResultColumns::Rendite)->text(QAccessible::Description),
                 QString());
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Description), QString());
    }
};

QTEST_MAIN(TestResultListAccessible)
#include "tst_resultlistaccessible.moc"

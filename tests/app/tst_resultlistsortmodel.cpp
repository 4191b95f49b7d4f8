// The order a result list's view shows: by a column's figures or its texts in German order,
// empty cells last either way, the list's own order again on the third click of a header;
// the list itself keeps its order, and a row's marks and selection follow it into the view.

#include "app/resultlist/ResultListSortModel.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/WatchStarDelegate.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QtTest>

#include <optional>

namespace {

const QChar Comma = QLatin1Char(',');

// A listing of list 1 known by its title.
Listing listing(const QString &titel, qint32 preis, long double rendite, const QString &ort = {},
                std::optional<long double> preisProM2 = std::nullopt)
{
    Listing l;
    l.Titel = titel;
    l.Preis = preis;
    l.Rendite = rendite;
    l.Ort = ort;
    l.PreisProM2 = preisProM2;
    return l;
}

// The titles in the order the model shows its rows.
QStringList titles(const QAbstractItemModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, ResultColumns::Titel).data().toString();
    return out;
}

QStringList split(const char *titles)
{
    return QString::fromUtf8(titles).split(QLatin1Char(' '));
}

// Five rows in the list's own order (highest "Rendite" first): a b c d e.
void fill(ResultListModel &list)
{
    list.addRow(listing(QStringLiteral("c"), 250000, 5.00L, QStringLiteral("Öhringen"), 2500));
    list.addRow(listing(QStringLiteral("a"), 99000, 10.50L, QStringLiteral("Zwickau"), 990));
    list.addRow(listing(QStringLiteral("e"), 1200000, 0.00L, QString(), 12000));
    list.addRow(listing(QStringLiteral("b"), 300000, 9.80L, QStringLiteral("Ärzen")));
    list.addRow(listing(QStringLiteral("d"), 99000, 4.00L, QStringLiteral("Aachen"), 990));
    list.sort();
}

} // namespace

class TestResultListSortModel : public QObject
{
    Q_OBJECT

private slots:
    // Numbers by their figure (a text sort would put 1200000 before 250000 and 99000 last),
    // texts in German order (Ä with A, Ö with O), empty cells last in both directions and
    // equal figures in the list's order in both directions.
    void sortsByFigureOrGermanText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("Preis ascending") << int(ResultColumns::Preis) << true << split("a d c b e");
        QTest::addRow("Preis descending")
            << int(ResultColumns::Preis) << false << split("e b c a d");
        QTest::addRow("Rendite ascending")
            << int(ResultColumns::Rendite) << true << split("e d c b a");
        QTest::addRow("Preis pro m² ascending, empty last")
            << int(ResultColumns::PreisProM2) << true << split("a d c e b");
        QTest::addRow("Preis pro m² descending, empty last")
            << int(ResultColumns::PreisProM2) << false << split("e c a d b");
        QTest::addRow("Ort ascending") << int(ResultColumns::Ort) << true << split("d b c a e");
        QTest::addRow("Ort descending") << int(ResultColumns::Ort) << false << split("a c b d e");
    }

    void sortsByFigureOrGermanText()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        ResultListModel list(ResultColumns::is24Captions(), Comma);
        fill(list);
        ResultListSortModel view(&list);
        QAbstractItemModelTester tester(&view);
        view.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCOMPARE(titles(view), expected);
        QCOMPARE(titles(list), split("a b c d e"));
        view.sort(-1);
        QCOMPARE(titles(view), split("a b c d e"));
    }

    // A calculation column sorts by the value its cell carries, not by its text: "1.234 €"
    // after "999 €", "-50 €" first; an empty cell last.
    void calculationColumnsSortByTheirValues()
    {
        ResultListModel list(ResultColumns::is24Captions(), Comma);
        fill(list);
        const QHash<QString, ResultListModel::ExtraCell> cashFlow = {
            {QStringLiteral("a"), {QStringLiteral("1.234 €"), {}, 123400}},
            {QStringLiteral("b"), {QStringLiteral("999 €"), {}, 99900}},
            {QStringLiteral("c"), {QString(), QStringLiteral("Keine Miete"), std::nullopt}},
            {QStringLiteral("d"), {QStringLiteral("-50 €"), {}, -5000}},
            {QStringLiteral("e"), {QStringLiteral("1.000 €"), {}, 100000}},
        };
        list.setExtraColumns({QStringLiteral("Cashflow/Monat")},
                             [&](const Listing &l, const QString &) {
                                 return ResultListModel::ExtraRow{{cashFlow.value(l.Titel)}};
                             });
        ResultListSortModel view(&list);
        const int column = ResultColumns::Is24Count;
        view.sort(column, Qt::AscendingOrder);
        QCOMPARE(titles(view), split("d b e a c"));
        view.sort(column, Qt::DescendingOrder);
        QCOMPARE(titles(view), split("a e b d c"));
    }

    // A row the search adds while the view is sorted shows at its place at once; the list
    // puts it at its own.
    void aRowAddedWhileSortedLandsInPlace()
    {
        ResultListModel list(ResultColumns::is24Captions(), Comma);
        fill(list);
        ResultListSortModel view(&list);
        QAbstractItemModelTester tester(&view);
        view.sort(ResultColumns::Preis, Qt::AscendingOrder);
        list.addRow(listing(QStringLiteral("f"), 260000, 20.00L));
        list.sort();
        QCOMPARE(titles(view), split("a d c f b e"));
        QCOMPARE(titles(list), split("f a b c d e"));
        // An edited price is no figure any more: the row goes last.
        list.setData(list.index(0, ResultColumns::Preis), QStringLiteral("1"));
        QCOMPARE(titles(view), split("a d c b e f"));
        list.clear();
        QCOMPARE(view.rowCount(), 0);
    }

    // Three clicks on a header: lowest first, highest first, the list's own order; the
    // selected row stays selected and selectedRow() answers its list position throughout.
    void headerClicksCycleAndTheSelectionFollows()
    {
        ResultListModel list(ResultColumns::is24Captions(), Comma);
        fill(list);
        ResultListView view;
        view.setList(&list);
        view.setColumnWidths(ResultColumns::is24Widths());
        view.resize(900, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(view.viewIndex(3)); // "d"
        QCOMPARE(view.selectedRow(), 3);
        QHeaderView *header = view.header();
        const QPoint preis(header->sectionViewportPosition(ResultColumns::Preis) + 10,
                           header->height() / 2);
        const QStringList expected[] = {split("a d c b e"), split("e b c a d"), split("a b c d e")};
        for (const QStringList &order : expected) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, preis);
            QCOMPARE(titles(*view.model()), order);
            QCOMPARE(view.selectedRow(), 3);
            QCOMPARE(view.listRow(view.currentIndex()), 3);
            QCOMPARE(view.currentIndex().siblingAtColumn(ResultColumns::Titel).data().toString(),
                     QStringLiteral("d"));
        }
        QVERIFY(!header->isSortIndicatorShown());
        QCOMPARE(titles(list), split("a b c d e"));
    }

    // The watch list's star is asked for by list position, wherever the view shows the row.
    void watchStarFollowsTheRow()
    {
        struct Probe : WatchStarDelegate
        {
            using WatchStarDelegate::initStyleOption;
            using WatchStarDelegate::WatchStarDelegate;
        };
        ResultListModel list(ResultColumns::is24Captions(), Comma);
        fill(list);
        ResultListView view;
        view.setList(&list);
        Probe delegate([](int row) { return row == 0; }); // "a"
        auto *sorted = qobject_cast<QSortFilterProxyModel *>(view.model());
        QVERIFY(sorted);
        sorted->sort(ResultColumns::Preis, Qt::DescendingOrder); // e b c a d
        for (int row = 0; row < sorted->rowCount(); ++row) {
            QStyleOptionViewItem option;
            delegate.initStyleOption(&option, sorted->index(row, 0));
            QCOMPARE(!option.icon.isNull(), row == 3);
        }
    }
};

QTEST_MAIN(TestResultListSortModel)
#include "tst_resultlistsortmodel.moc"

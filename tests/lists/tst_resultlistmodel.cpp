#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QChar Comma = QLatin1Char(',');

// A row of list 2 whose only figures that matter are the price caption and "Rendite".
QStringList row(const QString &preis, const QString &rendite)
{
    QStringList cells(ResultColumns::ImmonetCount);
    cells[ResultColumns::Preis] = preis;
    cells[ResultColumns::Miete] = QStringLiteral("6000");
    cells[ResultColumns::Garage] = QStringLiteral("0");
    cells[ResultColumns::Provision] = QStringLiteral("0");
    cells[ResultColumns::Rendite] = rendite;
    return cells;
}

QStringList renditeColumn(const ResultListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.count(); ++i)
        texts.append(model.cells(i).value(ResultColumns::Rendite));
    return texts;
}

QStringList captionColumn(const ResultListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.count(); ++i)
        texts.append(model.cells(i).value(ResultColumns::Preis));
    return texts;
}

// A yield in hundredths written as the row builders write it: "-1,05", "7,50".
QString hundredthsText(int hundredths)
{
    const int magnitude = std::abs(hundredths);
    return QStringLiteral("%1%2,%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestResultListModel : public QObject
{
    Q_OBJECT

private slots:
    void columnTables();
    void compareRule_data();
    void compareRule();
    void sortsHighestYieldFirst();
    void sortKeepsAddedOrderAndPutsNonNumbersLast();
    void sortMatchesStableSortOfRandomRows();
    void sortMovesEachNewRowOnce();
    void addRowDoesNotSort();
    void displayAndEdit();
    void clearKeepsColumns();
};

void TestResultListModel::columnTables()
{
    const QStringList is24 = ResultColumns::is24Captions();
    const QStringList immonet = ResultColumns::immonetCaptions();
    QCOMPARE(is24.size(), 29);
    QCOMPARE(ResultColumns::is24Widths().size(), 29);
    QCOMPARE(immonet.size(), 20);
    QCOMPARE(ResultColumns::immonetWidths().size(), 20);
    QCOMPARE(is24.first(), QStringLiteral("Preis"));
    QCOMPARE(is24.at(4), QStringLiteral("Rendite"));
    QCOMPARE(is24.at(6), QStringLiteral("Link"));
    QCOMPARE(is24.at(11), QStringLiteral("Miete soll berechnet"));
    QCOMPARE(is24.at(19), QStringLiteral("Impressum"));
    QCOMPARE(is24.at(24), QString::fromUtf8("Straße"));
    QCOMPARE(is24.last(), QStringLiteral("Miete soll"));
    QCOMPARE(immonet.at(11), QStringLiteral("Miete soll"));
    for (int i = 0; i < 20; ++i) {
        if (i != 11)
            QCOMPARE(immonet.at(i), is24.at(i));
    }
    QCOMPARE(ResultColumns::is24Widths().at(7), 200);  // Titel
    QCOMPARE(ResultColumns::is24Widths().at(16), 150); // Anbieter
    QCOMPARE(ResultColumns::is24Widths().at(25), 50);  // PLZ
}

void TestResultListModel::compareRule_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("result");
    QTest::addRow("lower yield goes after") << row("1", "9,50") << row("2", "12,00") << 1;
    QTest::addRow("higher yield goes before") << row("1", "12,00") << row("2", "9,50") << -1;
    QTest::addRow("equal") << row("1", "5,00") << row("2", "5") << 0;
    QTest::addRow("by number, not by text") << row("1", "10,50") << row("2", "9,80") << -1;
    QTest::addRow("no number goes after") << row("1", "") << row("2", "9,50") << 1;
    QTest::addRow("number goes before") << row("1", "9,50") << row("2", "") << -1;
    QTest::addRow("neither a number") << row("1", "x") << row("2", "y") << 0;
    QTest::addRow("point text in comma locale") << row("1", "5.5") << row("2", "9,50") << 1;
    QTest::addRow("three sub-items") << QStringList{"1", "a", "b", "c"} << row("2", "1,00") << 1;
    QTest::addRow("three sub-items second")
        << row("1", "1,00") << QStringList{"1", "a", "b", "c"} << -1;
    QTest::addRow("four sub-items suffice")
        << QStringList{"1", "a", "b", "c", "1,00"} << QStringList{"2", "a", "b", "c", "2,00"} << 1;
    QTest::addRow("infinite goes after") << row("1", "INF") << row("2", "9,50") << 1;
    QTest::addRow("finite before infinite") << row("1", "9,50") << row("2", "INF") << -1;
    QTest::addRow("minus infinite goes after") << row("1", "-INF") << row("2", "-9,50") << 1;
    QTest::addRow("undefined goes after") << row("1", "NAN") << row("2", "9,50") << 1;
    QTest::addRow("infinite and undefined alike") << row("1", "INF") << row("2", "NAN") << 0;
}

void TestResultListModel::compareRule()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, result);
    QCOMPARE(ResultListModel::ListView1Compare(first, second, Comma), result);
}

void TestResultListModel::sortsHighestYieldFirst()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char *rendite : {"9,50", "12,00", "0,00"}) {
        model.addRow(row(QStringLiteral("100000"), QString::fromLatin1(rendite)));
        model.sort();
    }
    QCOMPARE(renditeColumn(model), (QStringList{"12,00", "9,50", "0,00"}));
}

void TestResultListModel::sortKeepsAddedOrderAndPutsNonNumbersLast()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<QPair<const char *, const char *>> rows = {
        {"a", "5,00"}, {"b", ""},  {"c", "NAN"},  {"d", "7,5"},  {"e", "INF"},
        {"f", "5"},    {"g", "x"}, {"h", "-INF"}, {"i", "7,50"}, {"j", "-1"}};
    for (const auto &r : rows) {
        model.addRow(row(QString::fromLatin1(r.first), QString::fromLatin1(r.second)));
        model.sort();
    }
    // Finite yields highest first, equal ones in the order of adding; then every row
    // without a finite yield, in the order of adding.
    QCOMPARE(captionColumn(model), (QStringList{"d", "i", "a", "f", "j", "b", "c", "e", "g", "h"}));

    // Rows added after a sort join the others in their places; old rows keep theirs.
    model.addRow(row(QStringLiteral("k"), QStringLiteral("5,0")));
    model.addRow(row(QStringLiteral("l"), QStringLiteral("")));
    model.addRow(row(QStringLiteral("m"), QStringLiteral("100")));
    model.sort();
    QCOMPARE(captionColumn(model),
             (QStringList{"m", "d", "i", "a", "f", "k", "j", "b", "c", "e", "g", "h", "l"}));
}

void TestResultListModel::sortMatchesStableSortOfRandomRows()
{
    ResultListModel model(ResultColumns::is24Captions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QRandomGenerator random(20240601);
    struct Expected
    {
        QString caption;
        bool finite;
        int key;
    };
    QList<Expected> expected;
    QList<QStringList> added;
    const QStringList nonNumbers = {"", "INF", "-INF", "NAN", "k.A."};
    for (int i = 0; i < 300; ++i) {
        const QString caption = QString::number(i);
        const int choice = random.bounded(25);
        if (choice < nonNumbers.size()) {
            added.append(row(caption, nonNumbers.at(choice)));
            expected.append({caption, false, 0});
        } else {
            const int hundredths = random.bounded(-200, 1200); // few distinct values: many ties
            added.append(row(caption, hundredthsText(hundredths)));
            expected.append({caption, true, hundredths});
        }
        model.addRow(added.last());
        // Sort after most rows, as a harvest does, and sometimes after several.
        if (random.bounded(4) != 0)
            model.sort();
    }
    model.sort();
    std::stable_sort(expected.begin(), expected.end(), [](const Expected &a, const Expected &b) {
        return a.finite && (!b.finite || a.key > b.key);
    });
    QStringList order;
    for (const Expected &e : expected)
        order.append(e.caption);
    QCOMPARE(captionColumn(model), order);

    // The compare rule orders them the same way: it is the rule the sort follows.
    std::stable_sort(added.begin(), added.end(), [](const QStringList &a, const QStringList &b) {
        return ResultListModel::ListView1Compare(a, b, Comma) < 0;
    });
    QStringList byRule;
    for (const QStringList &cells : added)
        byRule.append(cells.at(ResultColumns::Preis));
    QCOMPARE(byRule, order);
}

void TestResultListModel::sortMovesEachNewRowOnce()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.addRow(row(QStringLiteral("a"), QStringLiteral("1,00")));
    model.addRow(row(QStringLiteral("b"), QStringLiteral("3,00")));
    model.addRow(row(QStringLiteral("c"), QStringLiteral("2,00")));
    model.sort();
    QCOMPARE(moved.count(), 2); // b before a, then c between them
    const QPersistentModelIndex a = model.index(2, 0);
    QCOMPARE(a.data().toString(), QStringLiteral("a"));
    model.sort(); // nothing new: nothing moves
    QCOMPARE(moved.count(), 2);
    model.addRow(row(QStringLiteral("d"), QStringLiteral("9,00")));
    model.sort();
    QCOMPARE(moved.count(), 3);
    QCOMPARE(a.row(), 3); // a view's current row follows its row
    QCOMPARE(layout.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestResultListModel::addRowDoesNotSort()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addRow(row(QStringLiteral("a"), QStringLiteral("1,00")));
    model.addRow(row(QStringLiteral("b"), QStringLiteral("3,00")));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(captionColumn(model), (QStringList{"a", "b"}));
    QCOMPARE(model.count(), 2);
}

void TestResultListModel::displayAndEdit()
{
    ResultListModel model(ResultColumns::is24Captions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRow(row(QStringLiteral("100000"), QStringLiteral("5,00"))); // 20 of 29 cells
    model.addRow(row(QStringLiteral("200000"), QStringLiteral("4,00")));
    model.sort();
    QCOMPARE(model.columnCount(), 29);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Rendite"));
    QCOMPARE(model.headerData(28, Qt::Horizontal).toString(), QStringLiteral("Miete soll"));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("5,00"));
    QCOMPARE(model.data(model.index(0, 25)).toString(), QString()); // missing sub-item
    QCOMPARE(model.cells(0).size(), 20);                            // stored as added

    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 4), QStringLiteral("1,00")));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("5,00"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("190000 VB")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(model.data(model.index(1, 0), Qt::EditRole).toString(), QStringLiteral("190000 VB"));
    QCOMPARE(model.cells(1).first(), QStringLiteral("190000 VB"));
    model.sort(); // an edit does not change the order
    QCOMPARE(captionColumn(model), (QStringList{"100000", "190000 VB"}));
}

void TestResultListModel::clearKeepsColumns()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRow(row(QStringLiteral("a"), QStringLiteral("1,00")));
    model.addRow(row(QStringLiteral("b"), QStringLiteral("2,00")));
    model.sort();
    model.clear();
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.columnCount(), 20);
    QCOMPARE(model.captions(), ResultColumns::immonetCaptions());
    model.addRow(row(QStringLiteral("c"), QStringLiteral("1,00")));
    model.addRow(row(QStringLiteral("d"), QStringLiteral("3,00")));
    model.sort();
    QCOMPARE(captionColumn(model), (QStringList{"d", "c"}));
}

QTEST_GUILESS_MAIN(TestResultListModel)
#include "tst_resultlistmodel.moc"

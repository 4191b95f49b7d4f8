/*
 * Checks the result-list model against Qt's item-model tester and signal spies: the two column
 * tables, the yield compare rule, the sort that places newly added rows, showing and editing
 * cells, clearing, and replacing rows by a listing key. Each test builds rows with row(), adds
 * them with addRow and then calls sort, because addRow alone only appends at the end. The helpers
 * read back the shown yield, price text or title of every row in list order, so a whole order can
 * be compared in one step.
 */
#include "lists/Listing.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Decimal separator given to every model, so a yield of 12 shows as "12,00" rather than "12.00".
const QChar Comma = QLatin1Char(',');
// Non-finite yields: the compare rule puts them after every finite yield and treats them as equal
// to each other, minus infinity included.
const long double Nan = std::numeric_limits<long double>::quiet_NaN();
const long double Inf = std::numeric_limits<long double>::infinity();

// A listing of list 2 known by its title, whose only figure that matters is "Rendite".
Listing row(const QString &titel, long double rendite, qint32 preis = 100000)
{
    // Rent stays 6000 for every row, so rows differ only by title, yield and, where given, price.
    Listing listing;
    listing.portal = Listing::Portal::Immonet;
    listing.Preis = preis;
    listing.Miete = 6000;
    listing.Rendite = rendite;
    listing.Titel = titel;
    return listing;
}

QStringList renditeColumn(const ResultListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.count(); ++i)
        texts.append(model.cells(i).value(ResultColumns::Rendite));
    return texts;
}

// The rows' titles in list order.
QStringList titleColumn(const ResultListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.count(); ++i)
        texts.append(model.listing(i).Titel);
    return texts;
}

// Shown text of each row's Preis cell, which after an edit holds the edited text rather than the
// stored number.
QStringList captionColumn(const ResultListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.count(); ++i)
        texts.append(model.cells(i).value(ResultColumns::Preis));
    return texts;
}

} // namespace

// QTest runs each private slot as one test case; compareRule is run once per row that
// compareRule_data adds.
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
    void replacingKeepsOneRowPerListing();
};

// The second table matches the first 20 captions of the first except at index 11, where it holds
// "Miete soll", the caption the first table keeps last at index 28.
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
    // Width entries line up by index with the captions; the trailing comments name the column at
    // each checked index.
    QCOMPARE(ResultColumns::is24Widths().at(7), 200);  // Titel
    QCOMPARE(ResultColumns::is24Widths().at(16), 150); // Anbieter
    QCOMPARE(ResultColumns::is24Widths().at(25), 50);  // PLZ
}

// Each row gives two listings and the expected ListView1Compare result: -1 puts first before
// second, 1 after, 0 leaves them level.
void TestResultListModel::compareRule_data()
{
    QTest::addColumn<Listing>("first");
    QTest::addColumn<Listing>("second");
    QTest::addColumn<int>("result");
    QTest::addRow("lower yield goes after") << row("1", 9.5L) << row("2", 12) << 1;
    QTest::addRow("higher yield goes before") << row("1", 12) << row("2", 9.5L) << -1;
    QTest::addRow("equal") << row("1", 5) << row("2", 5) << 0;
    // 5.004 and 4.996 both show as "5,00", so the rule compares yields as shown to two decimals,
    // not the raw values.
    QTest::addRow("equal as shown, to the hundredth") << row("1", 5.004L) << row("2", 4.996L) << 0;
    // 5.004 shows as "5,00" and 5.006 as "5,01", so first goes after.
    QTest::addRow("apart as shown") << row("1", 5.004L) << row("2", 5.006L) << 1;
    // Compared as text, "9,80" would rank above "10,50"; compared as numbers, 10.5 comes first.
    QTest::addRow("by number, not by text") << row("1", 10.5L) << row("2", 9.8L) << -1;
    QTest::addRow("infinite goes after") << row("1", Inf) << row("2", 9.5L) << 1;
    QTest::addRow("finite before infinite") << row("1", 9.5L) << row("2", Inf) << -1;
    // Minus infinity is not taken as the lowest number: like any non-finite yield it goes after
    // every finite one, even a negative one.
    QTest::addRow("minus infinite goes after") << row("1", -Inf) << row("2", -9.5L) << 1;
    QTest::addRow("undefined goes after") << row("1", Nan) << row("2", 9.5L) << 1;
    QTest::addRow("infinite and undefined alike") << row("1", Inf) << row("2", Nan) << 0;
}

void TestResultListModel::compareRule()
{
    QFETCH(Listing, first);
    QFETCH(Listing, second);
    QFETCH(int, result);
    // QCOMPARE needs the exact value, so the rule must return -1, 0 or 1, not just any negative or
    // positive number.
    QCOMPARE(ResultListModel::ListView1Compare(first, second), result);
}

void TestResultListModel::sortsHighestYieldFirst()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // After each add the sort places the new row: 9.5 alone, then 12 before it, then 0 at the end.
    for (const long double rendite : {9.5L, 12.0L, 0.0L}) {
        model.addRow(row(QStringLiteral("100000"), rendite));
        model.sort();
    }
    QCOMPARE(renditeColumn(model), (QStringList{"12,00", "9,50", "0,00"}));
}

void TestResultListModel::sortKeepsAddedOrderAndPutsNonNumbersLast()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // "f" shows as "5,00" as "a" does, "i" as "7,50" as "d" does; "b" to "h" none that is finite.
    const QList<Listing> rows = {row("a", 5),      row("b", -Inf),   row("c", Nan), row("d", 7.5L),
                                 row("e", Inf),    row("f", 5.001L), row("g", Nan), row("h", -Inf),
                                 row("i", 7.499L), row("j", -1)};
    for (const Listing &r : rows) {
        model.addRow(r);
        model.sort();
    }
    // Finite yields highest first, equal ones in the order of adding; then every row
    // without a finite yield, in the order of adding.
    QCOMPARE(titleColumn(model), (QStringList{"d", "i", "a", "f", "j", "b", "c", "e", "g", "h"}));

    // Rows added after a sort join the others in their places; old rows keep theirs.
    model.addRow(row(QStringLiteral("k"), 5));
    model.addRow(row(QStringLiteral("l"), Nan));
    model.addRow(row(QStringLiteral("m"), 100));
    // One sort places all three new rows: m (100) goes to the top, k (5) after a and f, which also
    // show "5,00" but were added earlier, and l (NaN) after h at the very end.
    model.sort();
    QCOMPARE(titleColumn(model),
             (QStringList{"m", "d", "i", "a", "f", "k", "j", "b", "c", "e", "g", "h", "l"}));
}

void TestResultListModel::sortMatchesStableSortOfRandomRows()
{
    ResultListModel model(ResultColumns::is24Captions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A fixed seed makes every run build the same 300 rows, so a failure can be repeated.
    QRandomGenerator random(20240601);
    // Expected keeps each row's title, whether its yield is finite and that yield in hundredths,
    // to build the order the model must reach.
    struct Expected
    {
        QString caption;
        bool finite;
        int key;
    };
    QList<Expected> expected;
    QList<Listing> added;
    const QList<Listing> nonNumbers = {row(QString(), Inf), row(QString(), -Inf),
                                       row(QString(), Nan)};
    for (int i = 0; i < 300; ++i) {
        const QString caption = QString::number(i);
        // Three of the 25 choices pick a non-finite template by index (Inf, -Inf, NaN); the other
        // 22 make a finite yield.
        const int choice = random.bounded(25);
        if (choice < nonNumbers.size()) {
            added.append(nonNumbers.at(choice));
            // The templates have empty titles, so each copy gets its own number as title to be
            // told apart.
            added.last().Titel = caption;
            expected.append({caption, false, 0});
        } else {
            // bounded excludes its upper end, giving yields from -2.00 to 11.99 in exact
            // hundredths, so the shown value and the key always agree.
            const int hundredths = random.bounded(-200, 1200); // few distinct values: many ties
            added.append(row(caption, hundredths / 100.0L));
            expected.append({caption, true, hundredths});
        }
        model.addRow(added.last());
        // Sort after most rows, as a harvest does, and sometimes after several.
        if (random.bounded(4) != 0)
            model.sort();
    }
    // The last adds may not have been sorted yet; this sort places them.
    model.sort();
    // The less-than holds only when a is finite and b is either not finite or has a lower key:
    // finite rows go highest first, and stable_sort keeps ties and all non-finite rows in the
    // order of adding.
    std::stable_sort(expected.begin(), expected.end(), [](const Expected &a, const Expected &b) {
        return a.finite && (!b.finite || a.key > b.key);
    });
    QStringList order;
    for (const Expected &e : expected)
        order.append(e.caption);
    QCOMPARE(titleColumn(model), order);

    // The compare rule orders them the same way: it is the rule the sort follows.
    std::stable_sort(added.begin(), added.end(), [](const Listing &a, const Listing &b) {
        // A negative result means a goes before b, which is the strict less-than stable_sort
        // expects.
        return ResultListModel::ListView1Compare(a, b) < 0;
    });
    QStringList byRule;
    for (const Listing &listing : added)
        byRule.append(listing.Titel);
    QCOMPARE(byRule, order);
}

void TestResultListModel::sortMovesEachNewRowOnce()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    // The sort must show up only as row moves: layoutChanged and modelReset are checked to stay at
    // zero.
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.addRow(row(QStringLiteral("a"), 1.00L));
    model.addRow(row(QStringLiteral("b"), 3.00L));
    model.addRow(row(QStringLiteral("c"), 2.00L));
    model.sort();
    QCOMPARE(moved.count(), 2); // b before a, then c between them
    // Persistent index on a, now last at row 2, to show that the moves carry it along.
    const QPersistentModelIndex a = model.index(2, 0);
    QCOMPARE(model.index(2, int(ResultColumns::Titel)).data().toString(), QStringLiteral("a"));
    model.sort(); // nothing new: nothing moves
    QCOMPARE(moved.count(), 2);
    model.addRow(row(QStringLiteral("d"), 9.00L));
    model.sort();
    // d (9.00) moves once to the top, pushing a from row 2 to row 3.
    QCOMPARE(moved.count(), 3);
    QCOMPARE(a.row(), 3); // a view's current row follows its row
    QCOMPARE(layout.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestResultListModel::addRowDoesNotSort()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addRow(row(QStringLiteral("a"), 1.00L));
    model.addRow(row(QStringLiteral("b"), 3.00L));
    QCOMPARE(inserted.count(), 2);
    // The second argument of rowsInserted is the first inserted row: b goes in at row 1, the end,
    // even though its yield is higher than a's.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(titleColumn(model), (QStringList{"a", "b"}));
    QCOMPARE(model.count(), 2);
}

void TestResultListModel::displayAndEdit()
{
    ResultListModel model(ResultColumns::is24Captions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Cells are laid out in the first table's 29-column order, though only 20 are stored.
    model.addRow(row(QStringLiteral("a"), 5, 100000)); // 20 of 29 cells
    model.addRow(row(QStringLiteral("b"), 4, 200000));
    model.sort();
    QCOMPARE(model.columnCount(), 29);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Rendite"));
    QCOMPARE(model.headerData(28, Qt::Horizontal).toString(), QStringLiteral("Miete soll"));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("5,00"));
    QCOMPARE(model.data(model.index(0, 25)).toString(), QString()); // missing sub-item
    QCOMPARE(model.cells(0).size(), 20);                            // stored as added

    // Column 0 (price) is editable and column 1 is not; setData on the yield column is refused and
    // its text stays "5,00".
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 4), QStringLiteral("1,00")));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("5,00"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Row 1 is b, since a's yield of 5 sorts before b's 4; figure reads the stored price back as a
    // number.
    QCOMPARE(model.figure(1, ResultColumns::Preis), std::optional<long double>(200000));
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("190000 VB")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
    QCOMPARE(model.data(model.index(1, 0), Qt::EditRole).toString(), QStringLiteral("190000 VB"));
    QCOMPARE(model.cells(1).first(), QStringLiteral("190000 VB"));
    QCOMPARE(model.figure(1, ResultColumns::Preis), std::nullopt); // the edit is text now
    QCOMPARE(model.figure(1, ResultColumns::Rendite), std::optional<long double>(4));
    model.sort(); // an edit does not change the order
    QCOMPARE(captionColumn(model), (QStringList{"100000", "190000 VB"}));
}

void TestResultListModel::clearKeepsColumns()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addRow(row(QStringLiteral("a"), 1.00L));
    model.addRow(row(QStringLiteral("b"), 2.00L));
    model.sort();
    // clear drops the rows but keeps the captions given at construction, and later adds are sorted
    // afresh: d (3.00) goes before c (1.00).
    model.clear();
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.columnCount(), 20);
    QCOMPARE(model.captions(), ResultColumns::immonetCaptions());
    model.addRow(row(QStringLiteral("c"), 1.00L));
    model.addRow(row(QStringLiteral("d"), 3.00L));
    model.sort();
    QCOMPARE(titleColumn(model), (QStringList{"d", "c"}));
}

void TestResultListModel::replacingKeepsOneRowPerListing()
{
    ResultListModel model(ResultColumns::immonetCaptions(), Comma);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The listing is its title here; "?" stands for a row that cannot be told apart.
    model.setListingKey([](const Listing &listing) {
        // An empty key marks a listing that cannot be told apart; such rows are appended even when
        // replacing.
        return listing.Titel == QLatin1String("?") ? QString() : listing.Titel;
    });
    for (const auto &[titel, rendite] :
         {std::pair{"a", 1.00L}, {"b", 3.00L}, {"c", 2.00L}, {"?", 0.50L}}) {
        model.addRow(row(QString::fromLatin1(titel), rendite));
        model.sort();
    }
    model.addRow(row(QStringLiteral("a"), 4.00L)); // not replacing: appended beside
    model.sort();
    // The new a (4.00) sorts to the top while the old a (1.00) stays below c, leaving two rows for
    // the same key.
    QCOMPARE(titleColumn(model), (QStringList{"a", "b", "c", "a", "?"}));

    // With replacing on, adding a row first removes the rows whose key matches the new row's
    // non-empty key.
    model.setReplacing(true);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.addRow(row(QStringLiteral("a"), 2.50L)); // both rows of a go
    model.sort();
    model.addRow(row(QStringLiteral("b"), 3.00L)); // same figures: one row still
    model.sort();
    model.addRow(row(QStringLiteral("?"), 0.25L)); // no key: appended
    model.sort();
    // Three removals: the two rows of a, then the one row of b; the new "?" row removed none.
    QCOMPARE(removed.count(), 3);
    // a at 2.50 lands between b (3.00) and c (2.00); the two "?" rows stay last, 0.50 before 0.25.
    QCOMPARE(titleColumn(model), (QStringList{"b", "a", "c", "?", "?"}));
    QCOMPARE(renditeColumn(model), (QStringList{"3,00", "2,50", "2,00", "0,50", "0,25"}));

    // A second pass over the same listings leaves the list as it was.
    for (const auto &[titel, rendite] : {std::pair{"c", 2.00L}, {"a", 2.50L}, {"b", 3.00L}}) {
        model.addRow(row(QString::fromLatin1(titel), rendite));
        model.sort();
    }
    QCOMPARE(titleColumn(model), (QStringList{"b", "a", "c", "?", "?"}));

    // Back to appending: the new c (9.00) goes to the top while the old c keeps its place.
    model.setReplacing(false);
    model.addRow(row(QStringLiteral("c"), 9.00L));
    model.sort();
    QCOMPARE(titleColumn(model), (QStringList{"c", "b", "a", "c", "?", "?"}));
}

QTEST_GUILESS_MAIN(TestResultListModel)
#include "tst_resultlistmodel.moc"

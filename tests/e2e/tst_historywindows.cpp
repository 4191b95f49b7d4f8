// The history's windows: the chart's click selects the row in the list, the history window
// lists, filters, sorts, shows a price history (prices in German, one date per day) and opens
// an exposé; it fits the screen, its columns beyond it reached by scrolling.

#include "E2eSupport.h"

#include "app/chart/YieldChartWindow.h"
#include "app/history/HistoryWindow.h"
#include "app/resultlist/ResultListView.h"
#include "history/HistoryListModel.h"
#include "history/HistoryStore.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QValueAxis>

namespace {

Listing row(qint32 price, long double yield, long double perM2, int expose,
            const QString &place = QStringLiteral("Musterstadt"))
{
    Listing listing;
    listing.Preis = price;
    listing.Rendite = yield;
    listing.Link = QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(expose);
    listing.Titel = QStringLiteral("Wohnung %1").arg(expose);
    listing.PreisProM2 = perM2;
    listing.PLZ = QStringLiteral("12345");
    listing.Ort = place;
    return listing;
}

QDateTime day(int d)
{
    return QDateTime(QDate(2026, 12, d), QTime(10, 0), Qt::UTC);
}

// The windows' parts as a screen reader reaches them: by their object names; the chart's
// series by the names their legend shows.
QTableView *table(const HistoryWindow &window)
{
    return window.findChild<QTableView *>(QStringLiteral("HistoryTable"));
}

QAbstractItemModel &shownRows(const HistoryWindow &window)
{
    return *table(window)->model();
}

QLineEdit *filterEdit(const HistoryWindow &window)
{
    return window.findChild<QLineEdit *>(QStringLiteral("HistoryFilter"));
}

QChart *priceChart(const HistoryWindow &window)
{
    return window.findChild<QChartView *>(QStringLiteral("PriceHistoryChart"))->chart();
}

QChartView *chartView(const YieldChartWindow &window)
{
    return window.findChild<QChartView *>(QStringLiteral("YieldChart"));
}

QScatterSeries *seriesNamed(const YieldChartWindow &window, const QString &name)
{
    for (QAbstractSeries *series : chartView(window)->chart()->series())
        if (series->name() == name)
            return qobject_cast<QScatterSeries *>(series);
    return nullptr;
}

QScatterSeries *knownSeries(const YieldChartWindow &window)
{
    return seriesNamed(window, QStringLiteral("Bisher bekannt"));
}

QScatterSeries *newSeries(const YieldChartWindow &window)
{
    return seriesNamed(window, QStringLiteral("Neu"));
}

} // namespace

class TestHistoryWindows : public QObject
{
    Q_OBJECT

private slots:
    void chartClickSelectsTheRow()
    {
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        ResultListView view;
        view.setList(&list);
        list.addRow(row(139500, 5.25L, 2583.33L, 1));
        list.addRow(row(249000, 4.05L, 2912.28L, 2));
        list.addRow(row(319000, 2.10L, 3118.28L, 3));
        list.sort();
        list.setMark(1, RowMark::New, QStringLiteral("Neu seit 14.12.2026"));
        // The view shows the highest price first: list positions 2, 1, 0.
        auto *sorted = qobject_cast<QSortFilterProxyModel *>(view.model());
        QVERIFY(sorted);
        sorted->sort(ResultColumns::Preis, Qt::DescendingOrder);
        view.show();

        YieldChartWindow chart(list, &view);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(knownSeries(chart)->count(), 2);
        QCOMPARE(newSeries(chart)->count(), 1);
        QCOMPARE(newSeries(chart)->at(0), QPointF(2912.28, 4.05));

        // A real click on each point selects its row where the sorted view shows it.
        for (const auto &[series, point, expected, shown] :
             {std::tuple{newSeries(chart), QPointF(2912.28, 4.05), 1, 1},
              std::tuple{knownSeries(chart), QPointF(3118.28, 2.10), 2, 0},
              std::tuple{knownSeries(chart), QPointF(2583.33, 5.25), 0, 2}}) {
            const QPointF scene = chartView(chart)->chart()->mapToScene(
                chartView(chart)->chart()->mapToPosition(point, series));
            const QPoint at = chartView(chart)->mapFromScene(scene);
            QTest::mouseClick(chartView(chart)->viewport(), Qt::LeftButton, {}, at);
            QTRY_COMPARE(view.selectedRow(), expected);
            QCOMPARE(view.currentIndex().row(), shown);
        }

        // The chart follows the list.
        list.addRow(row(99000, 7.00L, 1500L, 4));
        QTRY_COMPARE(knownSeries(chart)->count(), 3);
        list.clear();
        QTRY_COMPARE(knownSeries(chart)->count() + newSeries(chart)->count(), 0);
    }

    void historyWindowListsFiltersAndOpens()
    {
        QTemporaryDir dir;
        HistoryStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("history.sqlite"))));
        const QString address = QStringLiteral("https://www.immobilienscout24.de/Suche/x");
        const qint64 s1 = store.beginSearch(address, day(7));
        QVERIFY(store.record(s1, row(250000, 4.00L, 2500L, 1), QLatin1Char(','), day(7), nullptr));
        QVERIFY(store.record(s1, row(180000, 6.00L, 2000L, 2, QStringLiteral("Beispielheim")),
                             QLatin1Char(','), day(7), nullptr));
        QVERIFY(store.endSearch(s1, day(7), 2, false));
        const qint64 s2 = store.beginSearch(address, day(14));
        QVERIFY(store.record(s2, row(239000, 4.20L, 2390L, 1), QLatin1Char(','), day(14), nullptr));
        QVERIFY(store.endSearch(s2, day(14), 1, false));

        HistoryWindow window;
        window.load(&store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAbstractItemModel &rows = shownRows(window);
        QCOMPARE(rows.rowCount(), 2);
        const auto text = [&](int r, int c) { return rows.index(r, c).data().toString(); };
        // Latest seen first: exposé 1, cheaper by 4.4 %; exposé 2 not found by the second search.
        QCOMPARE(text(0, HistoryListModel::TitleColumn), QStringLiteral("Wohnung 1"));
        QCOMPARE(text(0, HistoryListModel::FirstPriceColumn), QStringLiteral("250.000 €"));
        QCOMPARE(text(0, HistoryListModel::PriceColumn), QStringLiteral("239.000 €"));
        QCOMPARE(text(0, HistoryListModel::ChangeColumn), QStringLiteral("-4,4 %"));
        QCOMPARE(text(0, HistoryListModel::StateColumn), QString());
        QCOMPARE(text(1, HistoryListModel::StateColumn), QStringLiteral("nicht mehr gefunden"));

        // Sorting by yield, highest first, as numbers.
        table(window)->horizontalHeader()->setSortIndicator(HistoryListModel::YieldColumn,
                                                            Qt::DescendingOrder);
        QCOMPARE(text(0, HistoryListModel::TitleColumn), QStringLiteral("Wohnung 2"));

        filterEdit(window)->setText(QStringLiteral("beispielheim"));
        QCOMPARE(rows.rowCount(), 1);
        filterEdit(window)->setText(QStringLiteral("nicht mehr"));
        QCOMPARE(rows.rowCount(), 1);
        filterEdit(window)->clear();
        QCOMPARE(rows.rowCount(), 2);

        // Selecting a listing charts its prices; a double-click opens its exposé.
        e2e::OpenedUrls opened;
        table(window)->selectRow(1);
        QCOMPARE(priceChart(window)->series().size(), 2);
        QCOMPARE(static_cast<QXYSeries *>(priceChart(window)->series().first())->count(), 2);
        const QRect cell = table(window)->visualRect(rows.index(1, 0));
        QTest::mouseClick(table(window)->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table(window)->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(opened.urls,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.immobilienscout24.de/expose/1"))});
    }

    // A page's title that looks like markup shows as written: in the chart's tooltip, in the
    // price chart's title and in the history's tooltip.
    void pageTextsShowAsWritten()
    {
        const QString hostile = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">&amp;");
        const auto shown = [](const QString &richText) {
            QTextDocument document;
            document.setHtml(richText);
            return document.toPlainText();
        };
        Listing cells = row(139500, 5.25L, 2583.33L, 1);
        cells.Titel = hostile;

        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        list.addRow(cells);
        YieldChartWindow chart(list, nullptr);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        emit knownSeries(chart)->hovered(QPointF(2583.33, 5.25), true);
        QVERIFY(shown(QToolTip::text()).startsWith(hostile + QLatin1Char('\n')));

        QTemporaryDir dir;
        HistoryStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("history.sqlite"))));
        const qint64 search = store.beginSearch(QStringLiteral("https://portal/a"), day(7));
        QVERIFY(store.record(search, cells, QLatin1Char(','), day(7), nullptr));
        HistoryWindow window;
        window.load(&store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QModelIndex title = shownRows(window).index(0, HistoryListModel::TitleColumn);
        QCOMPARE(shown(title.data(Qt::ToolTipRole).toString()), hostile);
        table(window)->selectRow(0);
        // The chart lays its title out when it is drawn next.
        const auto titles = [&] {
            QStringList texts;
            for (QGraphicsItem *item : priceChart(window)->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
                    texts.append(text->toPlainText());
            return texts;
        };
        QTRY_VERIFY2(titles().contains(QStringLiteral("Preisverlauf: ") + hostile),
                     qPrintable(titles().join(QLatin1Char('|'))));
    }

    // Every control of the two windows has a name a screen reader can read.
    void controlsHaveAccessibleNames()
    {
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        YieldChartWindow chart(list, nullptr);
        HistoryWindow history;
        const QList<QWidget *> controls = {
            chartView(chart), filterEdit(history), table(history),
            history.findChild<QWidget *>(QStringLiteral("PriceHistoryChart"))};
        for (QWidget *control : controls) {
            QVERIFY(control);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
        }
    }

    // At its default size the history window lies within the screen and gives every column
    // room for its caption and its figures; nothing but titles and places is cut. The
    // columns beyond the window are reached with the horizontal scroll bar.
    void historyWindowShowsEveryColumn()
    {
        QTemporaryDir dir;
        HistoryStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("history.sqlite"))));
        const qint64 s1 = store.beginSearch(QStringLiteral("https://portal/a"), day(7));
        QVERIFY(
            store.record(s1, row(1250000, 12.75L, 2500L, 1), QLatin1Char(','), day(7), nullptr));
        QVERIFY(store.endSearch(s1, day(7), 1, false));
        const qint64 s2 = store.beginSearch(QStringLiteral("https://portal/a"), day(14));
        QVERIFY(store.endSearch(s2, day(14), 0, false)); // makes it "nicht mehr gefunden"

        HistoryWindow window;
        window.load(&store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame is the window system's; the program's application object moves the
        // window with it onto the screen (tst_screenfit).
        const QSize available = window.screen()->availableGeometry().size();
        QVERIFY(window.width() <= available.width() && window.height() <= available.height());
        QHeaderView *header = table(window)->horizontalHeader();
        const int shown = table(window)->viewport()->width();
        QCOMPARE(table(window)->horizontalScrollBar()->maximum(),
                 std::max(0, header->length() - shown));
        QCOMPARE(table(window)->textElideMode(), Qt::ElideRight);
        const QFontMetrics metrics = table(window)->fontMetrics();
        for (int c = 0; c < HistoryListModel::ColumnCount; ++c) {
            const QString text = shownRows(window).index(0, c).data().toString();
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(text));
            if (c >= HistoryListModel::FirstSeenColumn)
                QVERIFY2(metrics.horizontalAdvance(text) < header->sectionSize(c),
                         qPrintable(text));
        }
        QCOMPARE(shownRows(window).index(0, HistoryListModel::StateColumn).data().toString(),
                 QStringLiteral("nicht mehr gefunden"));
    }

    // The price chart: prices in German at round steps, the axis spanning the prices with a
    // margin; one date per day with a sighting, even with two sightings on one day.
    void priceChartLabelsPricesAndDaysInGerman()
    {
        QTemporaryDir dir;
        HistoryStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("history.sqlite"))));
        const QDateTime afternoon7 = day(7).addSecs(5 * 3600);
        for (const auto &[price, seen] : {std::pair{381000, day(7)},
                                          {381000, afternoon7},
                                          {375000, day(14)},
                                          {370000, day(21)}}) {
            const qint64 search = store.beginSearch(QStringLiteral("https://portal/a"), seen);
            QVERIFY(
                store.record(search, row(price, 4.0L, 2500L, 1), QLatin1Char(','), seen, nullptr));
            QVERIFY(store.endSearch(search, seen, 1, false));
        }
        HistoryWindow window;
        window.load(&store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        table(window)->selectRow(0);

        auto *days =
            qobject_cast<QCategoryAxis *>(priceChart(window)->axes(Qt::Horizontal).value(0));
        auto *prices = qobject_cast<QValueAxis *>(priceChart(window)->axes(Qt::Vertical).value(0));
        QVERIFY(days && prices);
        QCOMPARE(days->categoriesLabels(),
                 (QStringList{QStringLiteral("07.12.26"), QStringLiteral("14.12.26"),
                              QStringLiteral("21.12.26")}));
        QCOMPARE(days->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
        // Prices 370.000 € to 381.000 €: a margin of 10 % of the spread (1.100 €) on each
        // side, 368.900 € to 382.100 €; a fifth of that (2.640 €) rounds up to a step of
        // 5.000 €; widened to whole steps, 365.000 € to 385.000 €, five labels.
        QCOMPARE(prices->min(), 365000.0);
        QCOMPARE(prices->max(), 385000.0);
        QCOMPARE(prices->tickCount(), 5);
        QCOMPARE(prices->labelFormat(), QStringLiteral("%.0f €"));
        QVERIFY(priceChart(window)->localizeNumbers());
        QCOMPARE(priceChart(window)->locale(), QLocale(QLocale::German, QLocale::Germany));
        // The labels as the chart draws them.
        const auto labels = [&] {
            QStringList texts;
            for (QGraphicsItem *item : priceChart(window)->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                    texts.append(text->toPlainText());
            texts.sort();
            return texts;
        };
        const QStringList expected = {QStringLiteral("07.12.26"),  QStringLiteral("14.12.26"),
                                      QStringLiteral("21.12.26"),  QStringLiteral("370.000 €"),
                                      QStringLiteral("375.000 €"), QStringLiteral("380.000 €")};
        QTRY_VERIFY2(std::all_of(expected.begin(), expected.end(),
                                 [&](const QString &label) { return labels().contains(label); }),
                     qPrintable(labels().join(QLatin1Char('|'))));
        QCOMPARE(labels().filter(QStringLiteral("€")).size(), 5);
        QCOMPARE(labels().filter(QStringLiteral(".26")).size(), 3);
    }
};

TESSALY_E2E_MAIN(TestHistoryWindows)
#include "moc_E2eSupport.cpp"
#include "tst_historywindows.moc"

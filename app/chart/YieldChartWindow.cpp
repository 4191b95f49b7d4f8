/*
 * Plots each result row that has a finite price per m² and a finite yield as one point. The points
 * go into two scatter series, split by whether the row is marked new. rebuild fills each series
 * together with m_knownRows or m_newRows, whose entry i is the list row of point i. rowOf relies
 * on that parallel order to turn a clicked or hovered point back into a row. Any model change
 * starts a zero-interval single-shot timer, so a burst of signals causes one rebuild once the
 * event loop runs again.
 */
#include "app/chart/YieldChartWindow.h"

#include "app/resultlist/ResultListView.h"
#include "history/SightingMark.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QScatterSeries>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// A figure of a row as its cell shows it, when it is a finite number.
bool finiteFigure(const ResultListModel &list, int row, int column, double &value)
{
    // A missing figure, NaN or infinity leaves value untouched and answers false, so the caller
    // skips the row.
    const std::optional<long double> number = list.figure(row, column);
    if (!number || !std::isfinite(*number))
        return false;
    value = static_cast<double>(*number);
    return true;
}

} // namespace

YieldChartWindow::YieldChartWindow(ResultListModel &list, ResultListView *view, QWidget *parent)
    : QDialog(parent), m_list(list), m_listView(view)
{
    setObjectName(QStringLiteral("YieldChartWindow"));
    setWindowTitle(QStringLiteral("Diagramm: Rendite über Preis pro m²"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(760, 520);

    // The series and axes are handed to the chart through addSeries and addAxis.
    m_chart = new QChart;
    m_chart->setMargins(QMargins(6, 6, 6, 6));
    m_known = new QScatterSeries;
    m_known->setName(QStringLiteral("Bisher bekannt"));
    m_known->setColor(QColor(40, 100, 190));
    m_known->setMarkerSize(9);
    m_new = new QScatterSeries;
    m_new->setName(QStringLiteral("Neu"));
    m_new->setColor(QColor(235, 140, 0));
    m_new->setMarkerSize(11);
    m_chart->addSeries(m_known);
    m_chart->addSeries(m_new);
    auto *x = new QValueAxis;
    x->setTitleText(QStringLiteral("Preis pro m² (€)"));
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto *y = new QValueAxis;
    y->setTitleText(QStringLiteral("Rendite (%)"));
    y->setLabelFormat(QStringLiteral("%.1f"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    for (QScatterSeries *series : {m_known, m_new}) {
        series->attachAxis(x);
        series->attachAxis(y);
        // Each lambda captures its own series, so choose and hover know which list of rows the
        // point belongs to.
        connect(series, &QScatterSeries::clicked, this,
                [this, series](const QPointF &point) { choose(series, point); });
        connect(series, &QScatterSeries::hovered, this,
                [this, series](const QPointF &point, bool state) { hover(series, point, state); });
    }
    m_chart->legend()->setAlignment(Qt::AlignBottom);

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("YieldChart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setAccessibleName(QStringLiteral("Rendite über Preis pro m²"));
    m_view->setAccessibleDescription(
        QStringLiteral("Ein Punkt je Angebot der Ergebnisliste; neue Angebote in eigener Farbe. "
                       "Ein Klick wählt das Angebot in der Liste."));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Any change of the list (a row added, sorted, removed, marked) redraws once.
    m_rebuild = new QTimer(this);
    m_rebuild->setSingleShot(true);
    m_rebuild->setInterval(0);
    connect(m_rebuild, &QTimer::timeout, this, &YieldChartWindow::rebuild);
    const auto later = [this] { m_rebuild->start(); };
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, later);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, later);
    connect(&m_list, &QAbstractItemModel::rowsMoved, this, later);
    connect(&m_list, &QAbstractItemModel::modelReset, this, later);
    connect(&m_list, &QAbstractItemModel::layoutChanged, this, later);
    connect(&m_list, &QAbstractItemModel::dataChanged, this, later);
    rebuild();
}

void YieldChartWindow::rebuild()
{
    // Stopping the timer drops a rebuild queued before this direct call.
    m_rebuild->stop();
    QList<QPointF> known;
    QList<QPointF> fresh;
    m_knownRows.clear();
    m_newRows.clear();
    // The limits start inverted, so minX <= maxX afterwards only when at least one point was
    // added.
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (int row = 0; row < m_list.count(); ++row) {
        double perM2 = 0;
        double yield = 0;
        if (!finiteFigure(m_list, row, ResultColumns::PreisProM2, perM2) ||
            !finiteFigure(m_list, row, ResultColumns::Rendite, yield))
            continue;
        const bool isNew = m_list.mark(row) == RowMark::New;
        (isNew ? fresh : known).append(QPointF(perM2, yield));
        (isNew ? m_newRows : m_knownRows).append(row);
        minX = std::min(minX, perM2);
        maxX = std::max(maxX, perM2);
        minY = std::min(minY, yield);
        maxY = std::max(maxY, yield);
    }
    m_known->replace(known);
    m_new->replace(fresh);
    auto *x = qobject_cast<QValueAxis *>(m_chart->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(m_chart->axes(Qt::Vertical).value(0));
    if (minX <= maxX) {
        // The padding is 8 % of each span, with a floor of 50 on x and 0.5 on y. Prices from 2000
        // to 4000 give dx = 160 and an x range of 1840 to 4160. The x range is clipped at zero
        // from below, and the y range always reaches down to at least zero.
        const double dx = std::max(50.0, (maxX - minX) * 0.08);
        const double dy = std::max(0.5, (maxY - minY) * 0.08);
        x->setRange(std::max(0.0, minX - dx), maxX + dx);
        y->setRange(std::min(0.0, minY - dy), maxY + dy);
    } else {
        // With no points, fixed ranges keep the axes drawn.
        x->setRange(0, 5000);
        y->setRange(0, 10);
    }
}

int YieldChartWindow::rowOf(const QScatterSeries *series, const QPointF &point) const
{
    // The closest stored point wins by squared distance, so the lookup needs no exact match; on a
    // tie the first point is kept. The loop stops at the shorter of points and rows.
    const QList<int> &rows = series == m_new ? m_newRows : m_knownRows;
    const QList<QPointF> points = series->points();
    int best = -1;
    double bestDistance = INFINITY;
    for (int i = 0; i < points.size() && i < rows.size(); ++i) {
        const double dx = points.at(i).x() - point.x();
        const double dy = points.at(i).y() - point.y();
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = rows.at(i);
        }
    }
    return best;
}

void YieldChartWindow::choose(const QScatterSeries *series, const QPointF &point)
{
    // Nothing happens when no row is found or the window has no list view.
    const int row = rowOf(series, point);
    if (row < 0 || !m_listView)
        return;
    // The row's place in the view, however the view is sorted.
    const QModelIndex index = m_listView->viewIndex(row);
    m_listView->setCurrentIndex(index);
    m_listView->scrollTo(index);
}

void YieldChartWindow::hover(const QScatterSeries *series, const QPointF &point, bool state)
{
    // Leaving a point hides the tooltip.
    if (!state) {
        QToolTip::hideText();
        return;
    }
    const int row = rowOf(series, point);
    if (row < 0)
        return;
    // The row's shown texts give the title and the yield, and also the price when the figure is
    // not a finite number.
    const QStringList cells = m_list.cells(row);
    double price = 0;
    // An edited price is shown as the user wrote it.
    const QString priceText = finiteFigure(m_list, row, ResultColumns::Preis, price)
                                  ? SightingMark::euros(price)
                                  : cells.value(ResultColumns::Preis);
    // A tooltip that looks like markup is drawn as rich text: the page's texts go in as plain
    // text made into markup, so they show as written.
    QToolTip::showText(
        QCursor::pos(),
        Qt::convertFromPlainText(QStringLiteral("%1\nPreis: %2\nRendite: %3 %")
                                     .arg(cells.value(ResultColumns::Titel), priceText,
                                          cells.value(ResultColumns::Rendite)),
                                 Qt::WhiteSpaceNormal),
        m_view);
}

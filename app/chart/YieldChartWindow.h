#pragma once

#include <QDialog>
#include <QList>

class QChart;
class QChartView;
class QScatterSeries;
class QTimer;
class ResultListModel;
class ResultListView;

// "Diagramm": the rows of a result list as points, yield over price per m², new listings in
// a colour of their own. Hovering a point shows its title, price and yield; clicking it
// selects its row in the list. Follows the list while it changes.
class YieldChartWindow : public QDialog
{
    Q_OBJECT

public:
    YieldChartWindow(ResultListModel &list, ResultListView *view, QWidget *parent = nullptr);

private:
    // The list row of a point of series (the nearest point); -1 when there is none.
    int rowOf(const QScatterSeries *series, const QPointF &point) const;
    // Rebuilds the points from the list now (otherwise done once the list has changed).
    void rebuild();
    void choose(const QScatterSeries *series, const QPointF &point);
    void hover(const QScatterSeries *series, const QPointF &point, bool state);

    ResultListModel &m_list;
    ResultListView *m_listView;
    QChart *m_chart = nullptr;
    QChartView *m_view = nullptr;
    QScatterSeries *m_known = nullptr;
    QScatterSeries *m_new = nullptr;
    QList<int> m_knownRows;
    QList<int> m_newRows;
    QTimer *m_rebuild = nullptr;
};

/*
 * Sets up a tree view as a flat list with single-row selection, and puts a ResultListSortModel
 * between it and the list given to setList(). While that proxy is the view's model, listRow() and
 * viewIndex() translate between view rows and list positions through it. headerClicked() cycles
 * the proxy's sort column and order and mirrors them in the header's sort indicator. Mouse presses
 * and double-clicks are passed on as signals after the tree view has handled them.
 */
#include "app/resultlist/ResultListView.h"

#include "app/resultlist/ResultListAccessible.h"
#include "app/resultlist/ResultListSortModel.h"
#include "lists/ResultListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPalette>

ResultListView::ResultListView(QWidget *parent) : QTreeView(parent)
{
    // Installed before any accessible interface is asked for, so that the view answers with
    // ResultListAccessible.
    ResultListAccessible::install();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Sorting is driven only by headerClicked(), which also offers the third, unsorted state.
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ResultListView::headerClicked);
    header()->setHighlightSections(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selection looks the same with and without the focus.
    QPalette colours = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void ResultListView::setColumnWidths(const QList<int> &widths)
{
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths.at(column));
}

void ResultListView::setList(ResultListModel *list)
{
    auto *sorted = new ResultListSortModel(list, this);
    QItemSelectionModel *previous = selectionModel();
    // setModel() replaces the selection model, so the previous one is read first.
    setModel(sorted);
    // The view made the previous selection model for the previous model; the new one is its own.
    if (previous && previous->parent() == this)
        delete previous;
    // Deleted only after the view has switched to the new proxy, so the view never refers to a
    // deleted model.
    delete m_sort;
    m_sort = sorted;
    header()->setSortIndicatorShown(false);
}

ResultListSortModel *ResultListView::sorting() const
{
    // Returns null when some other model has been set directly with setModel(), so the mapping
    // helpers fall back to plain rows.
    return m_sort && model() == m_sort ? m_sort : nullptr;
}

ResultListModel *ResultListView::list() const
{
    return sorting() ? sorting()->list() : nullptr;
}

int ResultListView::listRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model())
        return -1;
    return sorting() ? sorting()->mapToSource(index).row() : index.row();
}

QModelIndex ResultListView::viewIndex(int row, int column) const
{
    if (!model())
        return QModelIndex();
    if (const ResultListSortModel *sorted = sorting())
        return sorted->mapFromSource(sorted->list()->index(row, column));
    return model()->index(row, column);
}

int ResultListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : listRow(rows.first());
}

void ResultListView::headerClicked(int column)
{
    if (!sorting())
        return;
    // For column 2, a first click sorts ascending and a second descending. A third calls sort(-1),
    // which restores the list's order and leaves sortColumn() at −1, hiding the indicator.
    if (m_sort->sortColumn() != column)
        m_sort->sort(column, Qt::AscendingOrder);
    else if (m_sort->sortOrder() == Qt::AscendingOrder)
        m_sort->sort(column, Qt::DescendingOrder);
    else
        m_sort->sort(-1); // the list's own order
    const bool sorted = m_sort->sortColumn() >= 0;
    header()->setSortIndicatorShown(sorted);
    if (sorted)
        header()->setSortIndicator(column, m_sort->sortOrder());
    // The selected row stays in view wherever it moved.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void ResultListView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!indexAt(pos).isValid()) {
        // Cleared before the base handler, so a press below the last row ends with nothing
        // selected.
        clearSelection();
        QTreeView::mousePressEvent(event);
    } else {
        QTreeView::mousePressEvent(event);
    }
    emit mouseDown(event->button(), pos);
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit dblClick();
}

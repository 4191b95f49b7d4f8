#pragma once

#include <QPoint>
#include <QTreeView>

class ResultListModel;
class ResultListSortModel;

// A result list as a report view: one line per row, one row selected at a time across all
// columns and still highlighted when the list loses the focus, in-place editing of the first
// column (F2 or a click on the selected row). A press on an empty area clears the selection,
// as in a Windows list view. A click on a column header sorts the view by that column, the
// lowest first; a second click the other way; a third shows the list's own order again.
class ResultListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget *parent = nullptr);

    // Shows list (not owned) in the order the headers choose (ResultListSortModel).
    void setList(ResultListModel *list);
    // The list setList() gave; null before.
    ResultListModel *list() const;

    // Applies the initial column widths in pixels.
    void setColumnWidths(const QList<int> &widths);

    // The list position of the selected row, or -1.
    int selectedRow() const;
    // The list position of the row a view index shows, or -1; and the view index of a cell
    // at a list position (invalid for a position the list lacks).
    int listRow(const QModelIndex &index) const;
    QModelIndex viewIndex(int row, int column = 0) const;

signals:
    // After the list has handled the press (and selected the row under the pointer).
    void mouseDown(Qt::MouseButton button, const QPoint &viewportPos);
    // After the list has handled the double-click, wherever it happened.
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void headerClicked(int column);
    // The sort model while the view shows it; null before setList() or under another model.
    ResultListSortModel *sorting() const;

    ResultListSortModel *m_sort = nullptr;
};

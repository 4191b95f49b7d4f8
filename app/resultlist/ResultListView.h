#pragma once

#include <QPoint>
#include <QTreeView>

// A result list as a report view: one line per row, column headers that can be clicked but
// sort nothing, one row selected at a time across all columns and still highlighted when
// the list loses the focus, in-place editing of the first column (F2 or a click on the
// selected row). A press on an empty area clears the selection, as in a Windows list view.
class ResultListView : public QTreeView
{
    Q_OBJECT

public:
    explicit ResultListView(QWidget *parent = nullptr);

    // Applies the initial column widths in pixels.
    void setColumnWidths(const QList<int> &widths);

    // The selected row, or -1.
    int selectedRow() const;

signals:
    // After the list has handled the press (and selected the row under the pointer).
    void mouseDown(Qt::MouseButton button, const QPoint &viewportPos);
    // After the list has handled the double-click, wherever it happened.
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

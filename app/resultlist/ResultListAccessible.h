#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class QAbstractItemView;
class QHeaderView;
class QTreeView;

// What assistive technology sees of a result list: a tree of one level, its column headers
// first and then the cells row by row, as Qt's own item views present it; the first cell of
// a marked row describes its mark. Each header and cell keeps one accessible object for as
// long as the list does not change, however often a screen reader asks for it; any change of
// rows or columns releases them all. (Qt's own tree view makes a new object at every request
// and keeps each until the program ends.)
class ResultListAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ResultListAccessible(QTreeView *view);
    ~ResultListAccessible() override;

    // Makes every ResultListView answer with this class; once per program, before the first.
    static void install();

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // The position of a header (row -1) or cell among the children.
    int childIndex(int row, int column) const;

private:
    QTreeView *view() const;
    QHeaderView *shownHeader() const;
    void releaseChildren();

    mutable QHash<int, QAccessible::Id> m_children; // child index -> its object
};

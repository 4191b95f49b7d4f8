/*
 * Exposes a ResultListView to assistive technology as a table whose children are the shown column
 * headers followed by every cell, row by row. ResultListAccessible counts and places the children
 * from the view's model and header. The first time a child position is asked for, it creates a
 * ResultListCell, registers it with QAccessible and keeps its id in m_children, so later requests
 * for that position return the same object. Each cell reads its texts, rectangle and state live
 * from the view at every call. A table model change, or the table's destruction, deletes every
 * registered cell, and the next request builds fresh ones.
 */
#include "app/resultlist/ResultListAccessible.h"

#include "app/resultlist/ResultListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <utility>

namespace {

// A column header (row -1) or a cell of the list, read live from the view and its model.
class ResultListCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // A negative row makes a column header, which has no model index. Any other row is stored as a
    // persistent index, so the cell follows its model row until that row is removed; the index
    // then becomes invalid and isValid() turns false.
    ResultListCell(QTreeView *view, int row, int column)
        : m_view(view), m_header(row < 0), m_column(column),
          m_index(row < 0 ? QModelIndex() : view->model()->index(row, column))
    {
    }

    bool isValid() const override
    {
        // The view is held by QPointer, so once the widget is destroyed every query on the cell
        // returns its empty answer.
        if (!m_view || !m_view->model())
            return false;
        return m_header ? m_column < m_view->model()->columnCount() : m_index.isValid();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // The parent is whatever QAccessible hands out for the view, which is a
        // ResultListAccessible once install() has run; columnHeaderCells() relies on that cast.
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        // A header only has a name, taken from the model's horizontal header data for its column.
        if (m_header) {
            return t == QAccessible::Name
                       ? m_view->model()->headerData(m_column, Qt::Horizontal).toString()
                       : QString();
        }
        switch (t) {
        case QAccessible::Name: {
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            // An explicit accessible text wins; otherwise the shown text is read, so a cell reads
            // as it appears.
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        case QAccessible::Description: {
            const QString text = m_index.data(Qt::AccessibleDescriptionRole).toString();
            // A marked row's first cell tells its mark as its tooltip words it ("Neu seit
            // 14.12.2026", "Preis gesenkt: …"): bold, star and arrows are only drawn.
            if (text.isEmpty() && m_column == 0)
                return m_index.data(Qt::ToolTipRole).toString();
            return text;
        }
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        if (m_header) {
            QHeaderView *header = m_view->header();
            // Section positions are relative to the header's viewport and already include
            // horizontal scrolling, and mapping the viewport's origin to the screen turns the
            // rectangle into global coordinates.
            const QRect local(header->sectionViewportPosition(m_column), 0,
                              header->sectionSize(m_column), header->height());
            return local.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        return m_view->visualRect(m_index).translated(
            m_view->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_header ? QAccessible::ColumnHeader : QAccessible::TreeItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        const QRect shown =
            m_header ? m_view->header()->viewport()->rect() : m_view->viewport()->rect();
        const QRect own =
            m_header ? QRect(m_view->header()->sectionViewportPosition(m_column), 0,
                             m_view->header()->sectionSize(m_column), m_view->header()->height())
                     : m_view->visualRect(m_index);
        // A cell scrolled out of the viewport, or any cell of a hidden view, is reported
        // invisible; only overlap is tested, so a partly shown cell counts as visible.
        if (!m_view->isVisible() || !shown.intersects(own))
            st.invisible = true;
        if (m_header)
            return st;
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        // Focus is exact: the cell's column must match the current index too, even though the view
        // highlights whole rows.
        st.focused = m_view->hasFocus() && m_view->currentIndex() == QModelIndex(m_index);
        return st;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only data cells expose the table cell interface; a header answers as a plain
        // ColumnHeader element.
        return type == QAccessible::TableCellInterface && !m_header
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && !m_header && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The header cell is fetched through the table, so it is the same cached object the table
        // hands out as a child; with the header hidden there is none.
        auto *table = dynamic_cast<ResultListAccessible *>(parent());
        if (!table || !isValid() || m_view->header()->isHidden())
            return {};
        return {table->child(table->childIndex(-1, m_column))};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_header ? -1 : m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<QTreeView> m_view;
    bool m_header;
    int m_column;
    QPersistentModelIndex m_index;
};

// QAccessible calls this with the class names of the object and of its ancestor classes. Only the
// ResultListView name produces this interface, and qobject_cast rejects an object that merely
// carries that name.
QAccessibleInterface *resultListFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String("ResultListView")) {
        if (auto *view = qobject_cast<ResultListView *>(object))
            return new ResultListAccessible(view);
    }
    return nullptr;
}

} // namespace

ResultListAccessible::ResultListAccessible(QTreeView *view)
    : QAccessibleWidget(view, QAccessible::Tree)
{
}

ResultListAccessible::~ResultListAccessible()
{
    // Cells are registered with QAccessible and so outlive this object unless they are deleted
    // here.
    releaseChildren();
}

void ResultListAccessible::install()
{
    // The one-time initialisation of the static installs the factory exactly once, however many
    // views are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(resultListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QTreeView *ResultListAccessible::view() const
{
    return static_cast<QTreeView *>(widget());
}

QHeaderView *ResultListAccessible::shownHeader() const
{
    return view()->header()->isHidden() ? nullptr : view()->header();
}

void *ResultListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int ResultListAccessible::columnCount() const
{
    return view()->model() ? view()->model()->columnCount() : 0;
}

int ResultListAccessible::rowCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

int ResultListAccessible::childIndex(int row, int column) const
{
    // With 3 columns and the header shown, header column 1 is (−1 + 1) × 3 + 1 = 1, and the cell
    // at row 0, column 2 is (0 + 1) × 3 + 2 = 5; with the header hidden the same cell is 2.
    return (row + (shownHeader() ? 1 : 0)) * columnCount() + column;
}

int ResultListAccessible::childCount() const
{
    // For 10 rows, 3 columns and a shown header this is (10 + 1) × 3 = 33.
    return (rowCount() + (shownHeader() ? 1 : 0)) * columnCount();
}

QAccessibleInterface *ResultListAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0)
        return nullptr;
    // An object created earlier for this position is returned as it is, so repeated queries do not
    // create new interfaces.
    const auto known = m_children.constFind(index);
    if (known != m_children.constEnd())
        return QAccessible::accessibleInterface(*known);
    // Inverts childIndex(): index 5 with 3 columns and a shown header gives row 5 / 3 − 1 = 0 and
    // column 5 % 3 = 2. Positions in the first band give row −1, which makes a header cell.
    const int row = index / columns - (shownHeader() ? 1 : 0);
    auto *cell = new ResultListCell(view(), row, index % columns);
    // QAccessible takes ownership on registration; the id is kept so that releaseChildren() can
    // delete the object later.
    m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int ResultListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Only objects created so far are searched, and these include every object this table has
    // handed out.
    for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

QAccessibleInterface *ResultListAccessible::childAt(int x, int y) const
{
    const QPoint global(x, y);
    // The header lies outside the tree's viewport, so a point over it is resolved to a section
    // first and never falls through to the rows.
    if (QHeaderView *header = shownHeader()) {
        const QPoint local = header->viewport()->mapFromGlobal(global);
        if (header->viewport()->rect().contains(local)) {
            const int column = header->logicalIndexAt(local.x());
            return column < 0 ? nullptr : child(childIndex(-1, column));
        }
    }
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
    return index.isValid() ? child(childIndex(index.row(), index.column())) : nullptr;
}

QAccessibleInterface *ResultListAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    // No child is reported as focused while the focus is elsewhere, even if the view has a current
    // index.
    if (!view()->hasFocus() || !current.isValid())
        return nullptr;
    return child(childIndex(current.row(), current.column()));
}

QAccessibleInterface *ResultListAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(childIndex(row, column));
}

int ResultListAccessible::selectedCellCount() const
{
    // This counts indexes, not rows: with whole rows selected, one selected row of 5 columns
    // counts 5.
    return view()->selectionModel() ? int(view()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface *> ResultListAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (!view()->selectionModel())
        return cells;
    const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected)
        cells.append(child(childIndex(index.row(), index.column())));
    return cells;
}

QString ResultListAccessible::columnDescription(int column) const
{
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString()
                           : QString();
}

int ResultListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> ResultListAccessible::selectedRows() const
{
    QList<int> rows;
    if (!view()->selectionModel())
        return rows;
    // selectedRows() lists only rows whose every column is selected.
    const QModelIndexList selected = view()->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    return rows;
}

bool ResultListAccessible::isRowSelected(int row) const
{
    return view()->selectionModel() && view()->model() &&
           view()->selectionModel()->isRowSelected(row, QModelIndex());
}

bool ResultListAccessible::selectRow(int row)
{
    if (!view()->selectionModel() || row < 0 || row >= rowCount())
        return false;
    // The Rows flag widens the column 0 index to the whole row, and ClearAndSelect drops any
    // previous selection, in line with the view's single selection.
    view()->selectionModel()->select(view()->model()->index(row, 0),
                                     QItemSelectionModel::ClearAndSelect |
                                         QItemSelectionModel::Rows);
    return true;
}

bool ResultListAccessible::unselectRow(int row)
{
    if (!view()->selectionModel() || row < 0 || row >= rowCount())
        return false;
    view()->selectionModel()->select(view()->model()->index(row, 0),
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

void ResultListAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // Positions have moved or rows have come or gone: the objects handed out so far no longer
    // match their positions.
    releaseChildren();
}

void ResultListAccessible::releaseChildren()
{
    // The map is emptied before any object is deleted, so while the loop runs it holds no id of a
    // deleted object.
    const QHash<int, QAccessible::Id> children = std::exchange(m_children, {});
    for (QAccessible::Id id : children)
        QAccessible::deleteAccessibleInterface(id);
}

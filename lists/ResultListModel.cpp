/*
 * Keeps the result list as a Qt table model whose rows are stored once, in the order of adding, in
 * m_rows, and are never moved there. m_order maps each list position the view sees to an index in
 * m_rows, so sorting, removing and marking only move or change those ints. Every public method
 * that takes a row takes a list position and goes through rowAt() or m_order. addRow() appends
 * past the sorted prefix [0, m_sorted), and sort() inserts each such row into that prefix by
 * compareKeys on the key cached in its Row.
 */
#include "lists/ResultListModel.h"

#include "lists/ListingText.h"
#include "lists/ResultColumns.h"

#include <algorithm>
#include <cmath>

ResultListModel::ResultListModel(const QStringList &captions, QChar decimalSeparator,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions), m_decimalSeparator(decimalSeparator)
{
}

std::optional<long double> ResultListModel::sortKey(const Listing &listing)
{
    // An infinite or NaN figure counts as no key, so such a row sorts with the rows that have
    // none.
    const std::optional<long double> key = ListingText::figure(listing, ResultColumns::Rendite);
    if (key && std::isfinite(*key))
        return key;
    return std::nullopt;
}

int ResultListModel::compareKeys(const std::optional<long double> &first,
                                 const std::optional<long double> &second)
{
    if (first && second)
        return *first > *second ? -1 : (*first < *second ? 1 : 0);
    if (first)
        return -1;
    if (second)
        return 1;
    return 0;
}

int ResultListModel::ListView1Compare(const Listing &first, const Listing &second)
{
    return compareKeys(sortKey(first), sortKey(second));
}

void ResultListModel::setListingKey(ListingKey key)
{
    m_listingKey = std::move(key);
    // Every stored row gets its key again from the new function, so later replacing compares old
    // and new rows by one rule; no signal is emitted because no cell shows the key.
    for (Row &row : m_rows)
        row.listingKey = m_listingKey ? m_listingKey(row.listing) : QString();
}

void ResultListModel::removeRowsOf(const QString &key)
{
    // Walks m_rows from the back: removing an index shifts only the indices above it, which are
    // already visited, so the ones still to check stay valid.
    for (int index = int(m_rows.size()) - 1; index >= 0; --index) {
        if (m_rows.at(index).listingKey != key)
            continue;
        const auto at = std::find(m_order.begin(), m_order.end(), index);
        const int position = int(at - m_order.begin());
        beginRemoveRows(QModelIndex(), position, position);
        m_order.erase(at);
        m_rows.removeAt(index);
        // m_rows closed the gap, so each index above the removed one drops by one: order [2,0,1]
        // less index 0 becomes [1,0].
        for (int &other : m_order)
            if (other > index)
                --other;
        // Taking a row out of the sorted prefix shortens it and leaves the rest sorted; a row from
        // the unsorted tail leaves m_sorted as it is.
        if (position < m_sorted)
            --m_sorted;
        endRemoveRows();
    }
}

void ResultListModel::addRow(const Listing &listing)
{
    const QString key = m_listingKey ? m_listingKey(listing) : QString();
    // Removal comes before the new row's position is taken, so that position is the size after
    // removal; an empty key never replaces.
    if (m_replacing && !key.isEmpty())
        removeRowsOf(key);
    // m_rows and m_order always have equal size, so the new index in m_rows is also the new list
    // position, at the end past the sorted prefix.
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    Row added;
    added.listingKey = key;
    added.listing = listing;
    added.cells = ListingText::cells(listing, m_decimalSeparator);
    added.key = sortKey(listing);
    // The row keeps the address current at adding, which setExtraColumns() and
    // updateExtraColumns() later pass to the callback.
    added.searchAddress = m_searchAddress;
    if (m_extra)
        added.extra = m_extra(listing, m_searchAddress);
    m_rows.append(std::move(added));
    m_order.push_back(row);
    endInsertRows();
}

void ResultListModel::sort()
{
    // Insertion sort over the tail: each pass places the row at position m_sorted into the sorted
    // prefix and grows the prefix by one.
    while (m_sorted < static_cast<int>(m_order.size())) {
        const int from = m_sorted;
        // After all rows that are not behind it: equal rows keep the order of adding.
        const auto place =
            std::upper_bound(m_order.cbegin(), m_order.cbegin() + from, rowAt(from),
                             [this](const Row &row, int index) {
                                 // True when the new row goes strictly before the row at this
                                 // position. With prefix keys 7.5, 5, 5 a new 6 stops at position
                                 // 1; a new 5 finds its own position and does not move; a row
                                 // without a key goes before none.
                                 return compareKeys(row.key, m_rows.at(index).key) < 0;
                             });
        const int to = static_cast<int>(place - m_order.cbegin());
        if (to != from) {
            // to is below from here; rotate shifts the positions to..from-1 up by one and puts the
            // moved index at to.
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
            std::rotate(m_order.begin() + to, m_order.begin() + from, m_order.begin() + from + 1);
            endMoveRows();
        }
        ++m_sorted;
    }
}

QString ResultListModel::searchAddress(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return rowAt(row).searchAddress;
}

void ResultListModel::setExtraColumns(const QStringList &captions, ExtraColumns compute)
{
    // A reset rather than dataChanged, because the column count changes with the captions.
    beginResetModel();
    m_extraCaptions = captions;
    m_extra = std::move(compute);
    // Each row is worked out with the search address it was added under, not the current one;
    // without a callback the extra cells are emptied.
    for (Row &row : m_rows)
        row.extra = m_extra ? m_extra(row.listing, row.searchAddress) : ExtraRow();
    endResetModel();
}

void ResultListModel::updateExtraColumns()
{
    // With no rows, the index(-1, 0) below would be invalid.
    if (!m_extra || m_rows.isEmpty())
        return;
    for (Row &row : m_rows)
        row.extra = m_extra(row.listing, row.searchAddress);
    // The targets' mark shows on every cell.
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ToolTipRole, TargetsMetRole});
}

int ResultListModel::count() const
{
    return static_cast<int>(m_rows.size());
}

void ResultListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    // The sorted prefix must not reach past the emptied order.
    m_sorted = 0;
    endResetModel();
}

QStringList ResultListModel::captions() const
{
    return m_captions;
}

QStringList ResultListModel::cells(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QStringList();
    return rowAt(row).cells;
}

const Listing &ResultListModel::listing(int row) const
{
    // No bounds check: row must be a position of the list.
    return rowAt(row).listing;
}

std::optional<long double> ResultListModel::figure(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    const Row &r = rowAt(row);
    // Columns from the size of m_captions on are extra: with 20 own captions, column 22 is extra
    // cell 2.
    const int extra = column - int(m_captions.size());
    if (extra >= 0) {
        if (extra >= r.extra.cells.size() || !r.extra.cells.at(extra).value)
            return std::nullopt;
        return static_cast<long double>(*r.extra.cells.at(extra).value);
    }
    // After an edit the caption shows free text, so the listing's price is no longer reported as a
    // figure.
    if (column == ResultColumns::Preis && r.captionEdited)
        return std::nullopt;
    return ListingText::figure(r.listing, column);
}

bool ResultListModel::isNumberColumn(int column) const
{
    return column >= 0 && column < m_captions.size() && !ResultColumns::isFreeText(column);
}

QChar ResultListModel::decimalSeparator() const
{
    return m_decimalSeparator;
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size() + m_extraCaptions.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = rowAt(index.row());
    const int extra = index.column() - int(m_captions.size());
    if (extra >= 0) {
        // value() yields an empty ExtraCell past the callback's cells, so a short row shows
        // blanks; an extra cell with no tooltip falls through to the row's tooltip.
        const ExtraCell cell = row.extra.cells.value(extra);
        if (role == Qt::DisplayRole)
            return cell.text;
        if (role == Qt::ToolTipRole && !cell.toolTip.isEmpty())
            return cell.toolTip;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.cells.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == MarkRole)
        return int(row.mark);
    if (role == TargetsMetRole)
        return row.extra.targetsMet;
    if (role == Qt::ToolTipRole) {
        const QString text = rowToolTip(row);
        if (!text.isEmpty())
            return text;
    }
    return QVariant();
}

QString ResultListModel::targetsMetText()
{
    return QStringLiteral("Ziele erfüllt");
}

QString ResultListModel::rowToolTip(const Row &row)
{
    if (!row.extra.targetsMet)
        return row.markText;
    return row.markText.isEmpty() ? targetsMetText()
                                  : row.markText + QLatin1Char('\n') + targetsMetText();
}

void ResultListModel::setMark(int row, RowMark mark, const QString &toolTip)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The mark is stored on the Row in m_rows, which sort() never moves, so it follows the row to
    // its new position.
    Row &target = m_rows[m_order[size_t(row)]];
    target.mark = mark;
    target.markText = toolTip;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {MarkRole, Qt::ToolTipRole});
}

RowMark ResultListModel::mark(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return RowMark::None;
    return rowAt(row).mark;
}

bool ResultListModel::targetsMet(int row) const
{
    return row >= 0 && row < m_rows.size() && rowAt(row).extra.targetsMet;
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section < m_captions.size() ? m_captions.at(section)
                                           : m_extraCaptions.at(section - m_captions.size());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        result |= Qt::ItemIsEditable;
    return result;
}

bool ResultListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != 0 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // The edit goes into the stored cells, so captions and exports show it; the row is not
    // re-sorted.
    Row &row = m_rows[m_order[size_t(index.row())]];
    row.cells[0] = value.toString();
    row.captionEdited = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

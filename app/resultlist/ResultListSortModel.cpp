#include "app/resultlist/ResultListSortModel.h"

#include "lists/ResultListModel.h"

#include <cmath>

ResultListSortModel::ResultListSortModel(ResultListModel *list, QObject *parent)
    : QSortFilterProxyModel(parent), m_list(list),
      m_collator(QLocale(QLocale::German, QLocale::Germany))
{
    // Connected before the proxy's own handlers, so that the keys are gone when it sorts the
    // changed list again.
    connect(list, &QAbstractItemModel::rowsInserted, this, &ResultListSortModel::forgetKeys);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &ResultListSortModel::forgetKeys);
    connect(list, &QAbstractItemModel::rowsMoved, this, &ResultListSortModel::forgetKeys);
    connect(list, &QAbstractItemModel::modelReset, this, &ResultListSortModel::forgetKeys);
    connect(list, &QAbstractItemModel::layoutChanged, this, &ResultListSortModel::forgetKeys);
    connect(list, &QAbstractItemModel::dataChanged, this, &ResultListSortModel::forgetKeys);
    setSourceModel(list);
}

void ResultListSortModel::forgetKeys()
{
    m_keys.clear();
}

const ResultListSortModel::Key &ResultListSortModel::keyOf(int row, int column) const
{
    if (column != m_keyColumn) {
        m_keys.clear();
        m_keyColumn = column;
    }
    if (m_keys.empty())
        m_keys.resize(size_t(m_list->count()));
    std::optional<Key> &key = m_keys[size_t(row)];
    if (key)
        return *key;
    key.emplace();
    if (const std::optional<long double> figure = m_list->figure(row, column)) {
        if (std::isfinite(*figure)) {
            key->kind = Key::Kind::Number;
            key->number = *figure;
        }
    } else if (!m_list->isNumberColumn(column)) {
        const QString text = m_list->index(row, column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            key->kind = Key::Kind::Text;
            key->text = m_collator.sortKey(text);
        }
    }
    return *key;
}

bool ResultListSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The view puts a row before another in descending order when this answers true for
    // (other, row). Empty cells answer so that they come last either way, and equal rows
    // by list position so that they keep the list's order either way.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    const Key &first = keyOf(left.row(), left.column());
    const Key &second = keyOf(right.row(), right.column());
    if (first.kind != second.kind) {
        const bool firstBefore = first.kind < second.kind;
        return ascending ? firstBefore : !firstBefore;
    }
    int order = 0;
    if (first.kind == Key::Kind::Number)
        order = first.number < second.number ? -1 : (second.number < first.number ? 1 : 0);
    else if (first.kind == Key::Kind::Text)
        order = first.text->compare(*second.text);
    if (order != 0)
        return order < 0;
    return ascending ? left.row() < right.row() : left.row() > right.row();
}

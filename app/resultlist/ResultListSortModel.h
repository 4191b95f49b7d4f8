#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

class ResultListModel;

// The order in which a result list's view shows the rows: the list's own (by yield), or by
// one column as the user chose it. A number column sorts by the list's figures
// (ResultListModel::figure), a text column by German collation of the texts; an empty cell and
// a figure that is not finite come last in either direction, and equal rows keep the list's
// order. Only the view is sorted: the list, and with it every export, keeps its own order.
class ResultListSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultListSortModel(ResultListModel *list, QObject *parent = nullptr);

    ResultListModel *list() const { return m_list; }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    struct Key
    {
        enum class Kind
        {
            Number,
            Text,
            Empty // always last
        };
        Kind kind = Kind::Empty;
        long double number = 0;
        std::optional<QCollatorSortKey> text;
    };

    // The key of a list position in the sort column, worked out once per change of the list.
    const Key &keyOf(int row, int column) const;
    void forgetKeys();

    ResultListModel *m_list;
    QCollator m_collator;
    mutable std::vector<std::optional<Key>> m_keys; // by list position
    mutable int m_keyColumn = -1;
};

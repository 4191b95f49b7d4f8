#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws the history's marks in a result list without a column of their own: a new listing in
// bold with a star in the first column, a cheaper one with a green down arrow, a dearer one
// with a red up arrow. The tooltip comes from the model.
class ResultMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ResultMarkDelegate(QObject *parent = nullptr);

    // The icon of a mark (RowMark as int); null for no mark.
    static QIcon icon(int mark);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

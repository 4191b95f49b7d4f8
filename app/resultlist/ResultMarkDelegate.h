#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

class QStyleOptionViewItem;

// Draws the marks of a result list's rows without a column of their own: the history's (a new
// listing in bold with a star in the first column, a cheaper one with a green down arrow, a
// dearer one with a red up arrow) and, after it, a green tick for a row that meets all the
// user's targets. The tooltip comes from the model.
class ResultMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ResultMarkDelegate(QObject *parent = nullptr);

    // The icon of a mark (RowMark as int); null for no mark.
    static QIcon icon(int mark);
    // The icon of a row that meets all the targets ("Ziele erfüllt").
    static QIcon targetsMetIcon();
    // Shows icon (16 × 16 pixels) after the icons the cell shows already.
    static void appendIcon(QStyleOptionViewItem *option, const QIcon &icon);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

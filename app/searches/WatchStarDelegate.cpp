#include "app/searches/WatchStarDelegate.h"

#include "lists/RowMark.h"

#include <QAbstractProxyModel>
#include <QPainter>

WatchStarDelegate::WatchStarDelegate(std::function<bool(int row)> watched, QObject *parent)
    : ResultMarkDelegate(parent), m_watched(std::move(watched))
{
}

QIcon WatchStarDelegate::starIcon()
{
    // The history's star of a new listing, in blue.
    static const QIcon icon = [] {
        QPixmap pixmap = ResultMarkDelegate::icon(int(RowMark::New)).pixmap(16, 16);
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), QColor(40, 100, 220));
        painter.end();
        return QIcon(pixmap);
    }();
    return icon;
}

void WatchStarDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    ResultMarkDelegate::initStyleOption(option, index);
    if (index.column() != 0 || !m_watched)
        return;
    // The list position of the row, however the view sorts the list.
    const auto *sorted = qobject_cast<const QAbstractProxyModel *>(index.model());
    const int row = sorted ? sorted->mapToSource(index).row() : index.row();
    // The history's marks first, the star after them.
    if (m_watched(row))
        appendIcon(option, starIcon());
}

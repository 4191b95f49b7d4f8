#include "app/searches/WatchStarDelegate.h"

#include "lists/RowMark.h"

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
    if (index.column() != 0 || !m_watched || !m_watched(index.row()))
        return;
    const QIcon star = starIcon();
    if (option->icon.isNull()) {
        option->icon = star;
    } else {
        // The history's mark first, the star after it.
        QPixmap both(32, 16);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, option->icon.pixmap(16, 16));
        painter.drawPixmap(16, 0, star.pixmap(16, 16));
        painter.end();
        option->icon = QIcon(both);
    }
    option->decorationSize = QSize(option->icon.availableSizes().value(0, QSize(16, 16)));
    option->features |= QStyleOptionViewItem::HasDecoration;
}

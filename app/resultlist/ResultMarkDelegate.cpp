/*
 * Paints result rows with their marks: a new row is drawn in bold, and the first cell shows a
 * star, a down arrow or an up arrow for its mark, plus a tick beside it when TargetsMetRole is
 * true. The icons are drawn once with QPainter into 16×16 pixmaps and cached in function statics.
 * appendIcon() places each extra icon to the right of any icon the cell already has. sizeHint()
 * sizes every cell for the tallest case, so all rows stay one height.
 */
#include "app/resultlist/ResultMarkDelegate.h"

#include "lists/ResultListModel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon starIcon()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    // Ten points alternate between outer radius 7.5 and inner radius 3.2, stepping 36° from
    // straight up, which outlines a five-pointed star centred slightly below the middle.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.5 : 3.2;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(8 + radius * std::cos(angle), 8.3 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(170, 110, 0), 1.0));
    painter.setBrush(QColor(255, 190, 20));
    painter.drawPath(star);
    return QIcon(pixmap);
}

QIcon arrowIcon(bool down)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = down ? QColor(0, 140, 40) : QColor(200, 30, 30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPolygonF arrow;
    // The same arrow shape mirrored top to bottom: the shaft spans x 5.5 to 10.5 and the head
    // widens to 1.5–14.5 at y 8, with the tip at the bottom for down.
    if (down)
        arrow << QPointF(5.5, 1) << QPointF(10.5, 1) << QPointF(10.5, 8) << QPointF(14.5, 8)
              << QPointF(8, 15) << QPointF(1.5, 8) << QPointF(5.5, 8);
    else
        arrow << QPointF(5.5, 15) << QPointF(10.5, 15) << QPointF(10.5, 8) << QPointF(14.5, 8)
              << QPointF(8, 1) << QPointF(1.5, 8) << QPointF(5.5, 8);
    painter.drawPolygon(arrow);
    return QIcon(pixmap);
}

QIcon tickIcon()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 140, 40));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(4.0, 8.5);
    tick.lineTo(7.0, 11.5);
    tick.lineTo(12.0, 4.5);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return QIcon(pixmap);
}

} // namespace

QIcon ResultMarkDelegate::targetsMetIcon()
{
    static const QIcon tick = tickIcon();
    return tick;
}

void ResultMarkDelegate::appendIcon(QStyleOptionViewItem *option, const QIcon &icon)
{
    if (option->icon.isNull()) {
        option->icon = icon;
        option->decorationSize = QSize(16, 16);
    } else {
        // Combines both icons into one pixmap: with a 16×16 mark already present and a tick added,
        // the result is 32×16, and decorationSize grows to match.
        const QSize shown = option->decorationSize;
        QPixmap both(shown.width() + 16, 16);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, option->icon.pixmap(shown));
        painter.drawPixmap(shown.width(), 0, icon.pixmap(16, 16));
        painter.end();
        option->icon = QIcon(both);
        option->decorationSize = both.size();
    }
    option->features |= QStyleOptionViewItem::HasDecoration;
}

ResultMarkDelegate::ResultMarkDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QIcon ResultMarkDelegate::icon(int mark)
{
    static const QIcon star = starIcon();
    static const QIcon down = arrowIcon(true);
    static const QIcon up = arrowIcon(false);
    // A mark value outside the named ones yields a null icon, as None does; the three icons are
    // built on the first call only.
    switch (static_cast<RowMark>(mark)) {
    case RowMark::New:
        return star;
    case RowMark::Cheaper:
        return down;
    case RowMark::Dearer:
        return up;
    case RowMark::None:
        break;
    }
    return QIcon();
}

void ResultMarkDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int mark = index.data(ResultListModel::MarkRole).toInt();
    // Bold applies to every column of a new row, but icons only to the first column, with the mark
    // before the tick.
    if (mark == int(RowMark::New))
        option->font.setBold(true);
    if (index.column() != 0)
        return;
    if (mark != int(RowMark::None))
        appendIcon(option, icon(mark));
    if (index.data(ResultListModel::TargetsMetRole).toBool())
        appendIcon(option, targetsMetIcon());
}

QSize ResultMarkDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // Every cell is as high as a first cell with its mark, in bold: the list keeps one row
    // height (it measures the columns in view), so rows keep their height whichever columns
    // are scrolled into view when the list's figures change.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Measured as if the cell had the new-row star and the bold font, whatever its own mark.
    QStyleOptionViewItem marked = option;
    initStyleOption(&marked, index);
    marked.font.setBold(true);
    marked.icon = icon(int(RowMark::New));
    marked.decorationSize = QSize(16, 16);
    marked.features |= QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    size.setHeight(
        qMax(size.height(),
             style->sizeFromContents(QStyle::CT_ItemViewItem, &marked, QSize(), widget).height()));
    return size;
}

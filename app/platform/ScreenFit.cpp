#include "app/platform/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void ScreenFit::fit(QWidget &window)
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // A window that nobody placed opens on its owner's screen; one that was placed (a
    // restored placement, a dialog centred over its owner) on the screen under its middle.
    QScreen *screen = nullptr;
    if (!window.testAttribute(Qt::WA_Moved) && window.parentWidget())
        screen = window.parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is known once the window system has framed the window; before, it counts 0.
    const QMargins frame =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    // pos() is where the frame starts.
    const QRect outer(window.pos(), size.grownBy(frame));
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) {
        // An unplaced window stays unplaced: the window system may still choose its place.
        const bool placed = window.testAttribute(Qt::WA_Moved);
        window.move(x, y);
        window.setAttribute(Qt::WA_Moved, placed);
    }
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            fit(*widget);
    }
    return QObject::eventFilter(watched, event);
}

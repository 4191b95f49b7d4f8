/*
 * Implements WindowPlacement over one QWidget: it reads the show state and normal rectangle into a
 * PlacementData, reports screen metrics, and applies a stored rectangle and show state back. The
 * rectangle is kept as left, top, right and bottom edges, converted from and to Qt's position and
 * size.
 */
#include "app/window/WidgetPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

PlacementData WidgetPlacement::placement() const
{
    const QWidget &w = m_window;
    PlacementData data;
    // A hidden application counts as minimized.
    if (w.isMinimized() || QGuiApplication::applicationState() == Qt::ApplicationHidden)
        data.showCmd = static_cast<int>(ShowState::Minimized);
    else if (w.isMaximized())
        data.showCmd = static_cast<int>(ShowState::Maximized);
    else
        data.showCmd = static_cast<int>(ShowState::Normal);
    // A window that never was minimized or maximized has no positions for those states.
    data.minPosition = QPoint(-1, -1);
    data.maxPosition = QPoint(-1, -1);
    // While the window is maximized, minimized or full screen, the normal geometry is what a
    // restore should bring back; without a valid one, the current geometry is taken.
    const QRect normal =
        (w.isMaximized() || w.isMinimized() || w.isFullScreen()) && w.normalGeometry().isValid()
            ? w.normalGeometry()
            : w.geometry();
    // Right and bottom lie one past the last pixel: left 100 and width 800 give right 900, which
    // applyPlacement turns back into 800.
    data.normalRect = {normal.left(), normal.top(), normal.left() + normal.width(),
                       normal.top() + normal.height()};
    return data;
}

int WidgetPlacement::pixelsPerInch() const
{
    const QScreen *s = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    // 96 is returned when no screen exists at all.
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

QSize WidgetPlacement::primaryScreenSize() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
}

void WidgetPlacement::applyPlacement(const PlacementData &placement)
{
    const PlacementRect &r = placement.normalRect;
    m_window.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void WidgetPlacement::applyShowState(ShowState state)
{
    // Only the minimized and maximized bits are cleared, so full screen and active survive; Normal
    // leaves both of them cleared.
    Qt::WindowStates states = m_window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == ShowState::Maximized)
        states |= Qt::WindowMaximized;
    else if (state == ShowState::Minimized)
        states |= Qt::WindowMinimized;
    m_window.setWindowState(states);
}

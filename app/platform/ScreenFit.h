#pragma once

#include <QObject>

class QWidget;

// Keeps every window of the program on the screen it opens on. Installed on the application,
// it sees each window just before it is shown and shrinks it, frame included, to the screen's
// available area (the screen less task bars and docks), then moves it fully onto that area.
// A maximized, full-screen or minimized window is left to the window system. A window never
// becomes smaller than its layout allows: each window's content takes its own measures
// (scroll bars, cut texts) so that it can be this small.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static void fit(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

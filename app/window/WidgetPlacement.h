#pragma once

#include "settings/WindowPlacement.h"

class QWidget;

// The placement of a top-level widget as the form storage keeps it: the normal rectangle as
// the client rectangle without the frame, so that a restore puts the window exactly where it
// was whatever frame the window manager adds.
class WidgetPlacement : public WindowPlacement
{
public:
    explicit WidgetPlacement(QWidget &window) : m_window(window) {}

    PlacementData placement() const override;
    int pixelsPerInch() const override;
    QSize primaryScreenSize() const override;
    void applyPlacement(const PlacementData &placement) override;
    void applyShowState(ShowState state) override;

private:
    QWidget &m_window;
};

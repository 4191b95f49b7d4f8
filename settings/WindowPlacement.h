#pragma once

#include <QPoint>
#include <QSize>

// A window's normal (restored) rectangle in screen pixels; right and bottom are the edges
// past the last pixel (left + width, top + height).
struct PlacementRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PlacementRect &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const PlacementRect &o) const { return !(*this == o); }
};

// Show states as the settings store writes them ("ShowCmd").
enum class ShowState : int
{
    Normal = 1,
    Minimized = 2,
    Maximized = 3,
};

// What the settings store saves and restores of a window's placement.
struct PlacementData
{
    int flags = 0;
    // 1 normal, 2 minimized (also when the application as a whole is minimized), 3 maximized.
    int showCmd = 1;
    QPoint minPosition;
    QPoint maxPosition;
    PlacementRect normalRect;
};

// The window whose placement the form storage keeps; the main window implements it over its
// widget, tests with a plain struct.
class WindowPlacement
{
public:
    virtual ~WindowPlacement() = default;

    // The current placement; showCmd as described at PlacementData.
    virtual PlacementData placement() const = 0;
    // The pixels per inch of the screen the window is on.
    virtual int pixelsPerInch() const = 0;
    // Width and height of the primary screen in pixels.
    virtual QSize primaryScreenSize() const = 0;

    // Moves the window to a stored placement: flags, minimized and maximized positions and the
    // normal rectangle. showCmd is not to be applied here; applyShowState() follows.
    virtual void applyPlacement(const PlacementData &placement) = 0;
    // Normal, maximized, or minimized (for the main window: the whole application).
    virtual void applyShowState(ShowState state) = 0;
};

#pragma once

#include <QFont>

// The windows' font: Tahoma where installed; elsewhere a sans-serif face of about Tahoma's
// width (Liberation Sans, Arial, Nimbus Sans), so that texts fit the fixed places of the
// panels and dialogs; else the desktop's own sans-serif face.
class DesktopFont
{
public:
    static QFont withPointSize(int points);
    static QFont withPixelSize(int pixels);

private:
    static QFont face();
};

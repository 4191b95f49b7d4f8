#include "browser/webengine/PageAccessibilityPause.h"

#include <QAccessible>

namespace {

int pauses = 0; // pauses alive; the UI thread only

} // namespace

// QAccessible::setActive tells the activation observers (Qt WebEngine's among them) without
// changing whether the platform's bridge is active: the widgets keep telling assistive
// technology of their changes, and isActive() keeps answering for the platform.
PageAccessibilityPause::PageAccessibilityPause()
{
    if (pauses++ == 0)
        QAccessible::setActive(false);
}

PageAccessibilityPause::~PageAccessibilityPause()
{
    if (--pauses == 0)
        QAccessible::setActive(QAccessible::isActive());
}

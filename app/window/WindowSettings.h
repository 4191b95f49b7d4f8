#pragma once

#include "app/window/SettingsControls.h"
#include "app/window/WidgetPlacement.h"
#include "settings/FormStorage.h"

#include <QChar>
#include <QString>

class QWidget;
class Registry;

// The main window's saved settings: the seven values of the settings panel and the window's
// placement, kept by the form storage in the current user's registry. They start at their
// design values, are restored once before the window is first shown and saved when its close
// is granted. A store that cannot be read is told once, as soon as the window is on screen; the
// design values stay in force then, and a store that still cannot be written at the close is
// not reported a second time.
class WindowSettings
{
public:
    // window: placed, and the parent of the boxes. panel: the controls shown and read.
    WindowSettings(QWidget &window, const SettingsControls &panel, Registry &registry,
                   const QString &programName, QChar decimalSeparator);

    // Where the calculation keeps its assumptions and hidden columns too.
    FormStorage &storage() { return m_storage; }

    void restore();
    // destroying: the window is being destroyed (FormStorage::save).
    void save(bool destroying);

private:
    QWidget &m_window;
    const SettingsControls &m_panel;
    QChar m_decimalSeparator;
    WidgetPlacement m_placement;
    FormStorage m_storage;
    bool m_problemReported = false;
};

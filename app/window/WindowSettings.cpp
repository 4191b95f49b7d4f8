/*
 * Links the settings panel and the window's placement to the form storage. The constructor shows
 * the design values, restore() loads the stored ones through the panel, and save() writes them
 * back. A failed read sets a flag that stops save() from reporting a second error.
 */
#include "app/window/WindowSettings.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

WindowSettings::WindowSettings(QWidget &window, const SettingsControls &panel, Registry &registry,
                               const QString &programName, QChar decimalSeparator)
    : m_window(window), m_panel(panel), m_decimalSeparator(decimalSeparator), m_placement(window),
      m_storage(registry, programName, decimalSeparator)
{
    // A default StoredSettings carries the design values.
    m_panel.show(StoredSettings());
}

void WindowSettings::restore()
{
    // restore fills these settings in place, starting from what the panel holds now.
    StoredSettings settings = m_panel.values(m_decimalSeparator);
    if (!m_storage.restore(m_placement, settings)) {
        m_problemReported = true;
        // The zero timer defers the box until the event loop runs, after the window is shown; the
        // problem text is captured now.
        QTimer::singleShot(0, &m_window, [this, text = m_storage.readProblem()] {
            QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                            QMessageBox::Ok, &m_window);
            box.setObjectName(QStringLiteral("SettingsProblemBox"));
            box.exec();
        });
    }
    m_panel.show(settings);
}

void WindowSettings::save(bool destroying)
{
    if (!m_storage.save(m_placement, m_panel.values(m_decimalSeparator), destroying) &&
        !m_problemReported) {
        // While the window is being destroyed it cannot parent the box.
        QMessageBox::critical(destroying ? nullptr : &m_window, QStringLiteral("Fehler"),
                              m_storage.errorString());
    }
}

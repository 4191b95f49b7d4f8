#pragma once

#include <QObject>
#include <QString>

#include <memory>

// A notice on the desktop outside the window: on Linux through the desktop's notification
// service (org.freedesktop.Notifications on the session bus), on Windows as the message of an
// icon in the notification area. Title and text are plain text; whatever they hold is shown
// as written. Where the desktop has no such service the notice is dropped.
class DesktopNotice : public QObject
{
    Q_OBJECT

public:
    // The platform's notice.
    static std::unique_ptr<DesktopNotice> create();

    // Shows a notice; it does not wait for the desktop.
    virtual void show(const QString &title, const QString &text) = 0;

signals:
    // The user clicked a notice this object showed, or its button "Anzeigen".
    void clicked();
};

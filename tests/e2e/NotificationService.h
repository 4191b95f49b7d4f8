#pragma once

// A desktop notification service for the tests: registered as org.freedesktop.Notifications
// on a connection of its own to the session bus (a private one, from dbus-run-session), it
// records each notice it is asked to show and can report a click on one or on its button.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };

    NotificationService()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("test-notification-service")))
    {
    }
    ~NotificationService() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("test-notification-service"));
    }

    // False without a session bus, or when another service has the name.
    bool registerOnBus()
    {
        return m_bus.isConnected() &&
               m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllSignals) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // The user clicks the notice ("default") or one of its buttons (its action key).
    void click(uint id, const QString &action) { emit ActionInvoked(id, action); }

    QList<Notice> notices;

public slots:
    QStringList GetCapabilities()
    {
        return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};
    }
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        const uint id = uint(notices.size()) + 1;
        notices.append({id, summary, body, actions});
        return id;
    }
    void CloseNotification(uint) {}

signals:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
};

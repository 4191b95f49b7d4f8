#include "app/platform/DesktopNotice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notice itself invokes.
const QString DefaultAction = QStringLiteral("default");
// The notice's button "Anzeigen", for the services that ignore a click on the notice itself.
const QString ShowAction = QStringLiteral("show");

// The desktop's notification service over D-Bus. Every call is asynchronous: the window never
// waits for the desktop.
class FreedesktopNotice : public DesktopNotice
{
    Q_OBJECT

public:
    FreedesktopNotice() : m_bus(QDBusConnection::sessionBus())
    {
        if (m_bus.isConnected())
            m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                          SLOT(actionInvoked(uint, QString)));
    }

    void show(const QString &title, const QString &text) override
    {
        if (!m_bus.isConnected())
            return;
        // A service that draws markup in the body gets the text escaped, so that it shows as
        // written; one that does not gets it as it is.
        auto *asked = new QDBusPendingCallWatcher(
            m_bus.asyncCall(QDBusMessage::createMethodCall(Service, Path, Interface,
                                                           QStringLiteral("GetCapabilities"))),
            this);
        connect(asked, &QDBusPendingCallWatcher::finished, this,
                [this, title, text](QDBusPendingCallWatcher *call) {
                    call->deleteLater();
                    const QDBusPendingReply<QStringList> capabilities = *call;
                    if (capabilities.isError())
                        return;
                    const bool markup =
                        capabilities.value().contains(QStringLiteral("body-markup"));
                    notify(title, markup ? text.toHtmlEscaped() : text);
                });
    }

private slots:
    void actionInvoked(uint id, const QString &action)
    {
        if ((action == DefaultAction || action == ShowAction) && m_shown.contains(id))
            emit clicked();
    }

private:
    void notify(const QString &title, const QString &body)
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
        const QString program = QStringLiteral("tessaly");
        call << QCoreApplication::applicationName() << uint(0) << program << title << body
             << QStringList{DefaultAction, QStringLiteral("Anzeigen"), ShowAction,
                            QStringLiteral("Anzeigen")}
             << QVariantMap{{QStringLiteral("desktop-entry"), program}} << int(-1);
        auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(sent, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *reply) {
                    reply->deleteLater();
                    const QDBusPendingReply<uint> id = *reply;
                    if (!id.isError())
                        m_shown.insert(id.value());
                });
    }

    QDBusConnection m_bus;
    QSet<uint> m_shown;
};

} // namespace

std::unique_ptr<DesktopNotice> DesktopNotice::create()
{
    return std::make_unique<FreedesktopNotice>();
}

#include "DesktopNotice.moc"

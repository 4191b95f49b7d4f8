#include "app/platform/DesktopNotice.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace {

// The message of an icon in the notification area; Windows shows it as a toast. Its texts
// are plain text.
class TrayNotice : public DesktopNotice
{
public:
    TrayNotice() : m_tray(QApplication::windowIcon())
    {
        connect(&m_tray, &QSystemTrayIcon::messageClicked, this, &DesktopNotice::clicked);
    }

    void show(const QString &title, const QString &text) override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_tray.show();
        m_tray.showMessage(title, text, QSystemTrayIcon::Information, 15000);
    }

private:
    QSystemTrayIcon m_tray;
};

} // namespace

std::unique_ptr<DesktopNotice> DesktopNotice::create()
{
    return std::make_unique<TrayNotice>();
}

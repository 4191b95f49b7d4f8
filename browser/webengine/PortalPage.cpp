#include "browser/webengine/PortalPage.h"

namespace {

// The page a new-window request is given: it loads nothing itself, but hands the first
// address it is asked to show to the portal page, and goes. Only a web address (http,
// https) is shown: a page must not open a local file, a data or a script address in the tab.
class NewWindowRequest : public QWebEnginePage
{
public:
    explicit NewWindowRequest(PortalPage *target) : QWebEnginePage(target->profile(), target)
    {
        m_target = target;
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && m_target) {
            const QString scheme = url.scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                m_target->load(url);
            m_target = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    PortalPage *m_target;
};

} // namespace

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    m_clock.start();
    // The page that asked for too many dialogs is left once another address is shown: the
    // start of a load is too early (the old document still runs then), its end too late (a
    // page's own scripts run before it).
    connect(this, &QWebEnginePage::urlChanged, this, [this] {
        m_dialogsBlocked = false;
        m_recentDialogs.clear();
    });
}

bool PortalPage::admitDialog()
{
    if (m_dialogsBlocked)
        return false;
    const qint64 now = m_clock.elapsed();
    while (!m_recentDialogs.isEmpty() && now - m_recentDialogs.first() > StormWindowMs)
        m_recentDialogs.removeFirst();
    if (m_recentDialogs.size() >= StormCount) {
        m_dialogsBlocked = true;
        return false;
    }
    m_recentDialogs.append(now);
    return true;
}

void PortalPage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    if (!m_dialogsSuppressed && admitDialog())
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool PortalPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    if (m_dialogsSuppressed)
        return true;
    if (!admitDialog())
        return false;
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool PortalPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                                  const QString &defaultValue, QString *result)
{
    if (m_dialogsSuppressed || !admitDialog())
        return false;
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

QWebEnginePage *PortalPage::createWindow(WebWindowType)
{
    return new NewWindowRequest(this);
}

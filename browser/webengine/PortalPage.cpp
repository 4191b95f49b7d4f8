#include "browser/webengine/PortalPage.h"

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

void PortalPage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    if (!m_dialogsSuppressed)
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool PortalPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    if (m_dialogsSuppressed)
        return true;
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool PortalPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                                  const QString &defaultValue, QString *result)
{
    if (m_dialogsSuppressed)
        return false;
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

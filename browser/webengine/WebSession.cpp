/*
 * Owns one profile built from the storage name and every page made on it, and keeps the pages so
 * that dialog suppression reaches all of them.
 */
#include "browser/webengine/WebSession.h"

#include "browser/webengine/PortalPage.h"

#include <QWebEngineProfile>

WebSession::WebSession(const QString &storageName, QObject *parent)
    : QObject(parent), m_profile(std::make_unique<QWebEngineProfile>(storageName))
{
}

WebSession::~WebSession() = default;

PortalPage *WebSession::newPage()
{
    m_pages.push_back(std::make_unique<PortalPage>(m_profile.get()));
    return m_pages.back().get();
}

void WebSession::setDialogsSuppressed(bool suppressed)
{
    for (const auto &page : m_pages)
        page->setDialogsSuppressed(suppressed);
}

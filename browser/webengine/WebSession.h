#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class PortalPage;
class QWebEngineProfile;

// The program's one web profile (cookies, cache and storage of every portal tab) and the
// pages that use it. The pages go before the profile, as Qt WebEngine requires; a view that
// shows a page must go before the session.
class WebSession : public QObject
{
    Q_OBJECT

public:
    // storageName: the profile's name, which names its folders on disk.
    explicit WebSession(const QString &storageName, QObject *parent = nullptr);
    ~WebSession() override;

    // A new page of this session, owned by it.
    PortalPage *newPage();

    // While a search reads the pages, their own dialogs are answered at once.
    void setDialogsSuppressed(bool suppressed);

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    // Declared after the profile: destroyed before it.
    std::vector<std::unique_ptr<PortalPage>> m_pages;
};

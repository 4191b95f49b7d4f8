#pragma once

#include <QWebEnginePage>

// The page of a portal tab. While a search reads it, the page's own dialogs (alert, confirm,
// prompt) are answered at once instead of shown: a dialog's modal loop would hold every page
// call and every wait of the search until someone closed it, and a page could open one after
// the other. Between searches the user sees them as in any browser.
class PortalPage : public QWebEnginePage
{
public:
    explicit PortalPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setDialogsSuppressed(bool suppressed) { m_dialogsSuppressed = suppressed; }

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    // Answered "OK" while suppressed, so that a page's question before it is left never
    // keeps the search from the next page.
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    bool m_dialogsSuppressed = false;
};

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QWebEnginePage>

// The page of a portal tab. While a search reads it, the page's own dialogs (alert, confirm,
// prompt) are answered at once instead of shown: a dialog's modal loop would hold every page
// call and every wait of the search until someone closed it, and a page could open one after
// the other. Between searches the user sees them as in any browser, with a browser's guard
// against a page that opens one after the other: after StormCount dialogs within
// StormWindowMs the page opens no further ones until it is left (alerts are dropped,
// questions answered "Abbrechen"), so the window stays usable and can be closed.
// A link or script that asks for a new window (target=_blank, window.open) opens its address
// in this page when it is a web address (http, https): the tab has one view, and the history
// keeps the page before. Any other address (javascript:, file:, data:) is refused.
class PortalPage : public QWebEnginePage
{
public:
    static constexpr int StormCount = 3;
    static constexpr qint64 StormWindowMs = 5000;

    explicit PortalPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setDialogsSuppressed(bool suppressed) { m_dialogsSuppressed = suppressed; }
    // True once the page has asked for too many dialogs; cleared when the page is left.
    bool dialogsBlocked() const { return m_dialogsBlocked; }

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    // Answered "OK" while suppressed, so that a page's question before it is left never
    // keeps the search from the next page.
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    // Whether a dialog the page asks for now is shown; counts it when it is.
    bool admitDialog();

    bool m_dialogsSuppressed = false;
    bool m_dialogsBlocked = false;
    QElapsedTimer m_clock;
    QList<qint64> m_recentDialogs; // when the last dialogs were shown, ms of m_clock
};

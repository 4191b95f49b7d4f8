/*
 * Opens a text in the desktop's browser only after checking that it is an absolute http or https
 * address with a host.
 */
#include "app/platform/WebLink.h"

#include <QDesktopServices>
#include <QUrl>

bool WebLink::isWebAddress(const QString &text)
{
    // Strict parsing rejects invalid characters instead of correcting them, so such a text is
    // never opened.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool WebLink::open(const QString &text)
{
    if (!isWebAddress(text))
        return false;
    QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
    return true;
}

#include "harvest/is24/ExposeLinkList.h"

#include <QUrl>

#include <algorithm>

bool ExposeLinkList::isExposeAddress(const QString &href)
{
    if (!href.contains(QLatin1String("/expose/")) || href.contains(QLatin1Char('#')))
        return false;
    // Only web addresses are opened: a page's javascript: link would run in the page shown,
    // a file: link would show a local file. The page model gives addresses absolute, with
    // the scheme in lower case.
    return href.startsWith(QLatin1String("http://")) || href.startsWith(QLatin1String("https://"));
}

QString ExposeLinkList::identity(const QString &href)
{
    static const QLatin1String prefix("/expose/");
    const QString path = QUrl(href).path();
    if (path.startsWith(prefix)) {
        QStringView number = QStringView(path).mid(prefix.size());
        if (number.endsWith(QLatin1Char('/')))
            number.chop(1);
        const bool digits =
            !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            });
        if (digits)
            return QStringLiteral("expose:") + number.toString();
    }
    return href;
}

void ExposeLinkList::collect(const QString &href)
{
    if (!isExposeAddress(href))
        return;
    const QString key = identity(href);
    if (m_known.contains(key))
        return;
    m_known.insert(key);
    m_links.append(href);
}

void ExposeLinkList::clear()
{
    m_links.clear();
    m_known.clear();
}

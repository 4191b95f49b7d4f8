#include "harvest/is24/ExposeLinkList.h"

bool ExposeLinkList::isExposeAddress(const QString &href)
{
    if (!href.contains(QLatin1String("/expose/")) || href.contains(QLatin1Char('#')))
        return false;
    // Only web addresses are opened: a page's javascript: link would run in the page shown,
    // a file: link would show a local file. The page model gives addresses absolute, with
    // the scheme in lower case.
    return href.startsWith(QLatin1String("http://")) || href.startsWith(QLatin1String("https://"));
}

void ExposeLinkList::collect(const QString &href)
{
    if (!isExposeAddress(href) || m_known.contains(href))
        return;
    m_known.insert(href);
    m_links.append(href);
}

void ExposeLinkList::clear()
{
    m_links.clear();
    m_known.clear();
}

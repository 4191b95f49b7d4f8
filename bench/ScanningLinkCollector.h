#pragma once

// The baseline of the link collection benchmark: the search's link list the plain way.

#include "harvest/is24/ExposeLinkList.h"

#include <QString>
#include <QStringList>

// The plain way: the same filter, then a comparison with every entry of the list.
class ScanningLinkCollector
{
public:
    void collect(const QString &href)
    {
        if (!ExposeLinkList::isExposeAddress(href))
            return;
        for (const QString &known : ExposeLinks) {
            if (known == href)
                return;
        }
        ExposeLinks.append(href);
    }

    const QStringList &links() const { return ExposeLinks; }

private:
    QStringList ExposeLinks;
};

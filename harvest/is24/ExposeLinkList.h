#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The exposé addresses a search collects from the result pages: in order of discovery, each
// once under exact, case-sensitive comparison. A hash set beside the list makes the
// duplicate test O(1) per link.
class ExposeLinkList
{
public:
    // Appends href when it is an exposé's web address not collected yet: it contains
    // "/expose/" and no "#", and it is an http or https address.
    void collect(const QString &href);
    // True for the addresses collect() takes, whether collected already or not.
    static bool isExposeAddress(const QString &href);

    const QStringList &links() const { return m_links; }
    void clear();

private:
    QStringList m_links;
    QSet<QString> m_known;
};

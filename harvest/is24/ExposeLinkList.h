#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The exposé addresses a search collects from the result pages: in order of discovery, each
// once. An address whose path is "/expose/<digits>" counts once per exposé number, whatever
// its host, scheme or query (the first one found is kept); any other address once under
// exact, case-sensitive comparison. A hash set beside the list makes the duplicate test
// O(1) per link.
class ExposeLinkList
{
public:
    // Appends href when it is an exposé's web address not collected yet: it contains
    // "/expose/" and no "#", and it is an http or https address.
    void collect(const QString &href);
    // True for the addresses collect() takes, whether collected already or not.
    static bool isExposeAddress(const QString &href);

    // What the duplicate test compares: "expose:<digits>" for an exposé's own path, else the
    // address itself.
    static QString identity(const QString &href);

    const QStringList &links() const { return m_links; }
    void clear();

private:
    QStringList m_links;
    QSet<QString> m_known;
};

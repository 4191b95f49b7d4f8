#pragma once

// The link list of a running search as the ImmobilienScout24 harvester keeps it (its members
// are private there): the addresses in order of discovery and a hash set of the same
// addresses beside them, so the duplicate test costs O(1) instead of a pass over the list.
// Mirrors the harvester's collectExposeLink step by step.

#include <QSet>
#include <QString>
#include <QStringList>

class LinkCollector
{
public:
    void collectExposeLink(const QString &href)
    {
        if (!href.contains(QLatin1String("/expose/")) || href.contains(QLatin1Char('#')))
            return;
        if (m_knownLinks.contains(href))
            return;
        m_knownLinks.insert(href);
        ExposeLinks.append(href);
    }

    const QStringList &links() const { return ExposeLinks; }

private:
    QStringList ExposeLinks;
    QSet<QString> m_knownLinks;
};

// The plain way: the same filter, then a comparison with every entry of the list.
class ScanningLinkCollector
{
public:
    void collectExposeLink(const QString &href)
    {
        if (!href.contains(QLatin1String("/expose/")) || href.contains(QLatin1Char('#')))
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

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class PageScriptRunner;

// The members of one collection as the page keeps them, under a number, from the moment the
// collection was first read. Only their count is read then; what is read of them later
// (one attribute, their tag names) is read for every member in one script call when it is
// first asked for and kept here, so a visit of all members costs one call per attribute.
// The page-side list lives as long as this snapshot; elements share it, so an element
// outlives its collection.
class CollectionSnapshot
{
public:
    // Keeps the page's elements with tagName ("*" for all) page-side, in one script call
    // that gives their count.
    static std::shared_ptr<CollectionSnapshot>
    fetch(const std::shared_ptr<PageScriptRunner> &runner, const QString &tagName);
    // The snapshot of a list the page already keeps under number, of count members.
    static std::shared_ptr<CollectionSnapshot> kept(const std::shared_ptr<PageScriptRunner> &runner,
                                                    qint64 number, int count);
    ~CollectionSnapshot();
    CollectionSnapshot(const CollectionSnapshot &) = delete;
    CollectionSnapshot &operator=(const CollectionSnapshot &) = delete;

    const std::shared_ptr<PageScriptRunner> &runner() const { return m_runner; }
    qint64 number() const { return m_number; }
    int size() const { return m_size; }

    // What key (PageScripts::attributeKey or tagKey) reads of member index; the first
    // read of a key reads it for all members. Throws PageError when the page no longer
    // keeps the list (it has been replaced) and the key was not read before.
    QString value(int index, const QString &key);

private:
    CollectionSnapshot(std::shared_ptr<PageScriptRunner> runner, qint64 number);

    std::shared_ptr<PageScriptRunner> m_runner;
    qint64 m_number;
    int m_size = 0;
    QHash<QString, QStringList> m_columns;
};

#pragma once

#include "browser/webengine/ElementFacts.h"

#include <QVector>

#include <memory>

class PageScriptRunner;

// The members of one fetched collection, as read in one script call, and the number under
// which the page keeps them. The page-side array lives as long as this snapshot; elements
// share it, so an element outlives its collection.
class CollectionSnapshot
{
public:
    // Fetches the page's elements with tagName ("*" for all) in one script call.
    static std::shared_ptr<CollectionSnapshot>
    fetch(const std::shared_ptr<PageScriptRunner> &runner, const QString &tagName);
    ~CollectionSnapshot();
    CollectionSnapshot(const CollectionSnapshot &) = delete;
    CollectionSnapshot &operator=(const CollectionSnapshot &) = delete;

    const std::shared_ptr<PageScriptRunner> &runner() const { return m_runner; }
    qint64 number() const { return m_number; }
    const QVector<ElementFacts> &members() const { return m_members; }

private:
    CollectionSnapshot(std::shared_ptr<PageScriptRunner> runner, qint64 number);

    std::shared_ptr<PageScriptRunner> m_runner;
    qint64 m_number;
    QVector<ElementFacts> m_members;
};

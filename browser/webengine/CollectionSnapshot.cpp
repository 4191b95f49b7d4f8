#include "browser/webengine/CollectionSnapshot.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"

CollectionSnapshot::CollectionSnapshot(std::shared_ptr<PageScriptRunner> runner, qint64 number)
    : m_runner(std::move(runner)), m_number(number)
{
}

std::shared_ptr<CollectionSnapshot>
CollectionSnapshot::fetch(const std::shared_ptr<PageScriptRunner> &runner, const QString &tagName)
{
    std::shared_ptr<CollectionSnapshot> snapshot(
        new CollectionSnapshot(runner, PageScriptRunner::nextCollectionNumber()));
    const QVariantList list =
        runner->run(PageScripts::fetchCollection(snapshot->m_number, tagName)).toList();
    snapshot->m_members.reserve(list.size());
    for (const QVariant &member : list)
        snapshot->m_members.append(ElementFacts::fromVariant(member));
    return snapshot;
}

CollectionSnapshot::~CollectionSnapshot()
{
    // Without waiting: the page forgets the array; on a page shown since, nothing happens.
    m_runner->post(PageScripts::releaseCollection(m_number));
}

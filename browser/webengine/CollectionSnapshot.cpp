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
    // A page that never loaded anything answers nothing: no members.
    snapshot->m_size =
        runner->run(PageScripts::fetchCollection(snapshot->m_number, tagName)).toInt();
    return snapshot;
}

std::shared_ptr<CollectionSnapshot>
CollectionSnapshot::kept(const std::shared_ptr<PageScriptRunner> &runner, qint64 number, int count)
{
    std::shared_ptr<CollectionSnapshot> snapshot(new CollectionSnapshot(runner, number));
    snapshot->m_size = count;
    return snapshot;
}

CollectionSnapshot::~CollectionSnapshot()
{
    // With the next call: the page forgets the list; on a page shown since, nothing happens.
    m_runner->releaseLater(m_number);
}

QString CollectionSnapshot::value(int index, const QString &key)
{
    auto column = m_columns.find(key);
    if (column == m_columns.end()) {
        QStringList values = m_runner->run(PageScripts::readColumn(m_number, key)).toStringList();
        // The page's list cannot change its length; a short answer reads as empty texts.
        while (values.size() < m_size)
            values.append(QString());
        column = m_columns.insert(key, values);
    }
    return index >= 0 && index < column->size() ? column->at(index) : QString();
}

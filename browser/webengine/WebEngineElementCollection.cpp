#include "browser/webengine/WebEngineElementCollection.h"

#include "browser/webengine/CollectionSnapshot.h"
#include "browser/webengine/WebEngineElement.h"

#include <numeric>

namespace {

QVector<int> allIndices(const CollectionSnapshot &snapshot)
{
    QVector<int> indices(snapshot.members().size());
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

} // namespace

WebEngineElementCollection::WebEngineElementCollection(std::shared_ptr<PageScriptRunner> runner)
    : m_runner(std::move(runner))
{
}

WebEngineElementCollection::WebEngineElementCollection(std::shared_ptr<CollectionSnapshot> snapshot,
                                                       QVector<int> indices)
    : m_snapshot(std::move(snapshot)), m_indices(std::move(indices))
{
    m_runner = m_snapshot->runner();
}

std::shared_ptr<IHTMLElementCollection> WebEngineElementCollection::tags(const QString &tagName)
{
    if (!m_snapshot) {
        auto snapshot = CollectionSnapshot::fetch(m_runner, tagName);
        QVector<int> indices = allIndices(*snapshot);
        return std::make_shared<WebEngineElementCollection>(std::move(snapshot),
                                                            std::move(indices));
    }
    QVector<int> indices;
    for (int index : std::as_const(m_indices)) {
        if (m_snapshot->members().at(index).tagName.compare(tagName, Qt::CaseInsensitive) == 0)
            indices.append(index);
    }
    return std::make_shared<WebEngineElementCollection>(m_snapshot, std::move(indices));
}

int WebEngineElementCollection::length()
{
    fetchAll();
    return static_cast<int>(m_indices.size());
}

std::shared_ptr<IHTMLElement> WebEngineElementCollection::item(int index)
{
    fetchAll();
    if (index < 0 || index >= m_indices.size())
        return nullptr;
    return std::make_shared<WebEngineElement>(m_snapshot, m_indices.at(index));
}

void WebEngineElementCollection::fetchAll()
{
    if (m_snapshot)
        return;
    m_snapshot = CollectionSnapshot::fetch(m_runner, QStringLiteral("*"));
    m_indices = allIndices(*m_snapshot);
}

/*
 * Holds either a tag name still to be asked for or a filled PageList, with all of its members or a
 * subset of indices. read() fills the list on first need, and length, item and tags all go through
 * it.
 */
#include "browser/webengine/WebEngineElementCollection.h"

#include "browser/PageError.h"
#include "browser/webengine/PageList.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"
#include "browser/webengine/WebEngineElement.h"

WebEngineElementCollection::WebEngineElementCollection(std::shared_ptr<PageScriptRunner> runner,
                                                       QString tagName)
    : m_runner(std::move(runner)), m_tagName(std::move(tagName))
{
}

WebEngineElementCollection::WebEngineElementCollection(std::shared_ptr<PageList> list)
    : m_runner(list->runner()), m_list(std::move(list))
{
}

WebEngineElementCollection::WebEngineElementCollection(std::shared_ptr<PageList> list,
                                                       QVector<int> indices)
    : m_runner(list->runner()), m_list(std::move(list)), m_indices(std::move(indices)),
      m_allMembers(false)
{
}

std::shared_ptr<IHTMLElementCollection> WebEngineElementCollection::tags(const QString &tagName)
{
    // On an unread "*" collection, tags() only checks that the page still exists and returns
    // another unread collection for that tag, so no script runs yet.
    if (!m_list && m_tagName == QLatin1String("*")) {
        if (!m_runner->page())
            throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
        return std::make_shared<WebEngineElementCollection>(m_runner, tagName);
    }
    read();
    QVector<int> indices;
    const int count = length();
    for (int i = 0; i < count; ++i) {
        // In a subset, position i maps to the list index stored in m_indices; with {2,5}, position
        // 1 is member 5.
        const int index = m_allMembers ? i : m_indices.at(i);
        // The tag name read through the list is compared without regard to case.
        if (m_list->value(index, PageScripts::tagKey()).compare(tagName, Qt::CaseInsensitive) == 0)
            indices.append(index);
    }
    return std::make_shared<WebEngineElementCollection>(m_list, std::move(indices));
}

int WebEngineElementCollection::length()
{
    read();
    return m_allMembers ? m_list->size() : int(m_indices.size());
}

std::shared_ptr<IHTMLElement> WebEngineElementCollection::item(int index)
{
    // A negative or out-of-range index returns nullptr; length() fills the list first.
    if (index < 0 || index >= length())
        return nullptr;
    return std::make_shared<WebEngineElement>(m_list, m_allMembers ? index : m_indices.at(index));
}

void WebEngineElementCollection::read()
{
    if (!m_list)
        m_list = PageList::ofTag(m_runner, m_tagName);
}

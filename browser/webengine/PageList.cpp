/*
 * Holds a page-side numbered list of elements and answers reads of its members from columns cached
 * per key. ofTag and matching take a new program-wide number and fill the list in one script call;
 * matching also brings back every attribute column and the script sources, so later reads of that
 * list need no call. value, text and click name a member by list number and index, and the
 * destructor queues the number's release for the runner's next call.
 */
#include "browser/webengine/PageList.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"

#include <QVariantList>
#include <QVariantMap>

PageList::PageList(std::shared_ptr<PageScriptRunner> runner, qint64 number, int size)
    : m_runner(std::move(runner)), m_number(number), m_size(size)
{
}

std::shared_ptr<PageList> PageList::ofTag(const std::shared_ptr<PageScriptRunner> &runner,
                                          const QString &tagName)
{
    // Taken before the script runs, because the script keeps the list page-side under this number.
    const qint64 number = PageScriptRunner::nextCollectionNumber();
    // A page that never loaded anything answers nothing: no members.
    const int size = runner->run(PageScripts::listOfTag(number, tagName)).toInt();
    return kept(runner, number, size);
}

std::shared_ptr<PageList> PageList::matching(const std::shared_ptr<PageScriptRunner> &runner,
                                             const QString &selectors)
{
    const qint64 number = PageScriptRunner::nextCollectionNumber();
    const QVariantMap answer = runner->run(PageScripts::listMatching(number, selectors)).toMap();
    std::shared_ptr<PageList> list =
        kept(runner, number, answer.value(QStringLiteral("n")).toInt());
    // A key missing from the returned columns was held by no member, so value answers it as empty
    // without asking the page.
    list->m_everyAttribute = true;
    for (const QVariant &column : answer.value(QStringLiteral("c")).toList()) {
        const QVariantList pair = column.toList();
        // Each column arrives as a name and its values; any other shape is skipped.
        if (pair.size() == 2)
            list->m_columns.insert(pair.at(0).toString(), pair.at(1).toStringList());
    }
    for (const QVariant &script : answer.value(QStringLiteral("s")).toList())
        list->m_scriptTexts.append(script.isNull() ? QString() : script.toString());
    return list;
}

std::shared_ptr<PageList> PageList::kept(const std::shared_ptr<PageScriptRunner> &runner,
                                         qint64 number, int count)
{
    return std::shared_ptr<PageList>(new PageList(runner, number, count));
}

PageList::~PageList()
{
    // With the next call: the page forgets the list; on a page shown since, nothing happens.
    // An empty list kept nothing.
    if (m_size > 0)
        m_runner->releaseLater(m_number);
}

QString PageList::value(int index, const QString &key)
{
    // An index out of range answers empty without a call, which also covers an empty list that
    // kept nothing page-side.
    if (index < 0 || index >= m_size)
        return QString();
    auto column = m_columns.find(key);
    if (column == m_columns.end()) {
        if (m_everyAttribute)
            return QString();
        QStringList values = m_runner->run(PageScripts::column(m_number, key)).toStringList();
        column = m_columns.insert(key, values);
    }
    // The page's list cannot change its length; a short answer reads as empty texts.
    return index < column->size() ? column->at(index) : QString();
}

QString PageList::text(int index)
{
    // A script's source came with the query.
    if (index >= 0 && index < m_scriptTexts.size() && !m_scriptTexts.at(index).isNull())
        return m_scriptTexts.at(index);
    // Members that are not scripts, and every member of a list from ofTag, cost one call each.
    return m_runner->run(PageScripts::text(m_number, index)).toString();
}

void PageList::click(int index)
{
    m_runner->run(PageScripts::click(m_number, index));
}

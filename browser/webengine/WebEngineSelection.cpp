/*
 * Runs one selector script, copies every match into a shared Snapshot and answers collection calls
 * from it; tags() narrows the index list without running a script. The Snapshot holds the runner
 * and the page-side number. Its destructor queues a release of that number once no selection or
 * element shares the snapshot any longer.
 */
#include "browser/webengine/WebEngineSelection.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/SelectorScripts.h"
#include "browser/webengine/WebEngineSelectedElement.h"

#include <QVariantList>
#include <QVariantMap>

#include <numeric>

WebEngineSelection::Snapshot::~Snapshot()
{
    // With the next call: the page forgets the list; on a page shown since, nothing happens.
    // An empty selection kept nothing.
    if (runner && !members.isEmpty())
        runner->releaseLater(number);
}

std::shared_ptr<WebEngineSelection>
WebEngineSelection::select(const std::shared_ptr<PageScriptRunner> &runner,
                           const QString &selectors)
{
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->runner = runner;
    // The number is drawn before the script runs so that the page stores the matches under it.
    snapshot->number = PageScriptRunner::nextCollectionNumber();
    const QVariantList list =
        runner->run(SelectorScripts::select(snapshot->number, selectors)).toList();
    snapshot->members.reserve(list.size());
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        Member member;
        member.tagName = map.value(QStringLiteral("t")).toString();
        member.href = map.value(QStringLiteral("h")).toString();
        const QVariant script = map.value(QStringLiteral("x"));
        // An absent or null "x" leaves scriptText null, which innerText takes to mean the element
        // is not a script.
        if (script.isValid() && !script.isNull())
            member.scriptText = script.toString();
        const QVariantMap attributes = map.value(QStringLiteral("a")).toMap();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            member.attributes.insert(it.key().toLower(), it.value().toString());
        snapshot->members.append(member);
    }
    // The indices run from 0 to n-1, so three members give {0,1,2}, the whole selection.
    QVector<int> indices(snapshot->members.size());
    std::iota(indices.begin(), indices.end(), 0);
    return std::make_shared<WebEngineSelection>(std::move(snapshot), std::move(indices));
}

WebEngineSelection::WebEngineSelection(std::shared_ptr<Snapshot> snapshot, QVector<int> indices)
    : m_snapshot(std::move(snapshot)), m_indices(std::move(indices))
{
}

std::shared_ptr<IHTMLElementCollection> WebEngineSelection::tags(const QString &tagName)
{
    QVector<int> indices;
    for (int index : std::as_const(m_indices)) {
        if (m_snapshot->members.at(index).tagName.compare(tagName, Qt::CaseInsensitive) == 0)
            indices.append(index);
    }
    return std::make_shared<WebEngineSelection>(m_snapshot, std::move(indices));
}

int WebEngineSelection::length()
{
    return int(m_indices.size());
}

std::shared_ptr<IHTMLElement> WebEngineSelection::item(int index)
{
    if (index < 0 || index >= m_indices.size())
        return nullptr;
    return std::make_shared<WebEngineSelectedElement>(m_snapshot, m_indices.at(index));
}

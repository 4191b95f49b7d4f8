/*
 * Answers attributes from this member's snapshot entry and sends text and click to the page by the
 * snapshot's number and this member's index.
 */
#include "browser/webengine/WebEngineSelectedElement.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/SelectorScripts.h"

WebEngineSelectedElement::WebEngineSelectedElement(
    std::shared_ptr<WebEngineSelection::Snapshot> snapshot, int index)
    : m_snapshot(std::move(snapshot)), m_index(index)
{
}

QString WebEngineSelectedElement::getAttribute(const QString &name, int flags)
{
    Q_UNUSED(flags)
    const WebEngineSelection::Member &member = m_snapshot->members.at(m_index);
    // The name is lowered because the snapshot keys attributes by lower-case name; a missing
    // attribute gives an empty string.
    const QString key = name.toLower();
    if (key == QLatin1String("classname"))
        return member.attributes.value(QStringLiteral("class"));
    if (key == QLatin1String("href"))
        return member.href;
    return member.attributes.value(key);
}

QString WebEngineSelectedElement::innerText()
{
    // A script's source came with the query.
    const QString &script = m_snapshot->members.at(m_index).scriptText;
    // Only script elements carry non-null text; any other element asks the page.
    if (!script.isNull())
        return script;
    return m_snapshot->runner->run(SelectorScripts::text(m_snapshot->number, m_index)).toString();
}

void WebEngineSelectedElement::click()
{
    m_snapshot->runner->run(SelectorScripts::click(m_snapshot->number, m_index));
}

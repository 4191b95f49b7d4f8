#include "browser/webengine/WebEngineElement.h"

#include "browser/webengine/CollectionSnapshot.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"

WebEngineElement::WebEngineElement(std::shared_ptr<CollectionSnapshot> snapshot, int index)
    : m_snapshot(std::move(snapshot)), m_index(index)
{
}

QString WebEngineElement::getAttribute(const QString &name, int flags)
{
    Q_UNUSED(flags)
    const QString key = PageScripts::attributeKey(name);
    if (key.isEmpty())
        return QString();
    return m_snapshot->value(m_index, key);
}

QString WebEngineElement::innerText()
{
    return m_snapshot->runner()
        ->run(PageScripts::elementText(m_snapshot->number(), m_index))
        .toString();
}

void WebEngineElement::click()
{
    m_snapshot->runner()->run(PageScripts::clickElement(m_snapshot->number(), m_index));
}

/*
 * Forwards every call to the page-side list at this member's index; getAttribute ignores flags and
 * maps the name through attributeKey.
 */
#include "browser/webengine/WebEngineElement.h"

#include "browser/webengine/PageList.h"
#include "browser/webengine/PageScripts.h"

WebEngineElement::WebEngineElement(std::shared_ptr<PageList> list, int index)
    : m_list(std::move(list)), m_index(index)
{
}

QString WebEngineElement::getAttribute(const QString &name, int flags)
{
    Q_UNUSED(flags)
    return m_list->value(m_index, PageScripts::attributeKey(name));
}

QString WebEngineElement::innerText()
{
    return m_list->text(m_index);
}

void WebEngineElement::click()
{
    m_list->click(m_index);
}

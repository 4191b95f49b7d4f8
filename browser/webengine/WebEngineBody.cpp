/*
 * Maps the body calls of IHTMLElement onto page scripts: each call runs one PageScripts script
 * through the shared runner, against the page shown at that moment.
 */
#include "browser/webengine/WebEngineBody.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"

WebEngineBody::WebEngineBody(std::shared_ptr<PageScriptRunner> runner) : m_runner(std::move(runner))
{
}

QString WebEngineBody::getAttribute(const QString &name, int flags)
{
    // attributeKey lower-cases the name, so "className" reads class.
    Q_UNUSED(flags)
    return m_runner->run(PageScripts::bodyAttribute(PageScripts::attributeKey(name))).toString();
}

QString WebEngineBody::innerText()
{
    return m_runner->run(PageScripts::bodyText()).toString();
}

void WebEngineBody::click()
{
    m_runner->run(PageScripts::clickBody());
}

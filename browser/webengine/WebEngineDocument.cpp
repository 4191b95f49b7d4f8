#include "browser/webengine/WebEngineDocument.h"

#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/SelectorScripts.h"
#include "browser/webengine/WebEngineBody.h"
#include "browser/webengine/WebEngineElementCollection.h"
#include "browser/webengine/WebEngineSelection.h"

WebEngineDocument::WebEngineDocument(std::shared_ptr<PageScriptRunner> runner)
    : m_runner(std::move(runner))
{
}

std::shared_ptr<IHTMLElementCollection> WebEngineDocument::all()
{
    return std::make_shared<WebEngineElementCollection>(m_runner);
}

std::shared_ptr<IHTMLElement> WebEngineDocument::body()
{
    return std::make_shared<WebEngineBody>(m_runner);
}

std::shared_ptr<IHTMLElementCollection>
WebEngineDocument::querySelectorAll(const QString &selectors)
{
    return WebEngineSelection::select(m_runner, selectors);
}

QString WebEngineDocument::title()
{
    return m_runner->run(SelectorScripts::title()).toString();
}

QString WebEngineDocument::readyState()
{
    return m_runner->run(SelectorScripts::readyState()).toString();
}

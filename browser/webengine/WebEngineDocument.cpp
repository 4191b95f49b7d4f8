#include "browser/webengine/WebEngineDocument.h"

#include "browser/webengine/WebEngineBody.h"
#include "browser/webengine/WebEngineElementCollection.h"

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

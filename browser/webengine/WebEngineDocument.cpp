#include "browser/webengine/WebEngineDocument.h"

#include "browser/webengine/CollectionSnapshot.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"
#include "browser/webengine/SelectorScripts.h"
#include "browser/webengine/WebEngineBody.h"
#include "browser/webengine/WebEngineElement.h"
#include "browser/webengine/WebEngineElementCollection.h"
#include "browser/webengine/WebEngineSelection.h"

#include <QVariantMap>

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

IHTMLDocument2::TagLook WebEngineDocument::firstOfTag(const QString &tagName)
{
    const QVariantMap answer = m_runner->run(PageScripts::firstOfTag(tagName)).toMap();
    TagLook look;
    look.length = answer.value(QStringLiteral("n")).toInt();
    look.firstText = answer.value(QStringLiteral("x")).toString();
    return look;
}

std::shared_ptr<IHTMLElement> WebEngineDocument::firstWithIdPrefix(const QString &tagName,
                                                                   const QString &idPrefix)
{
    // The looks of one wait ask the same question under the same number, so the page sees
    // the same script every time and compiles it once; a found element takes its number
    // along, and the next question gets a new one.
    const QString question = tagName + QLatin1Char('\n') + idPrefix;
    auto number = m_lookNumbers.find(question);
    if (number == m_lookNumbers.end())
        number = m_lookNumbers.insert(question, PageScriptRunner::nextCollectionNumber());
    if (!m_runner->run(PageScripts::firstWithIdPrefix(*number, tagName, idPrefix)).toBool())
        return nullptr;
    const qint64 kept = *number;
    m_lookNumbers.erase(number);
    return std::make_shared<WebEngineElement>(CollectionSnapshot::kept(m_runner, kept, 1), 0);
}

std::shared_ptr<IHTMLElement> WebEngineDocument::firstMatching(const QString &selectors)
{
    // As firstWithIdPrefix: one number per question until an element is found.
    const QString question = QStringLiteral("select\n") + selectors;
    auto number = m_lookNumbers.find(question);
    if (number == m_lookNumbers.end())
        number = m_lookNumbers.insert(question, PageScriptRunner::nextCollectionNumber());
    if (!m_runner->run(PageScripts::firstMatching(*number, selectors)).toBool())
        return nullptr;
    const qint64 kept = *number;
    m_lookNumbers.erase(number);
    return std::make_shared<WebEngineElement>(CollectionSnapshot::kept(m_runner, kept, 1), 0);
}

bool WebEngineDocument::bodyTextContains(const QString &word, const QString &without)
{
    return m_runner->run(PageScripts::bodyTextContains(word, without)).toBool();
}

QString WebEngineDocument::attributeDigest(const QString &tagName, const QString &name)
{
    // An attribute the page model does not read gives empty values: only their number counts.
    return m_runner->run(PageScripts::attributeDigest(tagName, PageScripts::attributeKey(name)))
        .toString();
}

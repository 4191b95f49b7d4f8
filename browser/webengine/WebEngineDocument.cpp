/*
 * Answers the document interface by running scripts on the page through the shared runner. all()
 * and body() hand the runner to objects that query the page later, while title, readyState,
 * firstOfTag and bodyTextContains return the converted result of one script. firstWithIdPrefix and
 * firstMatching go through firstKept, which keeps one page-side number per question until a look
 * finds an element.
 */
#include "browser/webengine/WebEngineDocument.h"

#include "browser/webengine/PageList.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"
#include "browser/webengine/WebEngineBody.h"
#include "browser/webengine/WebEngineElement.h"
#include "browser/webengine/WebEngineElementCollection.h"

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
    // Unlike all(), the selector query's list is filled at once by PageList::matching.
    return std::make_shared<WebEngineElementCollection>(PageList::matching(m_runner, selectors));
}

QString WebEngineDocument::title()
{
    return m_runner->run(PageScripts::title()).toString();
}

QString WebEngineDocument::readyState()
{
    return m_runner->run(PageScripts::readyState()).toString();
}

IHTMLDocument2::TagLook WebEngineDocument::firstOfTag(const QString &tagName)
{
    // The script answers a map with "n" as the count and "x" as the first member's text; a missing
    // key gives 0 or an empty string.
    const QVariantMap answer = m_runner->run(PageScripts::firstOfTag(tagName)).toMap();
    TagLook look;
    look.length = answer.value(QStringLiteral("n")).toInt();
    look.firstText = answer.value(QStringLiteral("x")).toString();
    return look;
}

std::shared_ptr<IHTMLElement> WebEngineDocument::firstWithIdPrefix(const QString &tagName,
                                                                   const QString &idPrefix)
{
    // The question joins tag name and prefix with a newline, so repeated waits for the same pair
    // find the same entry in m_lookNumbers.
    return firstKept(tagName + QLatin1Char('\n') + idPrefix, [&](qint64 number) {
        return PageScripts::firstWithIdPrefix(number, tagName, idPrefix);
    });
}

std::shared_ptr<IHTMLElement> WebEngineDocument::firstMatching(const QString &selectors)
{
    return firstKept(QStringLiteral("select\n") + selectors,
                     [&](qint64 number) { return PageScripts::firstMatching(number, selectors); });
}

std::shared_ptr<IHTMLElement>
WebEngineDocument::firstKept(const QString &question,
                             const std::function<PageScript(qint64 number)> &look)
{
    // The looks of one wait ask the same question under the same number, so the page sees
    // the same script every time and compiles it once; a found element takes its number
    // along, and the next question gets a new one.
    auto number = m_lookNumbers.find(question);
    // A new question gets a fresh number from nextCollectionNumber, and later looks reuse it.
    if (number == m_lookNumbers.end())
        number = m_lookNumbers.insert(question, PageScriptRunner::nextCollectionNumber());
    // A false answer means nothing was found, and the number stays so the next look sends the same
    // script.
    if (!m_runner->run(look(*number)).toBool())
        return nullptr;
    const qint64 kept = *number;
    // Erasing the entry hands the number over to the element's list of one, at index 0. The
    // question's next look then draws a new number instead of reusing this one.
    m_lookNumbers.erase(number);
    return std::make_shared<WebEngineElement>(PageList::kept(m_runner, kept, 1), 0);
}

bool WebEngineDocument::bodyTextContains(const QString &word, const QString &without)
{
    return m_runner->run(PageScripts::bodyTextContains(word, without)).toBool();
}

QString WebEngineDocument::attributeDigest(const QString &tagName, const QString &name)
{
    return m_runner->run(PageScripts::attributeDigest(tagName, PageScripts::attributeKey(name)))
        .toString();
}

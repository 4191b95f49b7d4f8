/*
 * Builds the selector-query scripts as text. Each method fills the %1 and %2 places of a
 * JavaScript body with the list number and member index, or with the selectors as a JSON string
 * literal, and PageScripts::wrapped surrounds the body with the page-side helpers. select stores a
 * selection under its number. text and click later look up their element through member with that
 * same number and index, and answer stale when it is no longer there.
 */
#include "browser/webengine/SelectorScripts.h"

#include "browser/webengine/PageScripts.h"

// The selectors go in through jsString, so quotes or backslashes in them cannot end the literal. A
// parse error from querySelectorAll is caught as no match and also lands in the empty set, so an
// unparsable list is not tried again on the same page. h takes a string href property (a resolved
// link) where there is one, else the attribute as written, else "".
QString SelectorScripts::select(qint64 number, const QString &selectors)
{
    return PageScripts::wrapped(QStringLiteral(R"JS(
var list = [];
if (isHtml()) {
    // A list that found nothing is not run again on an unchanged page (emptySelections).
    var selectors = %2, empty = emptySelections();
    if (!empty.has(selectors)) {
        try {
            list = Array.prototype.slice.call(document.querySelectorAll(selectors));
        } catch (bad) {
            list = [];
        }
        if (list.length === 0)
            empty.add(selectors);
    }
}
// An empty selection keeps nothing on the page.
if (list.length > 0)
    store().set(%1, list);
return {ok: true, v: list.map(function (e) {
    var a = {};
    for (var k = 0; k < e.attributes.length; ++k)
        a[e.attributes[k].name] = e.attributes[k].value;
    var h = typeof e.href === "string" ? e.href : e.getAttribute("href");
    var x = e.localName === "script" ? e.textContent || "" : null;
    return {t: e.localName, h: h || "", a: a, x: x};
})};)JS")
                                    .arg(number)
                                    .arg(PageScripts::jsString(selectors)));
}

// member gives nothing for a number or index the page does not hold, and that becomes the stale
// answer. A null or empty text becomes "".
QString SelectorScripts::text(qint64 number, int index)
{
    return PageScripts::wrapped(QStringLiteral(R"JS(
var e = member(%1, %2);
if (!e)
    return {ok: false, stale: true};
return {ok: true, v: (e.localName === "script" ? e.textContent : e.innerText) || ""};)JS")
                                    .arg(number)
                                    .arg(index));
}

// e.click() runs the page's own handlers; the answer comes right after it, without waiting for any
// navigation the click starts.
QString SelectorScripts::click(qint64 number, int index)
{
    return PageScripts::wrapped(QStringLiteral(R"JS(
var e = member(%1, %2);
if (!e)
    return {ok: false, stale: true};
e.click();
return {ok: true, v: true};)JS")
                                    .arg(number)
                                    .arg(index));
}

QString SelectorScripts::title()
{
    return PageScripts::wrapped(
        QStringLiteral("return {ok: true, v: isHtml() ? document.title || \"\" : \"\"};"));
}

// A page without an HTML document answers "complete", so a caller waiting for that state stops
// waiting there.
QString SelectorScripts::readyState()
{
    return PageScripts::wrapped(QStringLiteral(
        "return {ok: true, v: isHtml() ? document.readyState || \"\" : \"complete\"};"));
}

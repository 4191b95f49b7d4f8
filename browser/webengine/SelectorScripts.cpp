#include "browser/webengine/SelectorScripts.h"

#include <QJsonDocument>
#include <QVariantList>

namespace {

// Wraps body (statements that return {ok: true, v: ...}) so that any exception becomes an
// answer; the helpers are defined afresh in every call, in the isolated world.
QString wrapped(const QString &body)
{
    return QStringLiteral(R"JS((function () {
"use strict";
function isHtml() {
    return location.href !== "about:blank" &&
           /^(text\/html|application\/xhtml\+xml)$/i.test(document.contentType || "");
}
function store() {
    if (!window.__tessalySelections)
        window.__tessalySelections = new Map();
    return window.__tessalySelections;
}
function member(number, index) {
    var list = store().get(number);
    if (!list)
        return null;
    return list[index] || null;
}
try {
%1
} catch (x) {
    return {ok: false, e: String(x && x.message || x)};
}
})())JS")
        .arg(body);
}

QString jsString(const QString &text)
{
    // A JSON string is a JavaScript string literal.
    return QString::fromUtf8(
               QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

} // namespace

QString SelectorScripts::select(qint64 number, const QString &selectors)
{
    return wrapped(QStringLiteral(R"JS(
var list = [];
if (isHtml()) {
    try {
        list = Array.prototype.slice.call(document.querySelectorAll(%2));
    } catch (bad) {
        list = [];
    }
}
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
                       .arg(jsString(selectors)));
}

QString SelectorScripts::release(qint64 number)
{
    return wrapped(QStringLiteral("store().delete(%1);\nreturn {ok: true, v: true};").arg(number));
}

QString SelectorScripts::text(qint64 number, int index)
{
    return wrapped(QStringLiteral(R"JS(
var e = member(%1, %2);
if (!e)
    return {ok: false, stale: true};
return {ok: true, v: (e.localName === "script" ? e.textContent : e.innerText) || ""};)JS")
                       .arg(number)
                       .arg(index));
}

QString SelectorScripts::click(qint64 number, int index)
{
    return wrapped(QStringLiteral(R"JS(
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
    return wrapped(
        QStringLiteral("return {ok: true, v: isHtml() ? document.title || \"\" : \"\"};"));
}

QString SelectorScripts::readyState()
{
    return wrapped(QStringLiteral(
        "return {ok: true, v: isHtml() ? document.readyState || \"\" : \"complete\"};"));
}

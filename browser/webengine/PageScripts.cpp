#include "browser/webengine/PageScripts.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace {

// Wraps body (statements that return {ok: true, v: ...}) so that any exception becomes an
// answer. The helpers are defined afresh in every call: the isolated world has nothing a
// page could have changed, and defining them costs microseconds.
QString wrapped(const QString &body)
{
    return QStringLiteral(R"JS((function () {
"use strict";
function isHtml() {
    return location.href !== "about:blank" &&
           /^(text\/html|application\/xhtml\+xml)$/i.test(document.contentType || "");
}
function store() {
    if (!window.__tessalyCollections)
        window.__tessalyCollections = new Map();
    return window.__tessalyCollections;
}
function member(number, index) {
    var list = store().get(number);
    if (!list)
        return null;
    return list[index] || null;
}
function facts(e) {
    var d = {};
    for (var k = 0; k < e.attributes.length; ++k) {
        var a = e.attributes[k];
        if (a.name.lastIndexOf("data-", 0) === 0)
            d[a.name] = a.value;
    }
    var h = typeof e.href === "string" ? e.href : e.getAttribute("href");
    return {t: e.localName, i: e.getAttribute("id") || "", c: e.getAttribute("class") || "",
            h: h || "", d: d};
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

QString PageScripts::fetchCollection(qint64 number, const QString &tagName)
{
    return wrapped(QStringLiteral(R"JS(
var list = isHtml() ? Array.prototype.slice.call(document.getElementsByTagName(%2)) : [];
store().set(%1, list);
return {ok: true, v: list.map(facts)};)JS")
                       .arg(number)
                       .arg(jsString(tagName)));
}

QString PageScripts::releaseCollection(qint64 number)
{
    return wrapped(QStringLiteral("store().delete(%1);\nreturn {ok: true, v: true};").arg(number));
}

QString PageScripts::elementText(qint64 number, int index)
{
    return wrapped(QStringLiteral(R"JS(
var e = member(%1, %2);
if (!e)
    return {ok: false, stale: true};
return {ok: true, v: e.innerText || ""};)JS")
                       .arg(number)
                       .arg(index));
}

QString PageScripts::clickElement(qint64 number, int index)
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

QString PageScripts::bodyText()
{
    return wrapped(QStringLiteral("return {ok: true, v: isHtml() && document.body ? "
                                  "document.body.innerText || \"\" : \"\"};"));
}

QString PageScripts::bodyFacts()
{
    return wrapped(QStringLiteral(
        "return {ok: true, v: isHtml() && document.body ? facts(document.body) : null};"));
}

QString PageScripts::clickBody()
{
    return wrapped(QStringLiteral(
        "if (isHtml() && document.body)\n    document.body.click();\nreturn {ok: true, v: true};"));
}

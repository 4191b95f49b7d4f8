#include "browser/webengine/PageScripts.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

QString PageScripts::jsString(const QString &text)
{
    // A JSON string is a JavaScript string literal.
    return QString::fromUtf8(
               QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// The helpers are defined afresh in every call: the isolated world has nothing a page could
// have changed, and defining them costs microseconds.
QString PageScripts::wrapped(const QString &body)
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
// A list or member the page shown does not keep (it belongs to a page shown before) ends
// the script with the answer {ok: false, stale: true}.
var stale = {};
function kept(number) {
    var list = store().get(number);
    if (!list)
        throw stale;
    return list;
}
function member(number, index) {
    var e = kept(number)[index];
    if (!e)
        throw stale;
    return e;
}
function read(e, key) {
    if (key === "#tag")
        return e.localName;
    if (key === "href") {
        var h = typeof e.href === "string" ? e.href : e.getAttribute("href");
        return h || "";
    }
    return e.getAttribute(key) || "";
}
function text(e) {
    return (e.localName === "script" ? e.textContent : e.innerText) || "";
}
// An empty list keeps nothing on the page.
function keep(number, list) {
    if (list.length > 0)
        store().set(number, list);
    return list;
}
// The selector lists that matched nothing at a look since which the document has not
// changed. What a list of tags, ids, classes and attributes matches changes only when the
// document does; an observer notes every change (its records arrive before the next call).
// A list with ":" may ask for a state (:checked, :hover) and is never taken as known.
function emptySelections() {
    var s = store(), watch = s.get("selectorWatch");
    if (!watch) {
        watch = {changed: true, empty: new Set()};
        new MutationObserver(function () { watch.changed = true; })
            .observe(document, {childList: true, subtree: true, attributes: true});
        s.set("selectorWatch", watch);
    }
    if (watch.changed) {
        watch.empty.clear();
        watch.changed = false;
    }
    return {
        has: function (selectors) { return watch.empty.has(selectors); },
        add: function (selectors) {
            if (selectors.indexOf(":") < 0)
                watch.empty.add(selectors);
        }
    };
}
try {
%1
} catch (x) {
    if (x === stale)
        return {ok: false, stale: true};
    return {ok: false, e: String(x && x.message || x)};
}
})())JS")
        .arg(body);
}

namespace {

PageScript script(const char *kind, const QString &subject, const QString &body)
{
    return {{QLatin1String(kind), subject}, PageScripts::wrapped(body)};
}

} // namespace

QString PageScripts::attributeKey(const QString &name)
{
    const QString key = name.toLower();
    return key == QLatin1String("classname") ? QStringLiteral("class") : key;
}

QString PageScripts::tagKey()
{
    return QStringLiteral("#tag");
}

PageScript PageScripts::listOfTag(qint64 number, const QString &tagName)
{
    return script("tags", tagName,
                  QStringLiteral(R"JS(
var list = isHtml() ? Array.prototype.slice.call(document.getElementsByTagName(%2)) : [];
return {ok: true, v: keep(%1, list).length};)JS")
                      .arg(number)
                      .arg(jsString(tagName)));
}

PageScript PageScripts::listMatching(qint64 number, const QString &selectors)
{
    // A list that found nothing is not run again on an unchanged page (emptySelections).
    return script("querySelectorAll", selectors,
                  QStringLiteral(R"JS(
var list = [];
if (isHtml()) {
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
keep(%1, list);
// A Map: attribute names such as "__proto__" are keys like any other.
var columns = new Map([["#tag", []], ["href", []]]), scripts = [];
list.forEach(function (e, i) {
    columns.get("#tag").push(e.localName);
    columns.get("href").push(read(e, "href"));
    for (var k = 0; k < e.attributes.length; ++k) {
        var name = e.attributes[k].name.toLowerCase();
        if (name === "href")
            continue;
        if (!columns.has(name))
            columns.set(name, list.map(function () { return ""; }));
        columns.get(name)[i] = e.attributes[k].value;
    }
    scripts.push(e.localName === "script" ? text(e) : null);
});
return {ok: true, v: {n: list.length, c: Array.from(columns), s: scripts}};)JS")
                      .arg(number)
                      .arg(jsString(selectors)));
}

PageScript PageScripts::column(qint64 number, const QString &key)
{
    return script("getAttribute", key,
                  QStringLiteral(R"JS(
return {ok: true, v: kept(%1).map(function (e) { return read(e, %2); })};)JS")
                      .arg(number)
                      .arg(jsString(key)));
}

PageScript PageScripts::text(qint64 number, int index)
{
    return script("innerText", QString(),
                  QStringLiteral(R"JS(
return {ok: true, v: text(member(%1, %2))};)JS")
                      .arg(number)
                      .arg(index));
}

PageScript PageScripts::click(qint64 number, int index)
{
    return script("click", QString(),
                  QStringLiteral(R"JS(
member(%1, %2).click();
return {ok: true, v: true};)JS")
                      .arg(number)
                      .arg(index));
}

QString PageScripts::afterReleasing(const QList<qint64> &numbers, const QString &script)
{
    if (numbers.isEmpty())
        return script;
    QStringList deletes;
    for (qint64 number : numbers)
        deletes << QStringLiteral("s.delete(%1);").arg(number);
    // A comma expression: the page forgets the lists, the value is the script's.
    return QStringLiteral("((function () { var s = window.__tessalyCollections; if (s) { %1 } "
                          "})(), %2)")
        .arg(deletes.join(QLatin1Char(' ')), script);
}

PageScript PageScripts::release(const QList<qint64> &numbers)
{
    return {{QStringLiteral("release"), QString()},
            afterReleasing(numbers, QStringLiteral("true"))};
}

PageScript PageScripts::firstOfTag(const QString &tagName)
{
    // The live collection of the DOM: counting it and taking its first member reads no
    // other element.
    return script("firstOfTag", tagName,
                  QStringLiteral(R"JS(
if (!isHtml())
    return {ok: true, v: {n: 0, x: ""}};
var list = document.getElementsByTagName(%1);
var n = list.length;
return {ok: true, v: {n: n, x: n > 0 ? list[0].innerText || "" : ""}};)JS")
                      .arg(jsString(tagName)));
}

PageScript PageScripts::firstWithIdPrefix(qint64 number, const QString &tagName,
                                          const QString &idPrefix)
{
    // The selector engine finds the element without handing every member to the script;
    // an attribute selector compares the id case-sensitively, also on a page in quirks mode.
    // Every element's id begins with the empty text, also a missing one: the first member.
    // What the selector finds changes only when elements come or go or an id changes; an
    // observer of the document notes those, so a look at an unchanged page after one that
    // found nothing answers at once. Its records reach it before the next call to the page.
    return script("firstWithIdPrefix", tagName + QLatin1Char(' ') + idPrefix,
                  QStringLiteral(R"JS(
var s = store();
if (!isHtml())
    return {ok: true, v: false};
var tag = %2, prefix = %3;
var question = tag + "\n" + prefix;
var watch = s.get("idWatch");
if (!watch) {
    watch = {changed: true, nothing: null};
    new MutationObserver(function () { watch.changed = true; })
        .observe(document, {childList: true, subtree: true, attributes: true,
                            attributeFilter: ["id"]});
    s.set("idWatch", watch);
}
if (!watch.changed && watch.nothing === question)
    return {ok: true, v: false};
watch.changed = false;
var e = prefix === "" ? document.getElementsByTagName(tag)[0] || null
                      : document.querySelector((tag === "*" ? "*" : CSS.escape(tag)) +
                                               '[id^="' + CSS.escape(prefix) + '"]');
watch.nothing = e ? null : question;
if (!e)
    return {ok: true, v: false};
s.set(%1, [e]);
return {ok: true, v: true};)JS")
                      .arg(number)
                      .arg(jsString(tagName), jsString(idPrefix)));
}

PageScript PageScripts::firstMatching(qint64 number, const QString &selectors)
{
    // A list that found nothing is not run again on an unchanged page (emptySelections).
    return script("firstMatching", selectors,
                  QStringLiteral(R"JS(
if (!isHtml())
    return {ok: true, v: false};
var selectors = %2, empty = emptySelections();
if (empty.has(selectors))
    return {ok: true, v: false};
var e = null;
try {
    e = document.querySelector(selectors);
} catch (x) {
    e = null;
}
if (!e) {
    empty.add(selectors);
    return {ok: true, v: false};
}
store().set(%1, [e]);
return {ok: true, v: true};)JS")
                      .arg(number)
                      .arg(jsString(selectors)));
}

PageScript PageScripts::bodyTextContains(const QString &word, const QString &without)
{
    // The word as a pattern of code units: a letter a to z or A to Z as the class of both
    // cases, every other unit as it is (\uXXXX).
    QString pattern;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return script("bodyTextContains", word,
                  QStringLiteral(R"JS(
var body = isHtml() && document.body ? document.body : null;
var text = body ? body.innerText || "" : "";
var without = %2;
var parts = [];
if (body && without) {
    try { parts = body.querySelectorAll(without); } catch (e) { parts = []; }
}
var from = 0;
for (var i = 0; i < parts.length; ++i) {
    var part = parts[i];
    // An element within one taken out already went with that one's text.
    if (part.parentElement && part.parentElement.closest(without))
        continue;
    var partText = part.innerText || "";
    var at = partText ? text.indexOf(partText, from) : -1;
    if (at < 0)
        continue;
    text = text.slice(0, at) + "\n" + text.slice(at + partText.length);
    from = at + 1;
}
return {ok: true, v: new RegExp(%1).test(text)};)JS")
                      .arg(jsString(pattern), jsString(without)));
}

PageScript PageScripts::attributeDigest(const QString &tagName, const QString &key)
{
    // The values' number, total length and two independent 32-bit hashes (FNV-1a and a
    // multiply-add, each value closed by its length). The page keeps the values of its last
    // look with their digest and hashes again only when they differ: comparing strings in
    // the page costs far less than handing them over or hashing them at every look.
    return script("attributeDigest", tagName + QLatin1Char(' ') + key,
                  QStringLiteral(R"JS(
if (!isHtml())
    return {ok: true, v: "0"};
var s = store(), list = document.getElementsByTagName(%1), key = %2;
var values = new Array(list.length);
for (var i = 0; i < list.length; ++i)
    values[i] = read(list[i], key);
var question = "digest\n" + %1 + "\n" + key;
var last = s.get(question);
var same = !!last && last.values.length === values.length;
for (var k = 0; same && k < values.length; ++k)
    same = last.values[k] === values[k];
if (!same) {
    var a = 0x811c9dc5, b = 7, total = 0;
    for (var m = 0; m < values.length; ++m) {
        var v = values[m];
        total += v.length;
        for (var c = 0; c < v.length; ++c) {
            a = Math.imul(a ^ v.charCodeAt(c), 16777619);
            b = (Math.imul(b, 31) + v.charCodeAt(c)) | 0;
        }
        a = Math.imul(a ^ (v.length + 0x10000), 16777619);
        b = (Math.imul(b, 31) + v.length + 0x10000) | 0;
    }
    last = {values: values, digest: values.length + ":" + total + ":" + (a >>> 0).toString(16) +
                                    ":" + (b >>> 0).toString(16)};
    s.set(question, last);
}
return {ok: true, v: last.digest};)JS")
                      .arg(jsString(tagName), jsString(key)));
}

PageScript PageScripts::bodyText()
{
    return script("body.innerText", QString(),
                  QStringLiteral("return {ok: true, v: isHtml() && document.body ? "
                                 "document.body.innerText || \"\" : \"\"};"));
}

PageScript PageScripts::bodyAttribute(const QString &key)
{
    return script("body.getAttribute", key,
                  QStringLiteral("return {ok: true, v: isHtml() && document.body ? "
                                 "read(document.body, %1) : \"\"};")
                      .arg(jsString(key)));
}

PageScript PageScripts::clickBody()
{
    return script("body.click", QString(),
                  QStringLiteral("if (isHtml() && document.body)\n    document.body.click();\n"
                                 "return {ok: true, v: true};"));
}

PageScript PageScripts::title()
{
    return script(
        "title", QString(),
        QStringLiteral("return {ok: true, v: isHtml() ? document.title || \"\" : \"\"};"));
}

PageScript PageScripts::readyState()
{
    return script("readyState", QString(),
                  QStringLiteral("return {ok: true, v: isHtml() ? document.readyState || \"\" : "
                                 "\"complete\"};"));
}

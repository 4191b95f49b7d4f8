#pragma once

#include <QList>
#include <QString>

// The scripts of the page model. Each is one expression for PageScriptRunner::run and
// gives {ok: true, v: value}, {ok: false, stale: true} when a collection number is not
// known to the page shown, or {ok: false, e: message} when it failed. They run in the
// isolated world, where the page-side collections live in window.__tessalyCollections.
// about:blank and a page that holds no HTML document (an image, a text) are read as pages
// without elements. Every script reads only what it answers: a look at a page costs the
// same on a page of 5,000 elements as on one of 50.
class PageScripts
{
public:
    // The page-side key of what getAttribute(name) reads: "class" for "classname" and
    // "class" (any case), "href", "id", "data-..." in lower case; an empty key for any other
    // name, which always reads as empty text.
    static QString attributeKey(const QString &name);
    // The key of a member's tag name (lower case, as the page's DOM gives it).
    static QString tagKey();
    // Wraps body (statements that return {ok: true, v: ...}) with the shared page-side
    // helpers so that any exception becomes an answer.
    static QString wrapped(const QString &body);
    // text as a JavaScript string literal (a JSON string), to put into a script.
    static QString jsString(const QString &text);

    // Keeps the elements with tagName ("*" for all) under number and gives their count.
    static QString fetchCollection(qint64 number, const QString &tagName);
    // Per member of collection number, in order, what key (attributeKey or tagKey) reads:
    // the resolved href for "href", the attribute as written otherwise, "" when absent.
    static QString readColumn(qint64 number, const QString &key);
    // Forgets the page-side collections numbers, then gives what script gives: the first
    // part of the next call to the page instead of a call of its own.
    static QString afterReleasing(const QList<qint64> &numbers, const QString &script);
    // The innerText of member index of collection number.
    static QString elementText(qint64 number, int index);
    // Clicks member index of collection number, as a user would.
    static QString clickElement(qint64 number, int index);

    // {n: the number of elements with tagName, x: the innerText of the first, "" without}.
    static QString firstOfTag(const QString &tagName);
    // Keeps, under number as a collection of one, the first element with tagName whose id
    // attribute begins with idPrefix; gives true when there was one, false otherwise.
    static QString firstWithIdPrefix(qint64 number, const QString &tagName,
                                     const QString &idPrefix);

    // Keeps, under number as a collection of one, the first element that matches the CSS
    // selector list; gives true when there was one, false otherwise (also for a list the
    // page cannot parse).
    static QString firstMatching(qint64 number, const QString &selectors);

    // The body's innerText; empty without a body.
    static QString bodyText();
    // Whether the body's innerText (empty without a body) contains word, a to z and A to Z
    // taken as the same, with the innerText of each outermost element that matches the
    // selector list without taken out once where it stands (as IHTMLDocument2's default).
    static QString bodyTextContains(const QString &word, const QString &without);
    // "<number>:<total length>:<hash>:<hash>" of what key reads (as readColumn; an empty key
    // reads nothing) of every element with tagName, in document order.
    static QString attributeDigest(const QString &tagName, const QString &key);
    // What key reads of the body (as readColumn); empty without a body.
    static QString bodyAttribute(const QString &key);
    // Clicks the body.
    static QString clickBody();
};

#pragma once

#include "browser/webengine/PageCallObserver.h"

#include <QList>
#include <QString>

// A script for PageScriptRunner with the call it makes.
struct PageScript
{
    PageCall call;
    QString source;
};

// The scripts of the page model. Each is one expression for PageScriptRunner::run and
// gives {ok: true, v: value}, {ok: false, stale: true} when a list number is not known to
// the page shown, or {ok: false, e: message} when it failed. They run in the isolated world,
// where the page-side lists live in window.__tessalyCollections under their numbers.
// about:blank and a page that holds no HTML document (an image, a text) are read as pages
// without elements. Every script reads only what it answers: a look at a page costs the
// same on a page of 5,000 elements as on one of 50.
class PageScripts
{
public:
    // The page-side key of what getAttribute(name) reads: the name in lower case, "class"
    // for "classname". "href" reads a link's resolved target, any other key the attribute
    // as written, "" where it is absent.
    static QString attributeKey(const QString &name);
    // The key of a member's tag name (lower case, as the page's DOM gives it).
    static QString tagKey();
    // Wraps body (statements that return {ok: true, v: ...}) with the shared page-side
    // helpers so that any exception becomes an answer.
    static QString wrapped(const QString &body);
    // text as a JavaScript string literal (a JSON string), to put into a script.
    static QString jsString(const QString &text);

    // Keeps the elements with tagName ("*" for all) under number and gives their count.
    static PageScript listOfTag(qint64 number, const QString &tagName);
    // Keeps the elements that match the CSS selector list under number and gives {n: their
    // number, c: [[key, value per member], ...] for the tag key, "href" and every attribute
    // any member has, s: per member a script element's source text, null for others}. A
    // list the page cannot parse matches nothing; a list that matched nothing is not run
    // again on an unchanged page.
    static PageScript listMatching(qint64 number, const QString &selectors);
    // Per member of list number, in order, what key (attributeKey or tagKey) reads.
    static PageScript column(qint64 number, const QString &key);
    // The text of member index of list number: a script element's source text, the
    // rendered text of any other.
    static PageScript text(qint64 number, int index);
    // Clicks member index of list number, as a user would.
    static PageScript click(qint64 number, int index);
    // Forgets the page-side lists numbers, then gives what script gives: the first part of
    // the next call to the page instead of a call of its own.
    static QString afterReleasing(const QList<qint64> &numbers, const QString &script);
    // Forgets the page-side lists numbers, as a call of its own.
    static PageScript release(const QList<qint64> &numbers);

    // {n: the number of elements with tagName, x: the innerText of the first, "" without}.
    static PageScript firstOfTag(const QString &tagName);
    // Keeps, under number as a list of one, the first element with tagName whose id
    // attribute begins with idPrefix; gives true when there was one, false otherwise.
    static PageScript firstWithIdPrefix(qint64 number, const QString &tagName,
                                        const QString &idPrefix);
    // Keeps, under number as a list of one, the first element that matches the CSS
    // selector list; gives true when there was one, false otherwise (also for a list the
    // page cannot parse).
    static PageScript firstMatching(qint64 number, const QString &selectors);
    // Whether the body's innerText (empty without a body) contains word, a to z and A to Z
    // taken as the same, with the innerText of each outermost element that matches the
    // selector list without taken out once where it stands (as IHTMLDocument2's default).
    static PageScript bodyTextContains(const QString &word, const QString &without);
    // "<number>:<total length>:<hash>:<hash>" of what key reads (as column) of every
    // element with tagName, in document order.
    static PageScript attributeDigest(const QString &tagName, const QString &key);

    // The body's innerText; empty without a body.
    static PageScript bodyText();
    // What key reads of the body (as column); empty without a body.
    static PageScript bodyAttribute(const QString &key);
    // Clicks the body.
    static PageScript clickBody();
    // document.title; empty for a page without an HTML document.
    static PageScript title();
    // document.readyState; "complete" for a page without an HTML document.
    static PageScript readyState();
};

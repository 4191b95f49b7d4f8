#pragma once

#include <QString>

// The scripts of the page model. Each is one expression for PageScriptRunner::run and
// gives {ok: true, v: value}, {ok: false, stale: true} when a collection number is not
// known to the page shown, or {ok: false, e: message} when it failed. They run in the
// isolated world, where the page-side collections live in window.__tessalyCollections.
// about:blank and a page that holds no HTML document (an image, a text) are read as pages
// without elements.
class PageScripts
{
public:
    // Keeps the elements with tagName ("*" for all) under number and gives, per element in
    // document order, {t: tag name, i: id, c: class attribute, h: resolved href, d: {data-*}}.
    static QString fetchCollection(qint64 number, const QString &tagName);
    // Forgets the page-side collection number.
    static QString releaseCollection(qint64 number);
    // The innerText of member index of collection number.
    static QString elementText(qint64 number, int index);
    // Clicks member index of collection number, as a user would.
    static QString clickElement(qint64 number, int index);

    // The body's innerText; empty without a body.
    static QString bodyText();
    // The body as one member of the fetchCollection list; null without a body.
    static QString bodyFacts();
    // Clicks the body.
    static QString clickBody();
};

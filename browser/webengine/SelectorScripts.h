#pragma once

#include <QString>

// The page model's scripts for selector queries and document facts, in the same answer form
// as PageScripts ({ok: true, v: value}, {ok: false, stale: true}, {ok: false, e: message}).
// Selections live in the isolated world's window.__tessalyCollections beside the other
// page-side lists; an empty one keeps nothing.
class SelectorScripts
{
public:
    // Keeps the elements that match selectors under number and gives, per element in
    // document order, {t: tag name, h: resolved href, a: {attribute name: value}, x: a
    // script element's source text, else null}. A
    // selector list the page cannot parse gives an empty list.
    static QString select(qint64 number, const QString &selectors);
    // The innerText of member index of selection number; a script element's source text.
    static QString text(qint64 number, int index);
    // Clicks member index of selection number.
    static QString click(qint64 number, int index);

    // document.title; empty for a page without an HTML document.
    static QString title();
    // document.readyState; "complete" for a page without an HTML document.
    static QString readyState();
};

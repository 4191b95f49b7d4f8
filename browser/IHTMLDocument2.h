#pragma once

#include <QString>

#include <memory>

class IHTMLElement;
class IHTMLElementCollection;

// The document a browser shows. Every operation may throw PageError.
class IHTMLDocument2
{
public:
    virtual ~IHTMLDocument2() = default;

    // All elements, in document order.
    virtual std::shared_ptr<IHTMLElementCollection> all() = 0;
    // The body element; a page without one gives an element with empty text.
    virtual std::shared_ptr<IHTMLElement> body() = 0;

    // The elements that match a CSS selector list ("ul.reactPagination li.p-next a",
    // "[data-qa=\"companyName\"]"), in document order; a list the page cannot parse gives
    // none. Their getAttribute answers any attribute by name ("aria-current", "type"), and
    // the innerText of a script element is its source text.
    virtual std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) = 0;
    // The page's title; empty without one.
    virtual QString title() = 0;
    // "loading", "interactive" or "complete", as the page's document reports its parsing
    // and loading; a page without an HTML document counts as "complete".
    virtual QString readyState() = 0;
    // What a wait for a heading reads of a page, in one look.
    struct TagLook
    {
        int length = 0;    // the number of elements with the tag
        QString firstText; // the text of the first of them; empty without one
    };
    // The tag's elements as all() then tags() give them: their number and the innerText of
    // the first. A browser that can answer at once does so in one call to the page; this
    // default reads through the collections (length, then item 0 and its text).
    virtual TagLook firstOfTag(const QString &tagName);
    // The first element with the tag, in document order, whose "id" attribute begins with
    // idPrefix (exactly, case-sensitively); nullptr when there is none. This default visits
    // the tag's collection; a browser may answer in one call to the page.
    virtual std::shared_ptr<IHTMLElement> firstWithIdPrefix(const QString &tagName,
                                                            const QString &idPrefix);
    // The first element, in document order, that matches the CSS selector list (as
    // querySelectorAll); nullptr when there is none. This default takes the first member of
    // querySelectorAll; a browser may answer in one call to the page, at once where the
    // page has not changed since a look that found nothing.
    virtual std::shared_ptr<IHTMLElement> firstMatching(const QString &selectors);
    // Whether the body's text (body()->innerText()) contains word, the letters a to z taken
    // as A to Z on both sides and every other character as it is. The text of the elements
    // that match the CSS selector list without (none when empty), each with everything
    // within it, is left out: each such element's text is taken out of the body's text once,
    // where it stands, elements in document order. This default reads the body's text and
    // those elements' texts; a browser may answer in the page without handing them over.
    virtual bool bodyTextContains(const QString &word, const QString &without = QString());
    // The comparison bodyTextContains makes, on a text in hand.
    static bool containsIgnoringAsciiCase(const QString &text, const QString &word);
    // A text that stands for the values of attribute name (as getAttribute gives them) of
    // the tag's elements, in document order: equal values give equal texts, and values that
    // differ give texts that differ (but for a chance of 1 in 2^64 where a browser hashes
    // them). This default is the values themselves; a browser may answer with their number
    // and hashes, computed in the page.
    virtual QString attributeDigest(const QString &tagName, const QString &name);
};

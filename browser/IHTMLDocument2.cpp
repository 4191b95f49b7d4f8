/*
 * Default versions of the document's compound lookups, built only from the pure virtuals (all()
 * with tags(), querySelectorAll, body) and each element's innerText and getAttribute, so a browser
 * that overrides nothing here still answers them. Each default reaches the page once per
 * collection length, item and text it reads, so a lookup over n elements costs several calls per
 * element. bodyTextContains finishes with the static ASCII case fold, which callers may also use
 * on a text they already have.
 */
#include "browser/IHTMLDocument2.h"

#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"

IHTMLDocument2::TagLook IHTMLDocument2::firstOfTag(const QString &tagName)
{
    const auto members = all()->tags(tagName);
    TagLook look;
    look.length = members->length();
    // A null item 0 despite a positive length leaves firstText empty while length still counts the
    // elements.
    if (look.length > 0) {
        if (const auto first = members->item(0))
            look.firstText = first->innerText();
    }
    return look;
}

std::shared_ptr<IHTMLElement> IHTMLDocument2::firstWithIdPrefix(const QString &tagName,
                                                                const QString &idPrefix)
{
    const auto members = all()->tags(tagName);
    const int count = members->length();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<IHTMLElement> element = members->item(i);
        // Null items are passed over, so the first non-null element whose id starts with the
        // prefix wins.
        if (element && element->getAttribute(QStringLiteral("id")).startsWith(idPrefix))
            return element;
    }
    return nullptr;
}

std::shared_ptr<IHTMLElement> IHTMLDocument2::firstMatching(const QString &selectors)
{
    const auto members = querySelectorAll(selectors);
    return members->length() > 0 ? members->item(0) : nullptr;
}

bool IHTMLDocument2::bodyTextContains(const QString &word, const QString &without)
{
    QString text = body()->innerText();
    if (!without.isEmpty()) {
        const auto parts = querySelectorAll(without);
        const int count = parts->length();
        // from keeps each search after the previous cut, so parts are found in document order and
        // an earlier copy of the same text elsewhere in the body is not taken by mistake.
        qsizetype from = 0;
        QString lastPart;
        for (int i = 0; i < count; ++i) {
            const auto element = parts->item(i);
            const QString part = element ? element->innerText() : QString();
            // An element within one taken out already: its text went with that one's.
            if (part.isEmpty() || lastPart.contains(part))
                continue;
            const qsizetype at = text.indexOf(part, from);
            if (at < 0)
                continue;
            // The cut leaves a newline, so the text on either side cannot join into a match that
            // the page does not show.
            text.replace(at, part.size(), QLatin1Char('\n'));
            from = at + 1;
            lastPart = part;
        }
    }
    return containsIgnoringAsciiCase(text, word);
}

bool IHTMLDocument2::containsIgnoringAsciiCase(const QString &text, const QString &word)
{
    // Only a to z: Qt's case-insensitive compare would also fold other letters (ß, ſ, K).
    const auto upper = [](QString text) {
        for (QChar &c : text) {
            // Only a to z are raised; every other character, Latin or not, is compared unchanged.
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - ('a' - 'A'));
        }
        return text;
    };
    return upper(text).contains(upper(word));
}

QString IHTMLDocument2::attributeDigest(const QString &tagName, const QString &name)
{
    const auto members = all()->tags(tagName);
    const int count = members->length();
    // Example: two elements with values "a" and "" give "2\n1:a\n0:"; the count and the length
    // prefixes keep "ab" apart from "a" followed by "b".
    QString digest = QString::number(count);
    for (int i = 0; i < count; ++i) {
        // A null item counts as an empty value, so it still adds "\n0:" and keeps the positions of
        // later values.
        const QString value = members->item(i) ? members->item(i)->getAttribute(name) : QString();
        // Each value with its length: no two lists of values give the same text.
        digest += QLatin1Char('\n') + QString::number(value.size()) + QLatin1Char(':') + value;
    }
    return digest;
}

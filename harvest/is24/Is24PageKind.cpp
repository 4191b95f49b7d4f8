/*
 * Tells a portal page's kind in three stages: the title, then a few chosen elements, then, only
 * for a page without a heading, the body text. At every stage a bot-check sign outranks a
 * withdrawn sign. A page that shows neither counts as a listing.
 */
#include "harvest/is24/Is24PageKind.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "harvest/PageElements.h"

#include <QStringList>

namespace {

const QStringList &botTexts()
{
    static const QStringList texts = {
        QStringLiteral("Ich bin kein Roboter"),
        QStringLiteral("Warum haben wir deine Suchanfragen blockiert?"),
        QStringLiteral("Warum haben wir deine Anfrage blockiert?"),
        QStringLiteral("Gleich geht's weiter"),
        QStringLiteral("Gleich geht\u2019s weiter"),
    };
    return texts;
}

const QStringList &withdrawnTexts()
{
    static const QStringList texts = {
        QStringLiteral("Angebot wurde deaktiviert"),
        QStringLiteral("nicht gefunden"),
    };
    return texts;
}

bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (text.contains(needle))
            return true;
    }
    return false;
}

} // namespace

Is24PageKind::Kind Is24PageKind::of(IHTMLDocument2 &document, bool hasHeading)
{
    const QString title = document.title();
    // A bot text in the title decides at once, before any element is queried.
    if (containsAny(title, botTexts()))
        return Kind::BotCheck;
    bool withdrawn = containsAny(title, withdrawnTexts());
    bool botCheck = false;
    forEachElement(*document.querySelectorAll(
                       QStringLiteral("#captcha-container, awswaf-captcha, div.status-message")),
                   [&](IHTMLElement &element) {
                       // Only "div.status-message" carries that class among the three selectors,
                       // so any other match is a captcha element; a status message counts only
                       // through its text.
                       if (element.getAttribute(QStringLiteral("classname"))
                               .split(QLatin1Char(' '))
                               .contains(QLatin1String("status-message"))) {
                           withdrawn =
                               withdrawn || containsAny(element.innerText(), withdrawnTexts());
                       } else {
                           botCheck = true;
                       }
                   });
    // A captcha element outranks a withdrawn text found in the title or in a status message.
    if (botCheck)
        return Kind::BotCheck;
    if (withdrawn)
        return Kind::Withdrawn;
    // The body text is read only here, and its withdrawn texts are narrower than the title's:
    // "nicht gefunden" alone is not enough, it must follow "Angebot" or "Objekt".
    if (!hasHeading) {
        const QString text = document.body()->innerText();
        if (containsAny(text, botTexts()))
            return Kind::BotCheck;
        if (text.contains(QLatin1String("Angebot wurde deaktiviert")) ||
            text.contains(QLatin1String("Angebot nicht gefunden")) ||
            text.contains(QLatin1String("Objekt nicht gefunden")))
            return Kind::Withdrawn;
    }
    // A page with a heading and no mark in title or elements, or with no mark at all, is a
    // listing.
    return Kind::Listing;
}

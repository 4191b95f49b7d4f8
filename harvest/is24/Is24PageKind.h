#pragma once

class IHTMLDocument2;

// What kind of page the portal answered with: a listing page (result list or exposé), its
// bot check, or a listing that is withdrawn or missing.
//
// Bot check: the title or the text "Ich bin kein Roboter", "Warum haben wir deine
// Suchanfragen blockiert?" or "Warum haben wir deine Anfrage blockiert?", a
// "#captcha-container" or "awswaf-captcha" element, or the self-clearing "Gleich geht's
// weiter" page. Withdrawn or missing: "Angebot wurde deaktiviert" or "nicht gefunden" in the
// title or in a "div.status-message".
//
// The page's text is read only for a page without a heading (these pages have none): a
// listing with a heading is told by its title and elements, at the cost of two page calls.
class Is24PageKind
{
public:
    enum class Kind
    {
        Listing,
        BotCheck,
        Withdrawn,
    };

    static Kind of(IHTMLDocument2 &document, bool hasHeading);
};

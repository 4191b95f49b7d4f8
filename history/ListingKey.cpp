/*
 * Builds the string that identifies a listing across searches: an exposé number, else a normalized
 * address, else the link, else title with post code and place. Each key carries a prefix naming
 * its kind ("expose:", "address:", "link:", "text:"), so keys of different kinds never coincide.
 */
#include "history/ListingKey.h"

#include <QRegularExpression>

namespace {

// Blanks collapsed and case folded, so "Hauptstraße  5" and "hauptstraße 5" agree.
QString normalized(const QString &text)
{
    return text.simplified().toCaseFolded();
}

} // namespace

QString ListingKey::exposeNumber(const QString &link)
{
    // One to thirty digits, and the lookahead refuses a longer run, so a number is never taken cut
    // off; a link with more digits than that yields no number at all.
    static const QRegularExpression expose(QStringLiteral("/expose/(\\d{1,30})(?!\\d)"));
    const QRegularExpressionMatch match = expose.match(link);
    if (!match.hasMatch())
        return QString();
    // Leading zeros name the same exposé.
    QString digits = match.captured(1);
    // One digit is always kept, so "000" gives "0" rather than an empty string; "/expose/0123"
    // gives "123", the same as "/expose/123".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString ListingKey::fromLink(const QString &link)
{
    const QString trimmed = link.trimmed();
    const QString number = exposeNumber(trimmed);
    if (!number.isEmpty())
        return QStringLiteral("expose:") + number;
    return trimmed.isEmpty() ? QString() : QStringLiteral("link:") + trimmed;
}

QString ListingKey::of(const Listing &listing)
{
    const QString link = listing.Link.trimmed();
    // An exposé number outranks the address, even when the row also names its street.
    if (!exposeNumber(link).isEmpty())
        return fromLink(link);
    const QString street = normalized(listing.Strasse);
    const QString postCode = normalized(listing.PLZ);
    const QString place = normalized(listing.Ort);
    if (!street.isEmpty())
        return QStringLiteral("address:%1|%2|%3").arg(street, postCode, place);
    if (!link.isEmpty())
        return fromLink(link);
    const QString title = normalized(listing.Titel);
    // Only when title, post code and place are all empty after normalizing is the key empty, which
    // marks a row that cannot be matched.
    if (title.isEmpty() && postCode.isEmpty() && place.isEmpty())
        return QString();
    return QStringLiteral("text:%1|%2|%3").arg(title, postCode, place);
}

/*
 * Builds the plain texts of a run's outcomes. noticeText puts the watched-listing lines of all
 * outcomes first and then adds one changeLine per search that found something. Each name passes
 * through shortName so it stays on one line.
 */
#include "app/searches/RunReport.h"

#include "history/SightingMark.h"

QString RunReport::shortName(const QString &name, int chars)
{
    // simplified() turns line breaks and runs of spaces into single spaces.
    const QString oneLine = name.simplified();
    if (oneLine.size() <= chars)
        return oneLine;
    // Keeps the result at exactly chars characters including the ellipsis: a 100-character name
    // with chars 80 becomes 79 characters plus "…".
    return oneLine.left(chars - 1) + QChar(0x2026);
}

QStringList RunReport::watchedLines(const QList<SearchOutcome> &outcomes)
{
    QStringList lines;
    for (const SearchOutcome &outcome : outcomes) {
        for (const WatchedChange &change : outcome.changes.watched) {
            const QString title = shortName(change.title);
            // A listing that is gone is reported as gone even if it also carries prices.
            const QString line = change.gone
                                     ? QStringLiteral("Gemerkt, nicht mehr gefunden: ") + title
                                     : QStringLiteral("Gemerkt, günstiger: %1 (%2 → %3)")
                                           .arg(title, SightingMark::euros(change.previousPrice),
                                                SightingMark::euros(change.price));
            // Two searches that share a listing name it once.
            if (!lines.contains(line))
                lines.append(line);
        }
    }
    return lines;
}

QString RunReport::changeLine(const SearchOutcome &outcome)
{
    QStringList parts;
    // Zero counts are left out: added 3 and cheaper 0 give "3 neue – Leipzig Altbau".
    if (outcome.changes.added > 0)
        parts.append(QStringLiteral("%1 neue").arg(outcome.changes.added));
    if (outcome.changes.cheaper > 0)
        parts.append(QStringLiteral("%1 günstiger").arg(outcome.changes.cheaper));
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" – ") +
           shortName(outcome.search.name);
}

QString RunReport::noticeText(const QList<SearchOutcome> &outcomes)
{
    QStringList lines = watchedLines(outcomes);
    for (const SearchOutcome &outcome : outcomes) {
        const QString line = changeLine(outcome);
        if (!line.isEmpty())
            lines.append(line);
    }
    // One line per entry; no lines give an empty string.
    return lines.join(QLatin1Char('\n'));
}

#pragma once

#include "history/SavedSearchStore.h"
#include "history/SearchChanges.h"

#include <QList>
#include <QString>
#include <QStringList>

// How one saved search fared in a run of all of them.
struct SearchOutcome
{
    SavedSearch search;
    // Its result list could not be loaded; loadError says why and nothing was searched.
    bool loadFailed = false;
    QString loadError;
    // The history recorded the search, and changes holds what it changed.
    bool recorded = false;
    SearchChanges changes;
    // A stop ended the search (and the run).
    bool stopped = false;
};

// The texts of a run's outcomes, for the summary window and the desktop notice. Names are
// plain text and are never read as markup.
class RunReport
{
public:
    // The marked listings that a run found cheaper or no longer found, named first:
    // "Gemerkt, günstiger: Altbau am Park (250.000 € → 239.000 €)",
    // "Gemerkt, nicht mehr gefunden: Altbau am Park".
    static QStringList watchedLines(const QList<SearchOutcome> &outcomes);
    // "3 neue, 1 günstiger – Leipzig Altbau"; empty when it found nothing new and nothing
    // cheaper.
    static QString changeLine(const SearchOutcome &outcome);
    // The notice's text: the marked listings first, then one line per search that found new
    // or cheaper listings; empty when there is nothing to tell.
    static QString noticeText(const QList<SearchOutcome> &outcomes);
    static QString noticeTitle() { return QStringLiteral("Tessaly: neue Angebote"); }
    // A name cut to at most chars characters, "…" at its end when cut.
    static QString shortName(const QString &name, int chars = 80);
};

#pragma once

#include "history/HistoryTable.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// The listings the user marked ("Merken"), each with a note of theirs, in the history store's
// file. A listing is named by its key (ListingKey), so a mark outlives the listing's rows and
// an emptied history.
class WatchList : public HistoryTable
{
public:
    explicit WatchList(HistoryStore &store) : HistoryTable(store) {}

    // Every marked key with its note; empty on failure.
    QHash<QString, QString> notes();
    // The marked listings of the history by their id, with their notes.
    QHash<qint64, QString> listingNotes();
    // Marks key (since since); a mark already there keeps its note.
    bool watch(const QString &key, const QDateTime &since);
    bool unwatch(const QString &key);
    // Sets the note of key, marking it when it is not marked yet.
    bool setNote(const QString &key, const QString &note, const QDateTime &since);
};

#pragma once

#include <QString>

class HistoryStore;
class QWidget;

// "Merken" and "Notiz…" of the result list and the history window: marks a listing (by its
// key, ListingKey) on the watch list or takes the mark away, and asks for its note. A store
// that fails is told in a box over parent; nothing changes then.
class WatchActions
{
public:
    // False when store is null or failed.
    static bool setWatched(QWidget *parent, HistoryStore *store, const QString &key, bool watched);
    // Asks for the note of key (its note so far in the field) and keeps it, marking the
    // listing; false when the user cancelled or the store failed.
    static bool editNote(QWidget *parent, HistoryStore *store, const QString &key);
    static QString watchText() { return QStringLiteral("Merken"); }
    static QString noteText() { return QStringLiteral("Notiz…"); }
};

#pragma once

#include "history/HistoryTable.h"

#include <QList>
#include <QString>

// A marked listing (WatchList) that a search found cheaper or no longer found. Prices in whole
// euros.
struct WatchedChange
{
    QString title;
    QString place;
    bool gone = false;
    double previousPrice = 0;
    double price = 0;
};

// What one recorded search changed in the history: its rows; the listings it saw first; those
// whose price it found lower or higher than at their previous sighting; those that the
// previous complete search of the same start address found and it did not (only when it ran
// to its end itself); and the marked listings among the cheaper and the missing ones.
struct SearchChanges
{
    QString startAddress;
    int rows = 0;
    int added = 0;
    int cheaper = 0;
    int dearer = 0;
    int gone = 0;
    bool stopped = false;
    QList<WatchedChange> watched;
};

// Reads SearchChanges from the history store's file.
class SearchChangeReader : public HistoryTable
{
public:
    explicit SearchChangeReader(HistoryStore &store) : HistoryTable(store) {}

    // The latest search recorded; 0 when there is none or on failure.
    qint64 latestSearch();
    // What search changed; false on failure.
    bool read(qint64 search, SearchChanges &changes);
    // Every listing that a search of startAddress recorded a row of.
    QList<qint64> listingsOf(const QString &startAddress);
};

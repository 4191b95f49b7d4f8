#pragma once

#include "history/HistoryTable.h"

#include <QList>
#include <QString>

// A search the user saved: a result list of the portal under a name of their choice, kept as
// written (any characters, any length).
struct SavedSearch
{
    qint64 id = 0;
    QString name;
    QString address;
};

// The saved searches in the history store's file, in the user's order.
class SavedSearchStore : public HistoryTable
{
public:
    explicit SavedSearchStore(HistoryStore &store) : HistoryTable(store) {}

    // In the user's order; empty on failure.
    QList<SavedSearch> all();
    // Saves a search after the others; its id, or 0 on failure.
    qint64 add(const QString &name, const QString &address);
    bool rename(qint64 id, const QString &name);
    bool remove(qint64 id);
    // Puts the searches into the order of ids; searches not named keep their place after them.
    bool setOrder(const QList<qint64> &ids);
};

/*
 * Keeps saved searches in the saved_searches table, each row with an ordering position. all()
 * reads them by position and then id, add() appends behind the highest position, and setOrder()
 * rewrites positions inside one transaction. Every method reports failure through the HistoryTable
 * state.
 */
#include "history/SavedSearchStore.h"

#include <QVariant>

QList<SavedSearch> SavedSearchStore::all()
{
    QList<SavedSearch> result;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, name, address FROM saved_searches ORDER BY position, id"));
    if (!exec(q))
        return result;
    while (q.next())
        result.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return result;
}

qint64 SavedSearchStore::add(const QString &name, const QString &address)
{
    QSqlQuery q = query();
    // COALESCE gives the first search of an empty table position 1; later ones get one more than
    // the current highest.
    q.prepare(QStringLiteral("INSERT INTO saved_searches(name, address, position) VALUES(?, ?, "
                             "(SELECT COALESCE(MAX(position), 0) + 1 FROM saved_searches))"));
    q.addBindValue(name);
    q.addBindValue(address);
    if (!exec(q))
        return 0;
    return q.lastInsertId().toLongLong();
}

bool SavedSearchStore::rename(qint64 id, const QString &name)
{
    QSqlQuery q = query();
    q.prepare(QStringLiteral("UPDATE saved_searches SET name = ? WHERE id = ?"));
    q.addBindValue(name);
    q.addBindValue(id);
    return exec(q);
}

bool SavedSearchStore::remove(qint64 id)
{
    QSqlQuery q = query();
    q.prepare(QStringLiteral("DELETE FROM saved_searches WHERE id = ?"));
    q.addBindValue(id);
    return exec(q);
}

bool SavedSearchStore::setOrder(const QList<qint64> &ids)
{
    return transaction([&] {
        QSqlQuery q = query();
        // Those not named go behind the named ones, in their old order.
        q.prepare(QStringLiteral("UPDATE saved_searches SET position = position + ?"));
        q.addBindValue(ids.size() + 1);
        if (!exec(q))
            return false;
        // The one prepared statement is bound again for each id; an id not in the table changes no
        // row and is not a failure.
        q.prepare(QStringLiteral("UPDATE saved_searches SET position = ? WHERE id = ?"));
        for (int i = 0; i < ids.size(); ++i) {
            q.addBindValue(i + 1);
            q.addBindValue(ids.at(i));
            if (!exec(q))
                return false;
        }
        return true;
    });
}

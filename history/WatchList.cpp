/*
 * Reads and writes the watched table, which holds one row per listing key with a note and the time
 * it was marked. notes() returns every mark, while listingNotes() returns only marks whose key
 * belongs to a listing recorded in the history, keyed by that listing's id.
 */
#include "history/WatchList.h"

#include <QVariant>

QHash<QString, QString> WatchList::notes()
{
    QHash<QString, QString> result;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT key, note FROM watched"));
    if (!exec(q))
        return result;
    while (q.next())
        result.insert(q.value(0).toString(), q.value(1).toString());
    return result;
}

QHash<qint64, QString> WatchList::listingNotes()
{
    QHash<qint64, QString> result;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    // The inner join drops marks whose key no listing in the history carries.
    q.prepare(
        QStringLiteral("SELECT l.id, w.note FROM watched w JOIN listings l ON l.key = w.key"));
    if (!exec(q))
        return result;
    while (q.next())
        result.insert(q.value(0).toLongLong(), q.value(1).toString());
    return result;
}

bool WatchList::watch(const QString &key, const QDateTime &since)
{
    QSqlQuery q = query();
    // OR IGNORE leaves an existing row, with its note and its since, as it was.
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO watched(key, since) VALUES(?, ?)"));
    q.addBindValue(key);
    // The time is stored as milliseconds since the epoch.
    q.addBindValue(since.toMSecsSinceEpoch());
    return exec(q);
}

bool WatchList::unwatch(const QString &key)
{
    QSqlQuery q = query();
    q.prepare(QStringLiteral("DELETE FROM watched WHERE key = ?"));
    q.addBindValue(key);
    return exec(q);
}

bool WatchList::setNote(const QString &key, const QString &note, const QDateTime &since)
{
    QSqlQuery q = query();
    // On a key already marked only the note is replaced; since keeps the time of the first
    // marking.
    q.prepare(QStringLiteral("INSERT INTO watched(key, note, since) VALUES(?, ?, ?) ON "
                             "CONFLICT(key) DO UPDATE SET note = excluded.note"));
    q.addBindValue(key);
    q.addBindValue(note);
    q.addBindValue(since.toMSecsSinceEpoch());
    return exec(q);
}

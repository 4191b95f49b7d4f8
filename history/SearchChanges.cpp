/*
 * Summarises one recorded search from the searches, listings, sightings and watched tables. read()
 * runs its queries one after another on a single QSqlQuery: the search's own row, the ids of
 * watched listings, the count of listings first seen, a price comparison per listing and, for a
 * search that was not stopped, the listings it no longer found. Any failing query makes read()
 * return false, leaving changes partly filled.
 */
#include "history/SearchChanges.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <cmath>
#include <limits>

namespace {

double number(const QVariant &value)
{
    // A NULL price becomes NaN, which read() uses to leave a listing with a missing price out of
    // every comparison.
    return value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.toDouble();
}

} // namespace

qint64 SearchChangeReader::latestSearch()
{
    QSqlQuery q = query();
    q.prepare(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM searches"));
    if (!exec(q) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

bool SearchChangeReader::read(qint64 search, SearchChanges &changes)
{
    // Reset first, so that no figure of an earlier call survives an early return.
    changes = SearchChanges();
    QSqlQuery q = query();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT start_address, rows_added, stopped, ended FROM searches "
                             "WHERE id = ?"));
    q.addBindValue(search);
    if (!exec(q) || !q.next())
        return false;
    const QString address = q.value(0).toString();
    changes.startAddress = address;
    changes.rows = q.value(1).toInt();
    // A search with no end recorded counts as stopped, just like one marked stopped.
    changes.stopped = q.value(2).toInt() != 0 || q.value(3).isNull();
    // Releases the active result before the same query object is prepared again.
    q.finish();

    // Ids of the listings whose key is marked, found by joining on listings.key; marks whose key
    // no listing has drop out.
    QSet<qint64> watched;
    q.prepare(QStringLiteral("SELECT l.id FROM watched w JOIN listings l ON l.key = w.key"));
    if (!exec(q))
        return false;
    while (q.next())
        watched.insert(q.value(0).toLongLong());

    q.prepare(QStringLiteral("SELECT COUNT(*) FROM listings WHERE first_search = ?"));
    q.addBindValue(search);
    if (!exec(q) || !q.next())
        return false;
    changes.added = q.value(0).toInt();

    // Each listing's first row of this search against its latest sighting of an earlier one.
    q.prepare(QStringLiteral(
        "SELECT s.listing, s.price, (SELECT p.price FROM sightings p WHERE p.listing = "
        "s.listing AND p.search < s.search ORDER BY p.id DESC LIMIT 1), l.title, l.place FROM "
        "sightings s JOIN listings l ON l.id = s.listing WHERE s.search = ? ORDER BY s.id"));
    q.addBindValue(search);
    if (!exec(q))
        return false;
    QSet<qint64> compared;
    while (q.next()) {
        const qint64 listing = q.value(0).toLongLong();
        // A listing sighted several times in this search is compared only once, on its first row,
        // since the query orders by sighting id.
        if (compared.contains(listing))
            continue;
        compared.insert(listing);
        const double price = number(q.value(1));
        const double previous = number(q.value(2));
        // A missing current price, a listing with no earlier sighting, or an equal price counts
        // neither way; e.g. 239000 against a previous 250000 counts as cheaper.
        if (std::isnan(price) || std::isnan(previous) || price == previous)
            continue;
        if (price > previous) {
            ++changes.dearer;
            continue;
        }
        ++changes.cheaper;
        // Only cheaper watched listings are reported one by one; dearer ones are only counted.
        if (watched.contains(listing))
            changes.watched.append(
                {q.value(3).toString(), q.value(4).toString(), false, previous, price});
    }

    if (changes.stopped)
        return true;
    // Found last by the previous complete search of this start address, so not by this one.
    q.prepare(QStringLiteral(
        "SELECT id, title, place, price FROM listings WHERE last_search = (SELECT id FROM "
        "searches WHERE start_address = ? AND id < ? AND ended IS NOT NULL AND stopped = 0 "
        "ORDER BY id DESC LIMIT 1)"));
    q.addBindValue(address);
    q.addBindValue(search);
    if (!exec(q))
        return false;
    // Each row counts as gone; a gone listing has no new price, so its last known price is given
    // as both the previous and the current one.
    while (q.next()) {
        ++changes.gone;
        if (watched.contains(q.value(0).toLongLong())) {
            const double price = number(q.value(3));
            changes.watched.append(
                {q.value(1).toString(), q.value(2).toString(), true, price, price});
        }
    }
    return true;
}

QList<qint64> SearchChangeReader::listingsOf(const QString &startAddress)
{
    QList<qint64> result;
    QSqlQuery q = query();
    q.setForwardOnly(true);
    // Each listing once, however many searches of this start address sighted it.
    q.prepare(QStringLiteral("SELECT DISTINCT listing FROM sightings WHERE search IN (SELECT id "
                             "FROM searches WHERE start_address = ?)"));
    q.addBindValue(startAddress);
    if (!exec(q))
        return result;
    while (q.next())
        result.append(q.value(0).toLongLong());
    return result;
}

/*
 * Keeps the search history in an SQLite file through Qt SQL, one named connection per store.
 * open() reads the layout version from user_version, a read that also reveals a file that is no
 * database. It switches a writable file to a write-ahead log, runs the layout steps up to
 * SchemaVersion, makes the override tables and prepares the four statements that record() reuses.
 * A search is written as beginSearch, then record() for each row and recordSeen for the other
 * addresses found, then endSearch. Each record() updates or inserts the listing and adds a
 * sighting in one transaction. Failures pass through fail(), which keeps a Failure class and the
 * driver's text for the caller; the read side returns searches, listings with a gone flag,
 * sightings and per-listing overrides.
 */
#include "history/HistoryStore.h"

#include "history/ListingKey.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QAtomicInteger>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Missing figures are NaN in memory and NULL in the file; bindable and number convert between the
// two.
constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

// SQLite's primary result codes, as Qt SQL hands them on in nativeErrorCode().
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

QString nextConnectionName()
{
    // Qt SQL keys connections by name, and adding one under a name already in use replaces it. The
    // atomic counter gives each store its own name.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("tessaly-history-%1").arg(++counter);
}

// A figure of the listing as its cell shows it: finite number or NaN.
double figure(const Listing &listing, int column)
{
    const std::optional<long double> value = ListingText::figure(listing, column);
    // An absent or infinite figure is kept as unknown, never as a number.
    if (!value || !std::isfinite(*value))
        return Unknown;
    return static_cast<double>(*value);
}

QVariant bindable(double value)
{
    // A null Double QVariant binds as SQL NULL.
    return std::isnan(value) ? QVariant(QMetaType(QMetaType::Double)) : QVariant(value);
}

double number(const QVariant &value)
{
    return value.isNull() ? Unknown : value.toDouble();
}

QDateTime timeOf(const QVariant &value)
{
    // Times are stored as milliseconds since the epoch, in UTC. NULL gives an invalid QDateTime.
    return value.isNull() ? QDateTime()
                          : QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

QString placeOf(const Listing &listing)
{
    // Trimmed after joining, so an empty part leaves no stray space: "12345" and "" give "12345".
    return QStringList{listing.PLZ.trimmed(), listing.Ort.trimmed()}
        .join(QLatin1Char(' '))
        .trimmed();
}

// The layout steps: step k brings a file from version k - 1 to version k.
QStringList migrationStep(int to)
{
    // Each case returns the statements of one step, and migrate() appends the user_version bump
    // itself. A version without a case gives no statements.
    switch (to) {
    case 1:
        return {
            QStringLiteral(
                "CREATE TABLE searches(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, "
                "ended INTEGER, start_address TEXT NOT NULL, rows_added INTEGER NOT "
                "NULL DEFAULT 0, stopped INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral(
                "CREATE TABLE listings(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                "first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, first_search "
                "INTEGER, last_search INTEGER, price REAL, rent REAL, yield REAL, title "
                "TEXT, place TEXT, link TEXT)"),
            QStringLiteral(
                "CREATE TABLE sightings(id INTEGER PRIMARY KEY, search INTEGER NOT NULL, "
                "listing INTEGER NOT NULL, seen INTEGER NOT NULL, price REAL, rent "
                "REAL, yield REAL, cells TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX sightings_listing ON sightings(listing, id)"),
        };
    case 2:
        // The new column is filled from each listing's earliest sighting by id, so older files get
        // a first price.
        return {
            QStringLiteral("ALTER TABLE listings ADD COLUMN first_price REAL"),
            QStringLiteral("UPDATE listings SET first_price = (SELECT s.price FROM sightings s "
                           "WHERE s.listing = listings.id ORDER BY s.id LIMIT 1)"),
        };
    case 3:
        return {
            QStringLiteral("CREATE TABLE saved_searches(id INTEGER PRIMARY KEY, name TEXT NOT "
                           "NULL, address TEXT NOT NULL, position INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE watched(key TEXT PRIMARY KEY, note TEXT NOT NULL "
                           "DEFAULT '', since INTEGER NOT NULL)"),
        };
    case 4:
        // The numbers of a listing's latest row that the investor's calculation reads.
        return {
            QStringLiteral("ALTER TABLE listings ADD COLUMN garage INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN rent_source INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN rent_actual INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN living_area REAL"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN year_built INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN object_type TEXT"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN post_code TEXT"),
        };
    case 5:
        // The exposé's own terms of the latest row: the rent in cents, the commission as
        // stated (its kind, its figure and whether VAT comes on top), the kind of property and
        // the units. Older rows keep NULL: the calculation then reads them as before.
        return {
            QStringLiteral("ALTER TABLE listings ADD COLUMN rent_month_cents INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN rent_year_cents INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN commission_kind INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN commission_value INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN commission_vat INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN property_kind INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN units INTEGER"),
            QStringLiteral("ALTER TABLE listings ADD COLUMN units_estimated INTEGER"),
        };
    case 6:
        // The Hausgeld per month the exposé of the latest row gives, in cents; older rows keep
        // NULL: none known.
        return {QStringLiteral("ALTER TABLE listings ADD COLUMN hausgeld_cents INTEGER")};
    default:
        return {};
    }
}

QVariant nullOr(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<qint64> wholeOrNone(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

// The figure of a commission: its rate, amount or monthly rents.
qint64 commissionValue(const Commission &c)
{
    // Only the field the kind uses is stored. None and Unknown store 0 and are told apart by
    // commission_kind.
    switch (c.kind) {
    case Commission::Kind::Rate:
        return c.rate.units;
    case Commission::Kind::Amount:
        return c.cents;
    case Commission::Kind::MonthlyRents:
        return c.monthsHundredths;
    case Commission::Kind::None:
    case Commission::Kind::Unknown:
        break;
    }
    return 0;
}

Commission commissionOf(const QVariant &kind, qint64 value, bool plusVat)
{
    // A NULL commission_kind, as in rows from before layout 5, reads as unknown.
    switch (kind.isNull() ? Commission::Kind::Unknown : Commission::Kind(kind.toInt())) {
    case Commission::Kind::None:
        return Commission::none();
    case Commission::Kind::Rate:
        return Commission::ofRate(Rate{value}, plusVat);
    case Commission::Kind::Amount:
        return Commission::ofAmount(value, plusVat);
    case Commission::Kind::MonthlyRents:
        return Commission::ofMonthlyRents(value, plusVat);
    case Commission::Kind::Unknown:
        break;
    }
    return Commission();
}

// Binds the numbers of a row the investor's calculation reads, in the order of the listing
// table's columns garage … post_code, rent_month_cents … units_estimated, hausgeld_cents.
void bindFigures(QSqlQuery &query, const Listing &row)
{
    // The order must match the sixteen placeholders that follow link in both the insert and the
    // update statement.
    query.addBindValue(row.Garage);
    query.addBindValue(int(row.rentSource));
    query.addBindValue(row.MieteIst);
    query.addBindValue(row.Wohnflaeche);
    query.addBindValue(row.Baujahr);
    query.addBindValue(row.Objektart);
    query.addBindValue(row.PLZ);
    query.addBindValue(nullOr(row.rentMonthCents));
    query.addBindValue(nullOr(row.rentYearCents));
    query.addBindValue(int(row.commission.kind));
    query.addBindValue(commissionValue(row.commission));
    query.addBindValue(row.commission.plusVat ? 1 : 0);
    // A missing kind binds as NULL, which listings() leaves unset when it reads the row back.
    query.addBindValue(row.kind ? QVariant(int(*row.kind)) : QVariant(QMetaType(QMetaType::Int)));
    query.addBindValue(row.units);
    query.addBindValue(row.unitsEstimated ? 1 : 0);
    query.addBindValue(nullOr(row.hausgeldCents));
}

} // namespace

HistoryStore::HistoryStore() : HistoryStore(Options()) {}

HistoryStore::HistoryStore(const Options &options)
    : m_options(options), m_connection(nextConnectionName())
{
}

HistoryStore::~HistoryStore()
{
    // Closing also removes the named connection from Qt SQL.
    close();
}

HistoryStore::Failure HistoryStore::failureOf(const QSqlError &error)
{
    // SQLite's extended codes carry the primary code in the low byte: 261 & 0xff = 5, which is
    // busy.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SqliteBusy:
    case SqliteLocked:
        return Failure::Locked;
    case SqliteReadOnly:
        return Failure::ReadOnly;
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return Failure::Damaged;
    case SqliteFull:
        return Failure::Full;
    case SqliteCantOpen:
        return Failure::CannotOpen;
    default:
        return Failure::Other;
    }
}

bool HistoryStore::fail(const QSqlError &error)
{
    // Always returns false, so callers can return its result directly.
    m_failure = failureOf(error);
    m_errorText = error.text();
    return false;
}

bool HistoryStore::exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    return fail(query.lastError());
}

bool HistoryStore::execText(const QString &statement)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    return fail(query.lastError());
}

bool HistoryStore::rollback(const QSqlError &error)
{
    // The error is recorded before ROLLBACK, and the rollback's own outcome is ignored, so the
    // first failure is the one kept.
    fail(error);
    return abort();
}

bool HistoryStore::abort()
{
    // Used directly when COMMIT fails, because execText has already recorded that failure.
    QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool HistoryStore::open(const QString &path)
{
    // Any earlier connection is dropped and the last failure cleared before a new attempt.
    close();
    m_path = path;
    m_failure = Failure::None;
    m_errorText.clear();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    // A lock held elsewhere is waited on for busyTimeoutMs milliseconds before SQLite reports
    // busy, which failureOf calls Locked.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_options.busyTimeoutMs);
    if (m_options.readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        fail(m_db.lastError());
        // An open error without a known SQLite code is reported as CannotOpen rather than Other.
        if (m_failure == Failure::Other)
            m_failure = Failure::CannotOpen;
        close();
        return false;
    }
    // Marked open now; each failing step below goes through close(), which clears the mark again.
    m_open = true;

    // The first read of the header tells a file that is no database.
    const int version = schemaVersion();
    // A negative version means the header read failed, and schemaVersion has already set the
    // failure.
    if (version < 0) {
        close();
        return false;
    }
    if (version > SchemaVersion) {
        m_failure = Failure::NewerVersion;
        m_errorText = QStringLiteral("layout version %1").arg(version);
        close();
        return false;
    }
    // The journal mode and the synchronous setting write to the file, so a read-only store skips
    // them.
    if (!m_options.readOnly) {
        // A write-ahead log: a reader never blocks the search's writes, and a commit is one
        // append. With synchronous=NORMAL a commit survives the program's crash or kill.
        if (!execText(QStringLiteral("PRAGMA journal_mode=WAL")) ||
            !execText(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
            close();
            return false;
        }
    }
    // Caps the file at that many pages. A write beyond the cap fails with SQLite's full code,
    // reported as Full.
    if (m_options.maxPageCount > 0 &&
        !execText(QStringLiteral("PRAGMA max_page_count=%1").arg(m_options.maxPageCount))) {
        close();
        return false;
    }
    // The order matters, because the prepared statements name columns that only the layout steps
    // add.
    if (!migrate(version) || !createOverridesTable() || !prepareStatements()) {
        close();
        return false;
    }
    return true;
}

void HistoryStore::close()
{
    // The prepared queries belong to the connection, so they go first. removeDatabase follows only
    // once m_db no longer refers to the connection.
    m_findListing.reset();
    m_insertListing.reset();
    m_updateListing.reset();
    m_insertSighting.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

int HistoryStore::schemaVersion()
{
    QSqlQuery query(m_db);
    // A new, empty file reads user_version 0, so migrate() then runs every step from 1.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        fail(query.lastError());
        // A failed header read without a specific code is taken as a damaged file.
        if (m_failure == Failure::None || m_failure == Failure::Other)
            m_failure = Failure::Damaged;
        return -1;
    }
    return query.value(0).toInt();
}

bool HistoryStore::migrate(int from)
{
    // Each step runs in its own transaction together with its user_version bump, so a failure
    // leaves the file at the last completed version. Starting from 4, steps 5, 6 … up to
    // SchemaVersion run.
    for (int to = from + 1; to <= SchemaVersion; ++to) {
        // IMMEDIATE takes the write lock at once, so a competing writer makes this fail before any
        // statement runs.
        if (!execText(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        QStringList steps = migrationStep(to);
        steps.append(QStringLiteral("PRAGMA user_version=%1").arg(to));
        for (const QString &statement : steps) {
            QSqlQuery query(m_db);
            if (!query.exec(statement))
                return rollback(query.lastError());
        }
        // A failed COMMIT is already recorded by execText; abort() only rolls back.
        if (!execText(QStringLiteral("COMMIT")))
            return abort();
    }
    return true;
}

bool HistoryStore::createOverridesTable()
{
    // Made where missing, beside the versioned layout: a file without it is read as one
    // without overrides.
    if (m_options.readOnly)
        return true;
    // IF NOT EXISTS makes these statements do nothing on every later open.
    return execText(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS listing_overrides(key TEXT PRIMARY KEY, "
               "cold_rent_cents INTEGER, hausgeld_share_cents INTEGER, commission_units "
               "INTEGER, land INTEGER)")) &&
           // The tax figures in a table beside it, so older files keep theirs as they are.
           execText(QStringLiteral("CREATE TABLE IF NOT EXISTS listing_tax_overrides(key TEXT "
                                   "PRIMARY KEY, building_share_units INTEGER, "
                                   "degressive_afa INTEGER)"));
}

bool HistoryStore::prepareStatements()
{
    // A failed prepare records its error and stops the chain of && below.
    const auto prepare = [this](std::unique_ptr<QSqlQuery> &query, const QString &text) {
        query = std::make_unique<QSqlQuery>(m_db);
        if (query->prepare(text))
            return true;
        return fail(query->lastError());
    };
    // Returns id, first_search, first_seen, price and the latest sighting's time, which record()
    // reads by position.
    return prepare(m_findListing,
                   // The time of the latest sighting, not last_seen: a search that only saw
                   // the listing read no price.
                   QStringLiteral("SELECT id, first_search, first_seen, price, (SELECT s.seen "
                                  "FROM sightings s WHERE s.listing = listings.id ORDER BY s.id "
                                  "DESC LIMIT 1) FROM listings WHERE key = ?")) &&
           prepare(m_insertListing,
                   QStringLiteral("INSERT INTO listings(key, first_seen, last_seen, first_search, "
                                  "last_search, price, rent, yield, title, place, link, "
                                  "garage, rent_source, rent_actual, living_area, year_built, "
                                  "object_type, post_code, rent_month_cents, rent_year_cents, "
                                  "commission_kind, commission_value, commission_vat, "
                                  "property_kind, units, units_estimated, hausgeld_cents, "
                                  "first_price) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           prepare(m_updateListing,
                   QStringLiteral("UPDATE listings SET last_seen = ?, last_search = ?, price = ?, "
                                  "rent = ?, yield = ?, title = ?, place = ?, link = ?, garage = "
                                  "?, rent_source = ?, rent_actual = ?, living_area = ?, "
                                  "year_built = ?, object_type = ?, post_code = ?, "
                                  "rent_month_cents = ?, rent_year_cents = ?, commission_kind = "
                                  "?, commission_value = ?, commission_vat = ?, property_kind = "
                                  "?, units = ?, units_estimated = ?, hausgeld_cents = ? WHERE "
                                  "id = ?")) &&
           prepare(
               m_insertSighting,
               QStringLiteral("INSERT INTO sightings(search, listing, seen, price, rent, yield, "
                              "cells) VALUES(?, ?, ?, ?, ?, ?, ?)"));
}

qint64 HistoryStore::beginSearch(const QString &startAddress, const QDateTime &started)
{
    // 0 stands for no search; SQLite assigns row ids from 1.
    if (!m_open)
        return 0;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO searches(started, start_address) VALUES(?, ?)"));
    query.addBindValue(started.toMSecsSinceEpoch());
    query.addBindValue(startAddress);
    if (!exec(query))
        return 0;
    return query.lastInsertId().toLongLong();
}

bool HistoryStore::endSearch(qint64 search, const QDateTime &ended, int rowsAdded, bool stopped)
{
    if (!m_open)
        return false;
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("UPDATE searches SET ended = ?, rows_added = ?, stopped = ? WHERE id = ?"));
    query.addBindValue(ended.toMSecsSinceEpoch());
    query.addBindValue(rowsAdded);
    query.addBindValue(stopped ? 1 : 0);
    query.addBindValue(search);
    return exec(query);
}

bool HistoryStore::recordSeen(qint64 search, const QStringList &keys, const QDateTime &seen)
{
    if (!m_open)
        return false;
    // With nothing to note, no transaction is opened.
    if (keys.isEmpty())
        return true;
    if (!execText(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // A listing this search recorded as a row keeps that sighting's time.
    QSqlQuery update(m_db);
    // Only moves forward: a listing whose last_search is this search, where it was recorded as a
    // row, or a later one is left as it is. A key without a listing matches nothing.
    update.prepare(QStringLiteral("UPDATE listings SET last_seen = ?, last_search = ? WHERE key "
                                  "= ? AND (last_search IS NULL OR last_search < ?)"));
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        update.addBindValue(seen.toMSecsSinceEpoch());
        update.addBindValue(search);
        update.addBindValue(key);
        update.addBindValue(search);
        if (!update.exec())
            return rollback(update.lastError());
    }
    if (!execText(QStringLiteral("COMMIT")))
        return abort();
    return true;
}

int HistoryStore::closeBrokenOff()
{
    if (!m_open)
        return -1;
    QSqlQuery query(m_db);
    // Searches without an end are those whose endSearch never ran.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM searches WHERE ended IS NULL")) ||
        !query.next()) {
        fail(query.lastError());
        return -1;
    }
    const int open = query.value(0).toInt();
    // Releases the read before the write on the same connection.
    query.finish();
    if (open == 0)
        return 0;
    // Each open search gets rows_added from its sightings, an end time at its latest sighting (or
    // at its start when it has none), and stopped = 1. That way listings() never takes it as a
    // finished search.
    if (!execText(QStringLiteral(
            "UPDATE searches SET rows_added = (SELECT COUNT(*) FROM sightings s WHERE s.search = "
            "searches.id), ended = COALESCE((SELECT MAX(s.seen) FROM sightings s WHERE s.search = "
            "searches.id), started), stopped = 1 WHERE ended IS NULL")))
        return -1;
    return open;
}

bool HistoryStore::record(qint64 search, const Listing &row, QChar decimalSeparator,
                          const QDateTime &seen, SightingMark *mark)
{
    // Cleared first, so any failure below leaves the caller with no mark.
    if (mark)
        *mark = SightingMark();
    if (!m_open)
        return false;
    const QString key = ListingKey::of(row);
    // A row without a key is not recorded, and this is not a failure.
    if (key.isEmpty())
        return true;
    // Everything is read from the row before the transaction begins, so the write lock is held
    // only for the statements.
    const double price = figure(row, ResultColumns::Preis);
    const double rent = figure(row, ResultColumns::Miete);
    const double yield = figure(row, ResultColumns::Rendite);
    const qint64 when = seen.toMSecsSinceEpoch();
    const QString title = row.Titel;
    const QString place = placeOf(row);
    const QString link = row.Link;
    const QStringList cells = ListingText::cells(row, decimalSeparator);

    if (!execText(QStringLiteral("BEGIN IMMEDIATE")))
        return false;

    SightingMark result;
    result.price = price;
    m_findListing->addBindValue(key);
    if (!m_findListing->exec())
        return rollback(m_findListing->lastError());
    qint64 listing = 0;
    if (m_findListing->next()) {
        listing = m_findListing->value(0).toLongLong();
        const qint64 firstSearch = m_findListing->value(1).toLongLong();
        const QDateTime firstSeen = timeOf(m_findListing->value(2));
        const double previousPrice = number(m_findListing->value(3));
        const QDateTime previousSeen = timeOf(m_findListing->value(4));
        // Releases the SELECT so the prepared statement can run again on the next record().
        m_findListing->finish();
        if (firstSearch == search) {
            // Seen twice in one search (one exposé under two addresses): still new.
            result.kind = RowMark::New;
            result.since = firstSeen;
        } else if (!std::isnan(price) && !std::isnan(previousPrice) && price != previousPrice) {
            // Compared with the stored price, the one from the listing's latest row. Stored 250000
            // and now 240000 give Cheaper, with previousPrice 250000 and since set to the latest
            // sighting's time. An unknown price on either side gives no mark.
            result.kind = price < previousPrice ? RowMark::Cheaper : RowMark::Dearer;
            result.previousPrice = previousPrice;
            result.since = previousSeen;
        }
        // Bound in the order of m_updateListing's placeholders, with the listing id last.
        QSqlQuery &update = *m_updateListing;
        update.addBindValue(when);
        update.addBindValue(search);
        update.addBindValue(bindable(price));
        update.addBindValue(bindable(rent));
        update.addBindValue(bindable(yield));
        update.addBindValue(title);
        update.addBindValue(place);
        update.addBindValue(link);
        bindFigures(update, row);
        update.addBindValue(listing);
        if (!update.exec())
            return rollback(update.lastError());
    } else {
        m_findListing->finish();
        // On a first sighting, first and last seen are the same, so are first and last search, and
        // first_price is the current price.
        result.kind = RowMark::New;
        result.since = seen;
        QSqlQuery &insert = *m_insertListing;
        insert.addBindValue(key);
        insert.addBindValue(when);
        insert.addBindValue(when);
        insert.addBindValue(search);
        insert.addBindValue(search);
        insert.addBindValue(bindable(price));
        insert.addBindValue(bindable(rent));
        insert.addBindValue(bindable(yield));
        insert.addBindValue(title);
        insert.addBindValue(place);
        insert.addBindValue(link);
        bindFigures(insert, row);
        // first_price is the insert's last placeholder, after the values bindFigures adds.
        insert.addBindValue(bindable(price));
        if (!insert.exec())
            return rollback(insert.lastError());
        listing = insert.lastInsertId().toLongLong();
    }

    // A sighting is added in both cases; its cells are kept as a compact JSON array of the row's
    // texts.
    QSqlQuery &sighting = *m_insertSighting;
    sighting.addBindValue(search);
    sighting.addBindValue(listing);
    sighting.addBindValue(when);
    sighting.addBindValue(bindable(price));
    sighting.addBindValue(bindable(rent));
    sighting.addBindValue(bindable(yield));
    sighting.addBindValue(QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(cells)).toJson(QJsonDocument::Compact)));
    if (!sighting.exec())
        return rollback(sighting.lastError());
    if (!execText(QStringLiteral("COMMIT")))
        return abort();
    // The mark reaches the caller only after the commit has succeeded.
    if (mark)
        *mark = result;
    return true;
}

QList<SearchRecord> HistoryStore::searches()
{
    QList<SearchRecord> result;
    if (!m_open)
        return result;
    QSqlQuery query(m_db);
    // Each row is read once, in order, so Qt need not keep the earlier ones.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, started, ended, start_address, rows_added, stopped "
                                   "FROM searches ORDER BY id"))) {
        fail(query.lastError());
        return result;
    }
    while (query.next()) {
        SearchRecord search;
        search.id = query.value(0).toLongLong();
        search.started = timeOf(query.value(1));
        search.ended = timeOf(query.value(2));
        search.startAddress = query.value(3).toString();
        search.rowsAdded = query.value(4).toInt();
        search.stopped = query.value(5).toInt() != 0;
        result.append(search);
    }
    return result;
}

QList<ListingSummary> HistoryStore::listings()
{
    QList<ListingSummary> result;
    if (!m_open)
        return result;
    // Per start address the latest search that ran to its end; a stopped search or one cut
    // short by a crash says nothing about what is gone.
    QHash<qint64, QString> addressOf;
    QHash<QString, qint64> latestFinished;
    for (const SearchRecord &search : searches()) {
        addressOf.insert(search.id, search.startAddress);
        // Searches arrive in id order, so a later finished search of an address replaces an
        // earlier one, leaving the highest id.
        if (search.ended.isValid() && !search.stopped)
            latestFinished.insert(search.startAddress, search.id);
    }
    // Only what the window shows; the address is read when a listing is opened. Sorted here
    // rather than by SQLite, which would build a temporary index of all rows first.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, first_seen, last_seen, first_price, price, yield, "
                                   "title, place, last_search, garage, rent_source, "
                                   "rent_actual, living_area, year_built, object_type, post_code, "
                                   "rent_month_cents, rent_year_cents, commission_kind, "
                                   "commission_value, commission_vat, property_kind, units, "
                                   "units_estimated, hausgeld_cents FROM listings"))) {
        fail(query.lastError());
        return result;
    }
    while (query.next()) {
        ListingSummary listing;
        listing.id = query.value(0).toLongLong();
        listing.firstSeen = timeOf(query.value(1));
        listing.lastSeen = timeOf(query.value(2));
        listing.firstPrice = number(query.value(3));
        listing.price = number(query.value(4));
        listing.yield = number(query.value(5));
        listing.title = query.value(6).toString();
        listing.place = query.value(7).toString();
        const qint64 lastSearch = query.value(8).toLongLong();
        // Gone when a finished search of the same start address ran after the listing's last
        // search. With last search 7 and the address's latest finished search 9, the listing is
        // gone. With 7, or with no finished search (0), it is not.
        listing.gone = latestFinished.value(addressOf.value(lastSearch), 0) > lastSearch;
        listing.searchAddress = addressOf.value(lastSearch);
        Listing &figures = listing.figures;
        // The calculation's price field holds a whole number; an unknown price becomes 0.
        figures.Preis = std::isnan(listing.price) ? 0 : qint32(listing.price);
        figures.Garage = query.value(9).toInt();
        // Rows written before the rent source was stored read as None.
        figures.rentSource = query.value(10).isNull()
                                 ? Listing::RentSource::None
                                 : Listing::RentSource(query.value(10).toInt());
        figures.MieteIst = query.value(11).toInt();
        figures.Wohnflaeche = query.value(12).toDouble();
        figures.Baujahr = query.value(13).toInt();
        figures.Objektart = query.value(14).toString();
        figures.PLZ = query.value(15).toString();
        figures.rentMonthCents = wholeOrNone(query.value(16));
        figures.rentYearCents = wholeOrNone(query.value(17));
        // The kind, figure and VAT flag come back through commissionOf above.
        figures.commission = commissionOf(query.value(18), query.value(19).toLongLong(),
                                          query.value(20).toInt() != 0);
        // NULL leaves figures.kind as constructed.
        if (!query.value(21).isNull())
            figures.kind = ObjectType(query.value(21).toInt());
        figures.units = query.value(22).toInt();
        figures.unitsEstimated = query.value(23).toInt() != 0;
        figures.hausgeldCents = wholeOrNone(query.value(24));
        result.append(std::move(listing));
    }
    // The newest last sighting comes first; equal times are ordered by id, newest row first.
    std::sort(result.begin(), result.end(), [](const ListingSummary &a, const ListingSummary &b) {
        if (a.lastSeen != b.lastSeen)
            return a.lastSeen > b.lastSeen;
        return a.id > b.id;
    });
    return result;
}

QString HistoryStore::listingText(qint64 listing, const char *column)
{
    if (!m_open)
        return QString();
    QSqlQuery query(m_db);
    // The column name goes into the statement text, not into a binding; key() and link() pass
    // their fixed names.
    query.prepare(
        QStringLiteral("SELECT %1 FROM listings WHERE id = ?").arg(QLatin1String(column)));
    query.addBindValue(listing);
    // An unknown id or a failed query gives an empty text.
    if (!exec(query) || !query.next())
        return QString();
    return query.value(0).toString();
}

QString HistoryStore::key(qint64 listing)
{
    return listingText(listing, "key");
}

QString HistoryStore::link(qint64 listing)
{
    return listingText(listing, "link");
}

qint64 HistoryStore::listingOf(const QString &key)
{
    if (!m_open)
        return 0;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT id FROM listings WHERE key = ?"));
    query.addBindValue(key);
    // Returns 0 when no listing has that key.
    if (!exec(query) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

CalcOverrides HistoryStore::overrides(const QString &key)
{
    CalcOverrides result;
    if (!m_open)
        return result;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT cold_rent_cents, hausgeld_share_cents, "
                                 "commission_units, land FROM listing_overrides WHERE key = ?"));
    query.addBindValue(key);
    // A key without overrides, or a failing query, gives the defaults, and this is not recorded as
    // a failure.
    if (!query.exec() || !query.next())
        return result;
    const auto whole = [&query](int column) {
        const QVariant value = query.value(column);
        return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
    };
    result.coldRentCents = whole(0);
    result.hausgeldShareCents = whole(1);
    // A commission override is stored as the units of its Rate.
    if (const std::optional<qint64> units = whole(2))
        result.commission = Rate{*units};
    // A NULL land reads as key 0.
    result.land = Laender::fromKey(int(whole(3).value_or(0)));
    // The tax figures are read only when the listing has a row in listing_overrides.
    readTaxOverrides(key, result);
    return result;
}

void HistoryStore::readTaxOverrides(const QString &key, CalcOverrides &result)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT building_share_units, degressive_afa FROM "
                                 "listing_tax_overrides WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return;
    // A NULL building share leaves the default; a NULL degressive_afa reads as 0, which is false.
    if (!query.value(0).isNull())
        result.buildingShare = Rate{query.value(0).toLongLong()};
    result.degressiveAfa = query.value(1).toLongLong() != 0;
}

bool HistoryStore::writeTaxOverrides(const QString &key, const CalcOverrides &overrides)
{
    QSqlQuery query(m_db);
    // With neither tax figure set, the row is removed rather than kept empty.
    if (!overrides.buildingShare && !overrides.degressiveAfa) {
        query.prepare(QStringLiteral("DELETE FROM listing_tax_overrides WHERE key = ?"));
        query.addBindValue(key);
        return exec(query);
    }
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO listing_tax_overrides(key, "
                                 "building_share_units, degressive_afa) VALUES(?, ?, ?)"));
    query.addBindValue(key);
    query.addBindValue(overrides.buildingShare ? QVariant(overrides.buildingShare->units)
                                               : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(overrides.degressiveAfa ? 1 : 0);
    return exec(query);
}

bool HistoryStore::setOverrides(const QString &key, const CalcOverrides &overrides)
{
    if (!m_open)
        return false;
    QSqlQuery query(m_db);
    // The tax figures are written first; when that fails, the other overrides are not written.
    if (!writeTaxOverrides(key, overrides))
        return false;
    // Empty overrides delete the row instead of storing a row of NULLs.
    if (overrides.isEmpty()) {
        query.prepare(QStringLiteral("DELETE FROM listing_overrides WHERE key = ?"));
        query.addBindValue(key);
        return exec(query);
    }
    const auto orNull = [](const std::optional<qint64> &value) {
        return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
    };
    // key is the primary key, so setting the overrides again replaces the earlier row.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO listing_overrides(key, cold_rent_cents, "
                                 "hausgeld_share_cents, commission_units, land) "
                                 "VALUES(?, ?, ?, ?, ?)"));
    query.addBindValue(key);
    query.addBindValue(orNull(overrides.coldRentCents));
    query.addBindValue(orNull(overrides.hausgeldShareCents));
    query.addBindValue(orNull(
        overrides.commission ? std::optional<qint64>(overrides.commission->units) : std::nullopt));
    // Land::None is stored as NULL, which overrides() reads back as key 0.
    query.addBindValue(overrides.land == Land::None ? QVariant(QMetaType(QMetaType::LongLong))
                                                    : QVariant(int(overrides.land)));
    return exec(query);
}

QList<SightingRecord> HistoryStore::sightings(qint64 listing)
{
    QList<SightingRecord> result;
    if (!m_open)
        return result;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Ordered by id, which is the order the sightings were recorded.
    query.prepare(QStringLiteral("SELECT search, seen, price, rent, yield, cells FROM sightings "
                                 "WHERE listing = ? ORDER BY id"));
    query.addBindValue(listing);
    if (!exec(query))
        return result;
    while (query.next()) {
        SightingRecord sighting;
        sighting.search = query.value(0).toLongLong();
        sighting.seen = timeOf(query.value(1));
        sighting.price = number(query.value(2));
        sighting.rent = number(query.value(3));
        sighting.yield = number(query.value(4));
        // A cells text that is not a JSON array yields no cells.
        const QJsonArray cells =
            QJsonDocument::fromJson(query.value(5).toString().toUtf8()).array();
        for (const QJsonValue &cell : cells)
            sighting.cells.append(cell.toString());
        result.append(sighting);
    }
    return result;
}

qint64 HistoryStore::sightingCount()
{
    if (!m_open)
        return 0;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sightings")) || !query.next()) {
        fail(query.lastError());
        return 0;
    }
    return query.value(0).toLongLong();
}

bool HistoryStore::clear()
{
    if (!m_open)
        return false;
    if (!execText(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // All in one transaction, so a failure on any table rolls back every table. The saved searches
    // and the watch list are not among these tables and stay.
    for (const char *table :
         {"sightings", "listings", "searches", "listing_overrides", "listing_tax_overrides"}) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return rollback(query.lastError());
    }
    // The commit comes first because SQLite cannot run VACUUM inside a transaction.
    if (!execText(QStringLiteral("COMMIT")))
        return abort();
    // The pages given back to the file system; not worth a failure when it cannot be done.
    QSqlQuery(m_db).exec(QStringLiteral("VACUUM"));
    return true;
}

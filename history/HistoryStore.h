#pragma once

#include "calc/CalcListing.h"
#include "history/SightingMark.h"
#include "lists/Listing.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlError;
class QSqlQuery;

// One listing as the history window lists it. Prices in whole euros, NaN when unknown.
struct ListingSummary
{
    qint64 id = 0;
    QDateTime firstSeen;
    QDateTime lastSeen;
    double firstPrice = 0;
    double price = 0;
    double yield = 0;
    QString title;
    QString place;
    // The latest finished search of the start address that last found it did not find it.
    bool gone = false;
    // The numbers the investor's calculation reads, as the latest row of the listing gave
    // them (price, garage, rent and its source, living area, year built, type, post code),
    // and the start address of the search that last found it. Listings recorded before
    // the history kept these hold the price only.
    Listing figures;
    QString searchAddress;
};

// One sighting of a listing: which search saw it when, its figures and the row's cells.
struct SightingRecord
{
    qint64 search = 0;
    QDateTime seen;
    double price = 0;
    double rent = 0;
    double yield = 0;
    QStringList cells;
};

struct SearchRecord
{
    qint64 id = 0;
    QDateTime started;
    QDateTime ended; // invalid while running or after a crash
    QString startAddress;
    int rowsAdded = 0;
    bool stopped = false;
};

// The listing history in one SQLite file: each search, each listing (key, first and last
// seen, latest figures) and each sighting. Every write is its own transaction, committed
// before the call returns; the journal is a write-ahead log. A file of an older layout is
// brought to the current one when opened; a file of a newer layout is refused.
class HistoryStore
{
public:
    // 1: searches, listings, sightings. 2: listings carry the price of their first sighting.
    // 3: the saved searches and the watch list (SavedSearchStore, WatchList).
    static constexpr int SchemaVersion = 6;

    enum class Failure
    {
        None,
        CannotOpen,   // the file cannot be created or opened (folder missing or not writable)
        ReadOnly,     // the file or its folder takes no writes
        Full,         // the disk (or the store's size limit) is full
        Locked,       // another program holds the file
        Damaged,      // not a database, or its pages are corrupt
        NewerVersion, // written by a later version of the program
        Other
    };

    struct Options
    {
        bool readOnly = false;   // opens the file for reading only
        qint64 maxPageCount = 0; // limits the file to this many pages; 0: no limit
        int busyTimeoutMs = 250; // how long a locked file is waited for
    };

    HistoryStore();
    explicit HistoryStore(const Options &options);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // Opens or creates the file and migrates it; false with failure() set otherwise.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }
    // The layout version of the open file.
    int schemaVersion();
    // The open connection, for the stores that keep their tables in the same file.
    QSqlDatabase database() const { return m_db; }

    // A new search; its id, or 0 on failure.
    qint64 beginSearch(const QString &startAddress, const QDateTime &started);
    bool endSearch(qint64 search, const QDateTime &ended, int rowsAdded, bool stopped);
    // Notes that search saw the listings of keys (their exposés were found on its result
    // pages), also those that gave no row: each listing already in the store counts as seen
    // at seen by that search. Unknown keys are passed over.
    bool recordSeen(qint64 search, const QStringList &keys, const QDateTime &seen);
    // Searches left without an end (the program was killed or crashed during them) are
    // closed as broken off: ended at their last sighting (or their start), with the number
    // of rows they recorded. Their number, or -1 on failure.
    int closeBrokenOff();
    // Records the listing of one tab-1 result row as a sighting of search and gives its mark;
    // the sighting keeps the row's texts as ListingText writes them with the separator. A
    // listing without any key (ListingKey) is not recorded and gets no mark; that is no
    // failure.
    bool record(qint64 search, const Listing &listing, QChar decimalSeparator,
                const QDateTime &seen, SightingMark *mark);

    // Every listing, latest seen first.
    QList<ListingSummary> listings();
    // A listing's key and the exposé address it was last seen under; empty when unknown.
    QString key(qint64 listing);
    QString link(qint64 listing);
    // The listing stored under key (ListingKey), or 0 when there is none.
    qint64 listingOf(const QString &key);
    // The user's own figures for the listing of key (its rent, Hausgeld share, commission,
    // Land, building share and degressive depreciation), kept in a table of their own whether or
    // not a search recorded that listing; empty when none are kept or the store cannot be read.
    CalcOverrides overrides(const QString &key);
    // Keeps them, or forgets them when they are empty.
    bool setOverrides(const QString &key, const CalcOverrides &overrides);
    // The sightings of one listing, oldest first.
    QList<SightingRecord> sightings(qint64 listing);
    QList<SearchRecord> searches();
    qint64 sightingCount();
    // Empties the store of its searches, listings and sightings; its layout, the saved
    // searches and the watch list stay.
    bool clear();

    // The failure a Qt SQL error stands for.
    static Failure failureOf(const QSqlError &error);

private:
    bool fail(const QSqlError &error);
    bool exec(QSqlQuery &query);
    bool execText(const QString &statement);
    bool migrate(int from);
    bool createOverridesTable();
    void readTaxOverrides(const QString &key, CalcOverrides &result);
    bool writeTaxOverrides(const QString &key, const CalcOverrides &overrides);
    bool prepareStatements();
    QString listingText(qint64 listing, const char *column);
    // Both end the open transaction and return false; rollback first notes the error.
    bool rollback(const QSqlError &error);
    bool abort();

    Options m_options;
    QString m_connection;
    QString m_path;
    QSqlDatabase m_db;
    bool m_open = false;
    Failure m_failure = Failure::None;
    QString m_errorText;

    std::unique_ptr<QSqlQuery> m_findListing;
    std::unique_ptr<QSqlQuery> m_insertListing;
    std::unique_ptr<QSqlQuery> m_updateListing;
    std::unique_ptr<QSqlQuery> m_insertSighting;
};

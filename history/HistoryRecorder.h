#pragma once

#include "history/HistoryStore.h"
#include "lists/Listing.h"

#include <QObject>

#include <memory>

// Keeps the history store away from the search: the window hands it each search and each row
// it adds, and whatever the store does (cannot be opened, written, is full, locked or
// damaged), the recorder answers without an exception and the search goes on as without a
// history. The first problem of a session is told once through problem(); a damaged file is
// moved aside as "history.sqlite.damaged-<date>" and a new one begun. After a failure the
// store stays shut until the next search tries it again. When a session first opens the store
// for writing, searches that a killed program left without an end are closed as broken off.
class HistoryRecorder : public QObject
{
    Q_OBJECT

public:
    explicit HistoryRecorder(const QString &path,
                             const HistoryStore::Options &options = HistoryStore::Options(),
                             QObject *parent = nullptr);
    ~HistoryRecorder() override;

    // A new search; 0 when the store is not there (rows are then not recorded).
    qint64 beginSearch(const QString &startAddress, const QDateTime &now);
    // Records the listing of a row of search; its mark, or no mark when it could not be
    // recorded.
    SightingMark record(qint64 search, const Listing &listing, QChar decimalSeparator,
                        const QDateTime &now);
    // Notes the exposé addresses that search found, rows or not (HistoryStore::recordSeen).
    void recordSeen(qint64 search, const QStringList &links, const QDateTime &now);
    void endSearch(qint64 search, const QDateTime &now, int rowsAdded, bool stopped);

    // The open store for reading (the history window), opened on demand; null when it cannot
    // be opened (the problem is told as for a search).
    HistoryStore *store();
    // Empties the store; false when that failed (told as any other problem).
    bool clear();

    // The message for a store failure, in the user's words.
    static QString problemText(HistoryStore::Failure failure, const QString &path);
    // The message after a damaged file has been moved aside to movedTo.
    static QString damagedText(const QString &movedTo);
    // Where a damaged file goes: "<path>.damaged-<yyyy-MM-dd>", with "-2", "-3" … when taken.
    static QString damagedName(const QString &path, const QDate &date);

signals:
    // At most once per recorder, i.e. per session.
    void problem(const QString &message);

private:
    bool ensureOpen();
    void failed();
    void tell(const QString &message);
    bool moveAside(QString *movedTo);

    QString m_path;
    HistoryStore::Options m_options;
    std::unique_ptr<HistoryStore> m_store;
    bool m_told = false;
    bool m_brokenOffClosed = false;
};

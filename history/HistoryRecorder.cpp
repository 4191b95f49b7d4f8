/*
 * Stands between the search and a HistoryStore, so that no store problem stops a search.
 * ensureOpen makes and opens the store on demand; beginSearch, store() and clear() call it.
 * record, recordSeen and endSearch only use a store that is already open. Any failing store call
 * goes through failed(), which reads the store's failure, closes the store and, for a damaged
 * file, moves the file aside. It then reports through tell(), which lets only the recorder's first
 * message through. A search id of 0 means nothing is recorded, and every later call with that id
 * does nothing.
 */
#include "history/HistoryRecorder.h"

#include "history/ListingKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Nothing is opened here; the first beginSearch, store() or clear() opens the file.
HistoryRecorder::HistoryRecorder(const QString &path, const HistoryStore::Options &options,
                                 QObject *parent)
    : QObject(parent), m_path(path), m_options(options)
{
}

HistoryRecorder::~HistoryRecorder() = default;

QString HistoryRecorder::problemText(HistoryStore::Failure failure, const QString &path)
{
    QString reason;
    switch (failure) {
    case HistoryStore::Failure::CannotOpen:
    case HistoryStore::Failure::ReadOnly:
        reason = QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt oder fehlt.");
        break;
    case HistoryStore::Failure::Full:
        reason = QStringLiteral("Der Datenträger ist voll.");
        break;
    case HistoryStore::Failure::Locked:
        reason = QStringLiteral("Die Datei wird von einem anderen Programm benutzt.");
        break;
    case HistoryStore::Failure::Damaged:
        reason = QStringLiteral("Die Datei ist beschädigt.");
        break;
    case HistoryStore::Failure::NewerVersion:
        reason = QStringLiteral("Die Datei stammt von einer neueren Version des Programms.");
        break;
    case HistoryStore::Failure::None:
    case HistoryStore::Failure::Other:
        reason = QStringLiteral("Die Datei kann nicht gelesen oder geschrieben werden.");
        break;
    }
    return QStringLiteral("Der Verlauf kann nicht gespeichert werden (%1). %2\n\nDie Suche, die "
                          "Ergebnisliste und die CSV-Dateien sind davon nicht betroffen.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString HistoryRecorder::damagedText(const QString &movedTo)
{
    return QStringLiteral("Die Verlaufsdatei war beschädigt. Sie wurde als %1 beiseitegelegt, und "
                          "ein neuer Verlauf wurde begonnen.\n\nDie Suche, die Ergebnisliste und "
                          "die CSV-Dateien sind davon nicht betroffen.")
        .arg(QDir::toNativeSeparators(movedTo));
}

QString HistoryRecorder::damagedName(const QString &path, const QDate &date)
{
    const QString base = path + QStringLiteral(".damaged-") + date.toString(Qt::ISODate);
    QString name = base;
    // When "<path>.damaged-<date>" or its "-wal" file exists, "-2" is tried, then "-3", until
    // neither exists. Checking the "-wal" name keeps a log left by an earlier move from being
    // paired with the new file.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-wal"));
         ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

void HistoryRecorder::tell(const QString &message)
{
    if (m_told)
        return;
    m_told = true;
    emit problem(message);
}

bool HistoryRecorder::moveAside(QString *movedTo)
{
    const QString target = damagedName(m_path, QDate::currentDate());
    // When this rename fails the file stays in place, and the caller falls back to the ordinary
    // problem message.
    if (!QFile::rename(m_path, target))
        return false;
    // The log and the index belong to the damaged file; they go with it, named alike.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString part = m_path + QLatin1String(suffix);
        // These renames are not checked; only the main file's move decides the result.
        if (QFileInfo::exists(part))
            QFile::rename(part, target + QLatin1String(suffix));
    }
    *movedTo = target;
    return true;
}

bool HistoryRecorder::ensureOpen()
{
    // An open store is reused. A closed one, as failed() leaves it, is replaced by a fresh store.
    if (m_store && m_store->isOpen())
        return true;
    m_store = std::make_unique<HistoryStore>(m_options);
    bool opened = m_store->open(m_path);
    // A file found damaged on opening is moved aside and a new file is opened at the same path.
    // When either step fails, failed() reports it instead.
    if (!opened && m_store->failure() == HistoryStore::Failure::Damaged) {
        m_store->close();
        QString movedTo;
        if (moveAside(&movedTo) && m_store->open(m_path)) {
            tell(damagedText(movedTo));
            opened = true;
        }
    }
    // Once per session, before this session's first search: no search of it runs yet.
    if (opened && !m_brokenOffClosed && !m_options.readOnly) {
        // The flag is set before the call, so even a failing attempt is never repeated. A
        // read-only store cannot write and skips this.
        m_brokenOffClosed = true;
        // closeBrokenOff returns -1 on failure, which then counts as not opened.
        opened = m_store->closeBrokenOff() >= 0;
    }
    if (opened)
        return true;
    failed();
    return false;
}

void HistoryRecorder::failed()
{
    // Read before close(), so the failure reported is the one from the store's last call.
    const HistoryStore::Failure failure = m_store->failure();
    m_store->close();
    if (failure == HistoryStore::Failure::Damaged) {
        // Found damaged while in use: moved aside; the next search begins a new file.
        QString movedTo;
        if (moveAside(&movedTo)) {
            tell(damagedText(movedTo));
            return;
        }
    }
    tell(problemText(failure, m_path));
}

qint64 HistoryRecorder::beginSearch(const QString &startAddress, const QDateTime &now)
{
    // The store is opened here, so a search after an earlier failure tries the file again.
    if (!ensureOpen())
        return 0;
    const qint64 search = m_store->beginSearch(startAddress, now);
    if (search == 0)
        failed();
    return search;
}

SightingMark HistoryRecorder::record(qint64 search, const Listing &listing, QChar decimalSeparator,
                                     const QDateTime &now)
{
    SightingMark mark;
    // With no search, or a store shut by an earlier failure, there is no mark and nothing is
    // reported.
    if (search == 0 || !m_store || !m_store->isOpen())
        return mark;
    if (!m_store->record(search, listing, decimalSeparator, now, &mark)) {
        failed();
        // Returns a fresh mark, not the one the store may have partly filled.
        return SightingMark();
    }
    return mark;
}

void HistoryRecorder::recordSeen(qint64 search, const QStringList &links, const QDateTime &now)
{
    if (search == 0 || !m_store || !m_store->isOpen())
        return;
    QStringList keys;
    keys.reserve(links.size());
    // Links become the keys the store matches listings by. An empty key is skipped by the store.
    for (const QString &link : links)
        keys.append(ListingKey::fromLink(link));
    if (!m_store->recordSeen(search, keys, now))
        failed();
}

void HistoryRecorder::endSearch(qint64 search, const QDateTime &now, int rowsAdded, bool stopped)
{
    if (search == 0 || !m_store || !m_store->isOpen())
        return;
    if (!m_store->endSearch(search, now, rowsAdded, stopped))
        failed();
}

HistoryStore *HistoryRecorder::store()
{
    return ensureOpen() ? m_store.get() : nullptr;
}

bool HistoryRecorder::clear()
{
    if (!ensureOpen())
        return false;
    if (m_store->clear())
        return true;
    failed();
    return false;
}

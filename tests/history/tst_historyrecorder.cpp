// A store that cannot be used never throws at the search: damaged (moved aside, a new one
// begun), read-only, full, locked, or its folder missing. Each tells one message per session.

#include "HistoryRows.h"

#include "history/HistoryRecorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One fixed UTC instant serves every search and row. The name of a moved-aside file uses the real
// current date instead.
QDateTime now()
{
    return QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Yields true only if the file opened and every byte was written; a short write counts as
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so for the folder cases the "before"
    // contents are empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store file with one finished search in it.
bool makeStore(const QString &path)
{
    HistoryStore store;
    if (!store.open(path))
        return false;
    const qint64 s = store.beginSearch(QStringLiteral("a"), now());
    // A positive id marks a begun search; the search must also end without error for the file to
    // count as made.
    return s > 0 && store.endSearch(s, now(), 0, false);
}

} // namespace

class TestHistoryRecorder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_case = 0;

    QString freshFolder()
    {
        // Each case gets its own numbered subfolder, so one case's files and moved-aside copies
        // never enter another case's count of *.damaged-* files.
        const QString folder = m_dir.filePath(QString::number(++m_case));
        QDir().mkpath(folder);
        return folder;
    }

    // Runs three searches of two rows, each row with a long title (a page of its own),
    // through the recorder; every call must return.
    static void runSearches(HistoryRecorder &recorder)
    {
        for (int i = 0; i < 3; ++i) {
            const qint64 s = recorder.beginSearch(QStringLiteral("a"), now());
            for (int n : {2 * i, 2 * i + 1}) {
                Listing row = HistoryRows::expose(1000, n);
                // 5000 characters make each row big enough that the three searches outgrow the
                // full case's limit of 8 pages.
                row.Titel = QString(5000, QLatin1Char('T'));
                recorder.record(s, row, QLatin1Char(','), now());
            }
            recorder.endSearch(s, now(), 2, false);
        }
    }

private slots:
    void damagedFileIsMovedAsideAndANewOneBegun()
    {
        const QString path = freshFolder() + QStringLiteral("/history.sqlite");
        // 200 copies of a 27-byte line make a 5400-byte file that is not an SQLite database.
        const QByteArray garbage = QByteArray("this was never a database\n").repeated(200);
        QVERIFY(writeFile(path, garbage));
        HistoryRecorder recorder(path);
        // The spy is connected after construction and still catches the message, so the recorder
        // tells of the damage only once it is used.
        QSignalSpy told(&recorder, &HistoryRecorder::problem);
        const qint64 s = recorder.beginSearch(QStringLiteral("a"), now());
        QVERIFY(s > 0);
        const QString aside =
            path + QStringLiteral(".damaged-") + QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(readFile(aside), garbage); // nothing deleted
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), HistoryRecorder::damagedText(aside));
        const SightingMark mark =
            recorder.record(s, HistoryRows::expose(1, 1), QLatin1Char(','), now());
        // The moved-aside rows are not carried over, so the first row in the new store counts as
        // new.
        QCOMPARE(mark.kind, RowMark::New);
        runSearches(recorder);
        // Three further searches on the new store add no second message.
        QCOMPARE(told.count(), 1);
        // A second damaged file the same day gets a name of its own.
        QCOMPARE(HistoryRecorder::damagedName(path, QDate::currentDate()),
                 aside + QStringLiteral("-2"));
    }

    void unusableStore_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<HistoryStore::Failure>("failure");
        QTest::addRow("read-only")
            << QStringLiteral("read-only") << HistoryStore::Failure::ReadOnly;
        QTest::addRow("full") << QStringLiteral("full") << HistoryStore::Failure::Full;
        QTest::addRow("locked") << QStringLiteral("locked") << HistoryStore::Failure::Locked;
        QTest::addRow("folder missing")
            << QStringLiteral("folder missing") << HistoryStore::Failure::CannotOpen;
        QTest::addRow("folder is a file")
            << QStringLiteral("folder is a file") << HistoryStore::Failure::CannotOpen;
    }

    void unusableStore()
    {
        QFETCH(QString, kind);
        QFETCH(HistoryStore::Failure, failure);
        const QString folder = freshFolder();
        QString path = folder + QStringLiteral("/history.sqlite");
        HistoryStore::Options options;
        QSqlDatabase holder;
        if (kind == QLatin1String("read-only")) {
            // As root no file mode keeps a write out; the store opened for reading does.
            QVERIFY(makeStore(path));
            options.readOnly = true;
        } else if (kind == QLatin1String("full")) {
            QVERIFY(makeStore(path));
            // With at most 8 pages, the store made by makeStore has no room for the long titles of
            // runSearches.
            options.maxPageCount = 8;
        } else if (kind == QLatin1String("locked")) {
            QVERIFY(makeStore(path));
            // The holder's exclusive transaction blocks the recorder's writes, and a 50 ms busy
            // timeout keeps each wait for the lock short.
            options.busyTimeoutMs = 50;
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else if (kind == QLatin1String("folder missing")) {
            // Neither subfolder exists, and nothing creates them.
            path = folder + QStringLiteral("/nicht/da/history.sqlite");
        } else {
            // A plain file stands where the store's folder should be, so the path below it cannot
            // be opened.
            QVERIFY(writeFile(folder + QStringLiteral("/datei"), "x"));
            path = folder + QStringLiteral("/datei/history.sqlite");
        }
        const QByteArray before = readFile(path);
        {
            HistoryRecorder recorder(path, options);
            QSignalSpy told(&recorder, &HistoryRecorder::problem);
            runSearches(recorder);
            // One message covers all three searches, however many of their calls failed.
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.first().first().toString(), HistoryRecorder::problemText(failure, path));
        }
        if (kind == QLatin1String("read-only"))
            QCOMPARE(readFile(path), before);
        if (holder.isValid()) {
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
            // The handle is emptied before removeDatabase, because Qt warns when a connection is
            // removed while a copy of it is still held.
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        }
        // Nothing was moved aside: only a damaged file is.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHistoryRecorder)
#include "tst_historyrecorder.moc"

// The built program's own start-up in a child process on the sample portal, with a private
// home: SIGTERM, SIGINT and SIGHUP during a search end it as a close of its window (the
// search stops at its next point, the autosave holds every row found, the settings are
// saved, exit code 0); the heap setting is in force; a SIGKILL during a search leaves the
// history, the settings and the autosave whole, and the next start removes the temporary
// files of a killed file replacement, keeps every file a user named like them, and closes
// the killed search in the history.

#include "E2eSupport.h"

#include "app/Startup.h"
#include "app/history/HistoryWindow.h"
#include "app/history/SearchHistory.h"
#include "app/window/MainUnit.h"
#include "history/HistoryListModel.h"
#include "history/HistoryStore.h"
#include "lists/ResultListModel.h"
#include "export/WholeFile.h"
#include "tests/portal/SamplePortalServer.h"
#include "tests/support/LargeBlockProbe.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QWebEngineView>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

constexpr int kPages = 2;
constexpr int kPerPage = 3;

void tell(const char *format, int value)
{
    std::printf(format, value);
    std::fflush(stdout);
}

// The child: the program as main() starts it, its window pointed at the sample portal.
// "search": "Renditen finden" once the first result page has loaded; each row is told on
// stdout once the history has recorded it. "history": opens "Verlauf…", tells how many
// listings it shows and closes the window.
//
// "replace <file>": replaces the file through WholeFile with more bytes than the process may
// write; SIGXFSZ ends the process in the middle of the replacement, as a kill would.
int replaceUntilKilled(const char *path)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    std::signal(SIGXFSZ, SIG_DFL);
    WholeFile::replace(QString::fromLocal8Bit(path), QByteArray(256 * 1024, 'x'));
    return 4; // not reached: the limit ends the process first
}

int childMain(int argc, char *argv[])
{
    if (std::strcmp(argv[2], "replace") == 0)
        return argc > 3 ? replaceUntilKilled(argv[3]) : 2;
    const bool search = std::strcmp(argv[2], "search") == 0;
    std::unique_ptr<SamplePortalServer> portal;
    int rows = 0;
    const int result = runTessaly(argc, argv, [&](TMainForm &window) {
        tell("heap %d\n", LargeBlockProbe::available()
                              ? int(LargeBlockProbe::largeBlockComesFromTheSystem())
                              : -1);
        portal = std::make_unique<SamplePortalServer>();
        if (!portal->start())
            std::exit(3);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { portal.reset(); });
        window.form().Edit1->setText(
            portal->url(SamplePortalServer::generatedStartPath(kPages, kPerPage)).toString());
        QObject::connect(
            window.form().ListView1->model(), &QAbstractItemModel::rowsInserted, &window,
            [&] {
                rows = window.form().ListView1->model()->rowCount();
                tell("row %d\n", rows);
            },
            Qt::QueuedConnection);
        if (search) {
            window.form().SteuerEd->setValue(4.25);
            QObject::connect(window.form().WebBrowser1, &QWebEngineView::loadFinished, &window,
                             [&window, started = false](bool ok) mutable {
                                 if (!ok || started)
                                     return;
                                 started = true;
                                 QTimer::singleShot(0, window.form().BitBtn2, &QPushButton::click);
                             });
        } else {
            QTimer::singleShot(0, &window, [&window] {
                window.form().Verlauf1->trigger();
                const auto *history = window.findChild<HistoryWindow *>();
                const auto *table =
                    history ? history->findChild<QTableView *>(QStringLiteral("HistoryTable"))
                            : nullptr;
                tell("history %d\n", table ? table->model()->rowCount() : -1);
                window.close();
            });
        }
    });
    tell("rows %d\n", rows);
    return result;
}

// The child's private home; its folders by the names of their variables.
struct ChildHome
{
    QTemporaryDir dir;

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString dataFile(const QString &name) const
    {
        return path(QStringLiteral("XDG_DATA_HOME/Morvane/Tessaly/") + name);
    }
    QString configFile(const QString &name) const
    {
        return path(QStringLiteral("XDG_CONFIG_HOME/Morvane/Tessaly/") + name);
    }

    void start(QProcess &child, const char *mode, const QStringList &more = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(name), path(QLatin1String(name)));
        environment.insert(QStringLiteral("HOME"), dir.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--child"), QLatin1String(mode)} + more);
    }
};

// Reads the child's stdout until it holds line; false when it did not within 90 s.
bool readUntil(QProcess &child, QByteArray &output, const QByteArray &line)
{
    QDeadlineTimer deadline(90000);
    while (!output.contains(line) && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        output += child.readAllStandardOutput();
    }
    return output.contains(line);
}

// Starts a search in a child in home and sends it signal once it has told row; false, with
// what it told in the log, when it did not get there.
[[nodiscard]] bool signalAfterRow(const ChildHome &home, QProcess &child, QByteArray &output,
                                  const QByteArray &row, int signal)
{
    home.start(child, "search");
    output = "\n";
    if (!child.waitForStarted() || !readUntil(child, output, "\nrow " + row + '\n')) {
        qWarning("the child told: %s", output.constData());
        return false;
    }
    return ::kill(pid_t(child.processId()), signal) == 0;
}

// The number after the last "<word> " in the output; -1 when there is none.
int lastNumber(const QByteArray &output, const QByteArray &word)
{
    const qsizetype at = output.lastIndexOf("\n" + word + ' ');
    if (at < 0)
        return -1;
    return output.mid(at + word.size() + 2).split('\n').value(0).trimmed().toInt();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void createFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files in folder whose names start with prefix.
QStringList filesStartingWith(const QString &folder, const QString &prefix)
{
    QStringList found;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.startsWith(prefix))
            found += QDir(folder).filePath(name);
    }
    return found;
}

} // namespace

class TestSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalEndsTheProgramLikeAClose_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM") << int(SIGTERM);
        QTest::addRow("SIGINT") << int(SIGINT);
        QTest::addRow("SIGHUP") << int(SIGHUP);
    }

    void signalEndsTheProgramLikeAClose()
    {
        QFETCH(int, signal);
        ChildHome home;
        QProcess child;
        QByteArray output;
        QVERIFY(signalAfterRow(home, child, output, "1", signal));
        // The start-up set the heap before anything else.
        if (LargeBlockProbe::available())
            QVERIFY2(output.contains("\nheap 1\n"), output.constData());

        QVERIFY(child.waitForFinished(90000));
        output += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        // The search stopped early; every row it found is in the autosave.
        const int rows = lastNumber(output, "rows");
        QVERIFY2(rows >= 1 && rows < kPages * kPerPage, output.constData());
        const QByteArray written = readAll(home.dataFile(QStringLiteral("autosave.csv")));
        QVERIFY(written.startsWith("\"Preis\";"));
        QVERIFY(written.endsWith("\r\n"));
        QCOMPARE(written.count("\r\n"), 1 + rows);

        // The settings of the window were saved as at a close.
        const QByteArray stored = readAll(home.configFile(QStringLiteral("registry.ini")));
        QVERIFY2(stored.contains("SteuerEd_Value=4.25\n"), stored.constData());
        QVERIFY2(stored.contains("Visible=0\n"), stored.constData());
    }

    void killDuringASearchLeavesWholeFilesAndTheNextStartTidiesUp()
    {
        ChildHome home;
        QProcess child;
        QByteArray output;
        QVERIFY(signalAfterRow(home, child, output, "2", SIGKILL));
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        output += child.readAllStandardOutput();
        const int told = lastNumber(output, "row");

        // The history holds every row recorded before the kill; its search has no end.
        const QString storePath = home.dataFile(QStringLiteral("history.sqlite"));
        qint64 recorded = 0;
        {
            HistoryStore store;
            QVERIFY2(store.open(storePath), qPrintable(store.errorText()));
            recorded = store.sightingCount();
            QVERIFY2(recorded >= told && recorded <= kPages * kPerPage, output.constData());
            const QList<SearchRecord> searches = store.searches();
            QCOMPARE(searches.size(), 1);
            QVERIFY(!searches.first().ended.isValid());
            QCOMPARE(searches.first().rowsAdded, 0);
        }
        // The settings file as the search's start wrote it; no autosave yet.
        QVERIFY(readAll(home.configFile(QStringLiteral("registry.ini"))).contains("=dword:"));
        QVERIFY(!QFile::exists(home.dataFile(QStringLiteral("autosave.csv"))));

        // What a kill in the middle of replacing a file leaves: a child of its own is killed
        // while it replaces the autosave, another while it replaces the settings file.
        const QString autosave = home.dataFile(QStringLiteral("autosave.csv"));
        const QString settings = home.configFile(QStringLiteral("registry.ini"));
        const QByteArray settingsBefore = readAll(settings);
        for (const QString &file : {autosave, settings}) {
            QProcess killed;
            home.start(killed, "replace", {file});
            QVERIFY(killed.waitForFinished(30000));
            QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        }
        QCOMPARE(readAll(settings), settingsBefore);
        QVERIFY(!QFile::exists(autosave));
        const QStringList leftovers =
            filesStartingWith(home.dataFile(QString()), QStringLiteral(".autosave.csv.")) +
            filesStartingWith(home.configFile(QString()), QStringLiteral(".registry.ini."));
        QCOMPARE(leftovers.size(), 2);
        for (const QString &file : leftovers)
            QCOMPARE(QFileInfo(file).size(), 4096);

        // Files a user keeps beside the program's, some named as the temporary files of
        // other programs (or of older versions of this one) are; each holds bytes of its own.
        const QStringList others = {home.dataFile(QStringLiteral("autosave.csv.backup")),
                                    home.dataFile(QStringLiteral("autosave.csv.kopie1")),
                                    home.dataFile(QStringLiteral("autosave.csv.Ab12Cd")),
                                    home.dataFile(QStringLiteral("autosave.csv.keep")),
                                    home.dataFile(QStringLiteral("autosave.csv.Ab12Cd7")),
                                    home.dataFile(QStringLiteral(".autosave.csv.Ab12Cd")),
                                    home.dataFile(QStringLiteral("notes.csv.Ab12Cd")),
                                    home.configFile(QStringLiteral("registry.ini.backup")),
                                    home.configFile(QStringLiteral("registry.ini.z9Y8x7")),
                                    home.configFile(QStringLiteral("registry.ini.Ab-2Cd"))};
        for (const QString &file : others)
            createFile(file, "Preis;Miete\r\n" + file.toUtf8() + "\r\n");

        QProcess next;
        home.start(next, "history");
        QVERIFY(next.waitForStarted());
        QVERIFY(next.waitForFinished(90000));
        const QByteArray nextOutput = "\n" + next.readAllStandardOutput();
        QCOMPARE(next.exitStatus(), QProcess::NormalExit);
        QCOMPARE(next.exitCode(), 0);
        QVERIFY2(lastNumber(nextOutput, "history") >= told, nextOutput.constData());
        for (const QString &file : leftovers)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
        for (const QString &file : others)
            QCOMPARE(readAll(file), "Preis;Miete\r\n" + file.toUtf8() + "\r\n");

        HistoryStore store;
        QVERIFY(store.open(storePath));
        const QList<SearchRecord> searches = store.searches();
        QCOMPARE(searches.size(), 1);
        QVERIFY(searches.first().ended.isValid());
        QVERIFY(searches.first().stopped);
        QCOMPARE(searches.first().rowsAdded, recorded);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    e2e::usePrivateHome();
    QApplication application(argc, argv);
    TestSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_E2eSupport.cpp"
#include "tst_signals.moc"

// The program ends on SIGTERM, SIGINT and SIGHUP as on a close of its window: a child process
// runs a search on the sample portal and gets the signal after its first row; the search
// stops at its next point, the autosave holds every row found, the settings are saved and
// the process exits normally.

#include "E2eSupport.h"

#include "app/MainUnit.h"
#include "app/ShutdownRequests.h"
#include "lists/ResultListModel.h"
#include "settings/FormStorage.h"
#include "tests/portal/SamplePortalServer.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QWebEngineView>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace {

constexpr int kPages = 2;
constexpr int kPerPage = 3;

// The child: the window over a search of the generated portal, started once its first
// result page has loaded. Tells the parent of every row on stdout.
int childMain(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    SamplePortalServer portal;
    if (!portal.start())
        return 3;
    TMainForm window;
    ShutdownRequests requests;
    requests.closeOnRequest(window);
    window.form().Edit1->setText(
        portal.url(SamplePortalServer::generatedStartPath(kPages, kPerPage)).toString());
    QObject::connect(&window.list1(), &QAbstractItemModel::rowsInserted, [&window] {
        std::printf("row %d\n", window.list1().count());
        std::fflush(stdout);
    });
    bool started = false;
    QObject::connect(window.form().WebBrowser1, &QWebEngineView::loadFinished, [&](bool ok) {
        if (!ok || started)
            return;
        started = true;
        QTimer::singleShot(0, window.form().BitBtn2, &QPushButton::click);
    });
    window.show();
    window.form().SteuerEd->setValue(4.25);
    const int result = application.exec();
    std::printf("rows %d\n", window.list1().count());
    std::fflush(stdout);
    return result;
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
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(name), home.filePath(QLatin1String(name)));
        environment.insert(QStringLiteral("HOME"), home.path());

        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(child.waitForStarted());

        QByteArray output;
        QDeadlineTimer firstRow(90000);
        while (!output.contains("row 1\n") && !firstRow.hasExpired() &&
               child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            output += child.readAllStandardOutput();
        }
        QVERIFY2(output.contains("row 1\n"), output.constData());
        QCOMPARE(::kill(pid_t(child.processId()), signal), 0);

        QVERIFY(child.waitForFinished(90000));
        output += child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        // The search stopped early; every row it found is in the autosave.
        const int at = output.lastIndexOf("rows ");
        QVERIFY2(at >= 0, output.constData());
        const int rows = output.mid(at + 5).trimmed().toInt();
        QVERIFY2(rows >= 1 && rows < kPages * kPerPage, output.constData());
        QFile autosave(home.filePath(QStringLiteral("XDG_DATA_HOME/Morvane/Tessaly/autosave.csv")));
        QVERIFY(autosave.open(QIODevice::ReadOnly));
        const QByteArray written = autosave.readAll();
        QVERIFY(written.startsWith("\"Preis\";"));
        QVERIFY(written.endsWith("\r\n"));
        QCOMPARE(written.count("\r\n"), 1 + rows);

        // The settings of the window were saved as at a close.
        QFile settings(
            home.filePath(QStringLiteral("XDG_CONFIG_HOME/Morvane/Tessaly/registry.ini")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray stored = settings.readAll();
        QVERIFY2(stored.contains("SteuerEd_Value=4.25\n"), stored.constData());
        QVERIFY2(stored.contains("Visible=0\n"), stored.constData());
    }
};

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    e2e::usePrivateHome();
    QApplication application(argc, argv);
    TestSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_E2eSupport.cpp"
#include "tst_signals.moc"

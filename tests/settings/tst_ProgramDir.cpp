/*
 * Checks GetProgramDir, which appends "Morvane/Tessaly/" to a data location and makes those
 * folders only when asked. Locations lie in fresh temporary folders. The tests cover trailing
 * separators, the fallback to the program's folder for an empty location, a creation failure that
 * goes unreported, and the default location taken from XDG_DATA_HOME.
 */
#include "settings/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramDir : public QObject
{
    Q_OBJECT

private slots:
    void createFalseMakesNothing_data();
    void createFalseMakesNothing();
    void createTrueMakesEveryLevel();
    void lookupFailureGivesProgramFolder();
    void creationFailureNotReported();
    void followsXdgDataHome();
};

void tst_ProgramDir::createFalseMakesNothing_data()
{
    QTest::addColumn<QString>("suffix"); // appended to the temporary folder as the location
    // Either way, exactly one separator must end up between the location and the program's part.
    QTest::addRow("no separator") << "/share";
    QTest::addRow("separator") << "/share/";
}

void tst_ProgramDir::createFalseMakesNothing()
{
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString location = dir.path() + suffix;
    const QString expected = dir.path() + QStringLiteral("/share/Morvane/Tessaly/");

    QCOMPARE(GetProgramDir(false, location), expected);
    // Not even the first level below the temporary folder may appear.
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/share")));
}

void tst_ProgramDir::createTrueMakesEveryLevel()
{
    QTemporaryDir dir;
    // Two missing levels, so creation has to make every level down to the last.
    const QString location = dir.path() + QStringLiteral("/a/b");
    const QString withoutCreate = GetProgramDir(false, location);
    const QString withCreate = GetProgramDir(true, location);
    QCOMPARE(withCreate, withoutCreate);
    QVERIFY(withCreate.endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(withCreate).isDir());
    QCOMPARE(GetProgramDir(true, location), withCreate); // existing folder: same again
}

void tst_ProgramDir::lookupFailureGivesProgramFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QStringList before = QDir(programFolder).entryList();
    // An empty location stands for a failed lookup: both flags give the program's folder, and the
    // entry lists compared below show nothing was created there.
    QCOMPARE(GetProgramDir(true, QString()), programFolder);
    QCOMPARE(GetProgramDir(false, QString()), programFolder);
    QCOMPARE(QDir(programFolder).entryList(), before);
}

void tst_ProgramDir::creationFailureNotReported()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString location = dir.filePath(QStringLiteral("blocker"));
    // A plain file blocks the first folder. The path still comes back and the file stays as it is.
    QCOMPARE(GetProgramDir(true, location), location + QStringLiteral("/Morvane/Tessaly/"));
    QVERIFY(QFileInfo(blocker).isFile());
}

void tst_ProgramDir::followsXdgDataHome()
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString withoutCreate = GetProgramDir(false);
    const bool createdEarly = QFileInfo::exists(withoutCreate);
    const QString withCreate = GetProgramDir(true);
    // Restored before any comparison, since a failing QCOMPARE leaves the test early and would
    // keep the change for the tests after.
    qputenv("XDG_DATA_HOME", saved);

    QCOMPARE(withoutCreate, dir.path() + QStringLiteral("/Morvane/Tessaly/"));
    QVERIFY(!createdEarly);
    QCOMPARE(withCreate, withoutCreate);
    QVERIFY(QFileInfo(withCreate).isDir());
}

QTEST_GUILESS_MAIN(tst_ProgramDir)
#include "tst_ProgramDir.moc"

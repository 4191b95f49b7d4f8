/*
 * Tests IniRegistry, a registry-like store kept in one INI file with a section per key path,
 * "name=value" lines, and DWORDs written as "dword:" with eight hex digits. init gives each test
 * function the same store path inside one temporary directory, with the file removed. Reading
 * never creates the file, and a missing or unreadable file reads as std::nullopt. Inside a batch,
 * writes collect in memory and reach the file once when the batch ends. A failed write leaves the
 * old file as it was and sets a German errorString.
 */
#include "settings/nix/IniRegistry.h"
#include "tests/support/CannotSetUp.h"
#include "tests/support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kKey = QStringLiteral("Software\\tessaly\\TMainForm");
// A second, longer key path containing spaces, so tests can check that sections stay apart.
const QString kOtherKey =
    QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                   "FEATURE_BROWSER_EMULATION");

// Gives empty bytes when the file cannot be opened, so a missing file compares like an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QVERIFY in a void helper only returns from the helper; the calling test goes on.
    file.write(bytes);
}

} // namespace

class tst_IniRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultPathFollowsXdgConfigHome();
    void missingFileReadsAbsent();
    void oneSectionPerKeyPath();
    void dwordValues();
    void otherSectionsKept();
    void namesMatchWithoutCase();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void handWrittenFile();
    void garbageReadsAbsent_data();
    void garbageReadsAbsent();
    void batchWritesOnce();
    void writeFailureReported();
    void failedWriteKeepsOldStore_data();
    void failedWriteKeepsOldStore();

private:
    // Shared by all test functions; init only removes the file, so folders made by earlier tests
    // remain.
    QTemporaryDir m_dir;
    QString m_path;
};

void tst_IniRegistry::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("config/Morvane/Tessaly/registry.ini"));
    // QTest calls init before every test function, so each starts without the store file.
    QFile::remove(m_path);
}

void tst_IniRegistry::defaultPathFollowsXdgConfigHome()
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    const QString path = IniRegistry::defaultPath();
    // Restored before the compare, so a failing QCOMPARE cannot leave the changed variable behind
    // for later tests.
    qputenv("XDG_CONFIG_HOME", saved);
    // defaultPath appends "/Morvane/Tessaly/registry.ini" to XDG_CONFIG_HOME.
    QCOMPARE(path, m_dir.path() + QStringLiteral("/Morvane/Tessaly/registry.ini"));
}

void tst_IniRegistry::missingFileReadsAbsent()
{
    IniRegistry registry(m_path);
    QCOMPARE(registry.readString(kKey, "FormVersion"), std::nullopt);
    QCOMPARE(registry.readDword(kKey, "FormVersion"), std::nullopt);
    QVERIFY(!QFile::exists(m_path));
}

void tst_IniRegistry::oneSectionPerKeyPath()
{
    IniRegistry registry(m_path);
    QVERIFY(registry.writeString(kKey, "FormVersion", "0"));
    QVERIFY(registry.writeString(kKey, "NormPos(1920x1080)", "10,20,1034,788"));
    QVERIFY(registry.writeDword(kOtherKey, "tessaly.exe", 11001));
    // 11001 is 0x2af9, written as eight lowercase hex digits. Sections follow in the order they
    // were first written, separated by one empty line.
    QCOMPARE(contents(m_path), QByteArray("[Software\\tessaly\\TMainForm]\n"
                                          "FormVersion=0\n"
                                          "NormPos(1920x1080)=10,20,1034,788\n"
                                          "\n"
                                          "[Software\\Microsoft\\Internet Explorer\\Main\\"
                                          "FeatureControl\\FEATURE_BROWSER_EMULATION]\n"
                                          "tessaly.exe=dword:00002af9\n"));
    QCOMPARE(registry.readString(kKey, "NormPos(1920x1080)"),
             std::optional<QString>("10,20,1034,788"));
}

void tst_IniRegistry::dwordValues()
{
    IniRegistry registry(m_path);
    QVERIFY(registry.writeDword(kOtherKey, "tessaly.exe", 11001));
    QVERIFY(registry.writeDword(kOtherKey, "max", 0xffffffffu));
    QVERIFY(registry.writeString(kOtherKey, "text", "11001"));
    QCOMPARE(registry.readDword(kOtherKey, "tessaly.exe"), std::optional<quint32>(11001));
    // A DWORD also reads as its decimal text, but the string "11001" does not read as a DWORD.
    QCOMPARE(registry.readString(kOtherKey, "tessaly.exe"), std::optional<QString>("11001"));
    // The largest 32-bit value round-trips, so no sign or width is lost.
    QCOMPARE(registry.readDword(kOtherKey, "max"), std::optional<quint32>(0xffffffffu));
    QCOMPARE(registry.readDword(kOtherKey, "text"), std::nullopt);
}

void tst_IniRegistry::otherSectionsKept()
{
    IniRegistry registry(m_path);
    QVERIFY(registry.writeString(kKey, "SteuerEd_Value", "3.5"));
    QVERIFY(registry.writeDword(kOtherKey, "tessaly.exe", 11001));
    // Rewriting the first section must neither move nor drop the other key's section, as the
    // reopened store shows.
    QVERIFY(registry.writeString(kKey, "SteuerEd_Value", "4"));
    QVERIFY(registry.writeString(kKey, "Visible", "0"));

    IniRegistry reopened(m_path);
    QCOMPARE(reopened.readString(kKey, "SteuerEd_Value"), std::optional<QString>("4"));
    QCOMPARE(reopened.readString(kKey, "Visible"), std::optional<QString>("0"));
    QCOMPARE(reopened.readDword(kOtherKey, "tessaly.exe"), std::optional<quint32>(11001));
    // Names belong to their section: Visible written under kKey is absent under kOtherKey.
    QCOMPARE(reopened.readString(kOtherKey, "Visible"), std::nullopt);
}

void tst_IniRegistry::namesMatchWithoutCase()
{
    IniRegistry registry(m_path);
    QVERIFY(registry.writeString(kKey, "SteuerEd_Value", "3.5"));
    // Key path and name match without regard to case. The write replaces the value in place, and
    // the section keeps the spelling from its first write.
    QVERIFY(registry.writeString("software\\TESSALY\\tmainform", "steuered_value", "6.5"));
    QCOMPARE(registry.readString(kKey, "SteuerEd_Value"), std::optional<QString>("6.5"));
    QVERIFY(contents(m_path).contains("[Software\\tessaly\\TMainForm]\nSteuerEd_Value=6.5\n"));
}

// Names and values holding text that INI syntax could misread must come back unchanged: quotes,
// line breaks, control characters, '=', '[', ';', backslashes, non-ASCII letters and emptiness.
void tst_IniRegistry::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addRow("empty") << "Name"
                           << "";
    QTest::addRow("blanks kept") << "Name"
                                 << "  padded  ";
    QTest::addRow("leading quote") << "Name"
                                   << "\"quoted\" text";
    QTest::addRow("line breaks") << "Name"
                                 << "one\r\ntwo\nthree";
    QTest::addRow("control character") << "Name" << QStringLiteral("a\x01z\tb");
    QTest::addRow("looks like a dword") << "Name"
                                        << "dword:00002af9";
    QTest::addRow("equals sign") << "Name"
                                 << "a=b";
    QTest::addRow("backslashes") << "Name"
                                 << "C:\\Users\\x\\";
    QTest::addRow("umlauts") << "Name" << QStringLiteral("Grunderwerbsteuer ä ö ü ß €");
    QTest::addRow("name with equals") << "a=b"
                                      << "1";
    QTest::addRow("name like a section") << "[x]"
                                         << "1";
    QTest::addRow("name like a comment") << ";x"
                                         << "1";
    QTest::addRow("empty name") << ""
                                << "default";
}

void tst_IniRegistry::valuesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    {
        IniRegistry registry(m_path);
        QVERIFY(registry.writeString(kKey, "Before", "1"));
        QVERIFY(registry.writeString(kKey, name, value));
        QVERIFY(registry.writeString(kKey, "After", "2"));
    }
    IniRegistry reopened(m_path);
    QCOMPARE(reopened.readString(kKey, name), std::optional<QString>(value));
    QCOMPARE(reopened.readString(kKey, "Before"), std::optional<QString>("1"));
    QCOMPARE(reopened.readString(kKey, "After"), std::optional<QString>("2"));
    // Even text like "dword:00002af9" stays a string, so readDword finds nothing for any row.
    QCOMPARE(reopened.readDword(kKey, name), std::nullopt);
}

void tst_IniRegistry::handWrittenFile()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    // Covers a UTF-8 byte-order mark, CRLF line ends, ";" and "#" comments, blanks around section
    // names, names and values, lines before any section or without "=", an unclosed quote and a
    // malformed dword. Only the trimmed value is read; stray and Broken are absent, and Bad keeps
    // its text.
    writeFile(m_path, "\xef\xbb\xbf; settings\r\n"
                      "stray=before any section\r\n"
                      "[ Software\\tessaly\\TMainForm ]\r\n"
                      "  SteuerEd_Value =  4.5  \r\n"
                      "# comment\r\n"
                      "no equals sign\r\n"
                      "Broken=\"unterminated\r\n"
                      "Bad=dword:xyz\r\n");
    IniRegistry registry(m_path);
    QCOMPARE(registry.readString(kKey, "SteuerEd_Value"), std::optional<QString>("4.5"));
    QCOMPARE(registry.readString(kKey, "stray"), std::nullopt);
    QCOMPARE(registry.readString(kKey, "Broken"), std::nullopt);
    QCOMPARE(registry.readString(kKey, "Bad"), std::optional<QString>("dword:xyz"));
}

void tst_IniRegistry::garbageReadsAbsent_data()
{
    // damaged: the store reads as empty and readProblem() says so; otherwise the text was
    // read and only held nothing usable.
    QTest::addColumn<QByteArray>("bytes");
    // Damaged rows are binary bytes, invalid UTF-8 and a file of MaxFileBytes newlines on top of a
    // valid section. The readable rows have no section, are empty or have an unclosed bracket;
    // they hold nothing usable but give no problem message.
    QTest::addColumn<bool>("damaged");
    static const char binary[] = "\x7f"
                                 "ELF\x02\x01\x01\0\0\0[Software\\tessaly\\TMainForm]\n"
                                 "FormVersion=0\n";
    QTest::addRow("binary") << QByteArray(binary, sizeof binary - 1) << true;
    QTest::addRow("not UTF-8") << QByteArray(
                                      "[Software\\tessaly\\TMainForm]\nFormVersion=\xff\xfe\n")
                               << true;
    QTest::addRow("larger than the largest store")
        << QByteArray("[Software\\tessaly\\TMainForm]\nFormVersion=0\n")
               .append(QByteArray(IniRegistry::MaxFileBytes, '\n'))
        << true;
    QTest::addRow("no sections") << QByteArray("FormVersion=0\nNormPos=1,2,3,4\n") << false;
    QTest::addRow("empty") << QByteArray() << false;
    QTest::addRow("unclosed section")
        << QByteArray("[Software\\tessaly\\TMainForm\nFormVersion=0\n") << false;
}

void tst_IniRegistry::garbageReadsAbsent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, damaged);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    writeFile(m_path, bytes);
    IniRegistry registry(m_path);
    QCOMPARE(registry.readString(kKey, "FormVersion"), std::nullopt);
    QCOMPARE(registry.readProblem().isEmpty(), !damaged);
    if (damaged) {
        QVERIFY2(registry.readProblem().contains(QStringLiteral("beschädigt")),
                 qPrintable(registry.readProblem()));
    }
    // The next write replaces what could not be read.
    QVERIFY(registry.writeString(kKey, "FormVersion", "0"));
    // The value written after garbage reads back at once from the same registry.
    QCOMPARE(registry.readString(kKey, "FormVersion"), std::optional<QString>("0"));
}

void tst_IniRegistry::batchWritesOnce()
{
    IniRegistry registry(m_path);
    QVERIFY(registry.writeDword(kOtherKey, "tessaly.exe", 11001));
    const QByteArray before = contents(m_path);
    {
        RegistryBatch batch(registry);
        QVERIFY(registry.writeString(kKey, "FormVersion", "0"));
        QVERIFY(registry.writeString(kKey, "Visible", "0"));
        // Reads inside the batch already see the batch's own writes.
        QCOMPARE(registry.readString(kKey, "Visible"), std::optional<QString>("0"));
        QCOMPARE(contents(m_path), before); // nothing stored yet
        QVERIFY(batch.commit());
    }
    IniRegistry reopened(m_path);
    QCOMPARE(reopened.readString(kKey, "FormVersion"), std::optional<QString>("0"));
    QCOMPARE(reopened.readString(kKey, "Visible"), std::optional<QString>("0"));
    // Committing keeps the value written to the other key before the batch.
    QCOMPARE(reopened.readDword(kOtherKey, "tessaly.exe"), std::optional<quint32>(11001));

    // A batch left without commit is still stored.
    {
        RegistryBatch batch(registry);
        QVERIFY(registry.writeString(kKey, "Visible", "1"));
    }
    // reopened already read the file earlier, yet sees the value stored by the uncommitted batch.
    QCOMPARE(reopened.readString(kKey, "Visible"), std::optional<QString>("1"));
}

void tst_IniRegistry::writeFailureReported()
{
    // The file's folder is a regular file.
    writeFile(m_dir.filePath(QStringLiteral("blocker")), "x");
    IniRegistry registry(m_dir.filePath(QStringLiteral("blocker/registry.ini")));
    // Outside a batch each write goes to the file at once, so the failure shows in the write's own
    // result and leaves nothing readable.
    QVERIFY(!registry.writeString(kKey, "FormVersion", "0"));
    QVERIFY(!registry.errorString().isEmpty());
    QCOMPARE(registry.readString(kKey, "FormVersion"), std::nullopt);

    registry.beginBatch();
    // Inside a batch the write only reaches memory and succeeds; the failure appears at endBatch.
    QVERIFY(registry.writeString(kKey, "FormVersion", "0"));
    QVERIFY(!registry.endBatch());

    IniRegistry good(m_path);
    // An empty key path, or one containing a line break, is refused even though the file could be
    // written.
    QVERIFY(!good.writeString(QString(), "FormVersion", "0"));
    QVERIFY(!good.writeString("Software\\x\ny", "FormVersion", "0"));
}

void tst_IniRegistry::failedWriteKeepsOldStore_data()
{
    // How the write fails, and the reason the user reads.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::addRow("full disk") << "full"
                               << "Der Datenträger ist voll.";
    QTest::addRow("read-only disk") << "read-only"
                                    << "Der Datenträger ist schreibgeschützt.";
    QTest::addRow("file-size limit") << "limit"
                                     << "Die Datei ist zu groß.";
}

void tst_IniRegistry::failedWriteKeepsOldStore()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    std::unique_ptr<testsupport::SmallFileSystem> disk;
    QString path = m_path;
    // The full and read-only cases need a small mounted file system; without one the test cannot
    // be set up. The limit case uses the normal path.
    if (failure != QLatin1String("limit")) {
        disk = std::make_unique<testsupport::SmallFileSystem>();
        if (!disk->isMounted())
            TESSALY_CANNOT_SET_UP(QStringLiteral("no small disk to write to: ") + disk->whyNot());
        path = disk->filePath(QStringLiteral("registry.ini"));
    }
    IniRegistry registry(path);
    QVERIFY(registry.writeString(kKey, "SteuerEd_Value", "3.57"));
    const QByteArray before = contents(path);
    QVERIFY(!before.isEmpty());

    bool written = true;
    bool batchStored = true;
    // 300 more characters make the rewritten file larger than before, so it cannot fit on the full
    // disk or under the limit below.
    const QString longer(300, QLatin1Char('x'));
    const auto writeBoth = [&] {
        written = registry.writeString(kKey, "Titel", longer);
        registry.beginBatch();
        registry.writeString(kKey, "Titel", longer);
        batchStored = registry.endBatch();
    };
    if (failure == QLatin1String("full")) {
        QVERIFY(disk->fill());
        writeBoth();
    } else if (failure == QLatin1String("read-only")) {
        QVERIFY(disk->makeReadOnly());
        writeBoth();
    } else {
        // Allows only 10 bytes more than the current file, so the longer value exceeds the limit.
        const testsupport::FileSizeLimit limit(before.size() + 10);
        QVERIFY(limit.isActive());
        writeBoth();
    }
    QVERIFY(!written);
    QVERIFY(!batchStored);
    // Both the direct write and the batch fail. errorString names the file in native separators
    // and gives the reason for the kind of failure.
    QCOMPARE(registry.errorString(),
             QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden: %2")
                 .arg(QDir::toNativeSeparators(path), reason));
    // The old file stays byte for byte, and its folder holds no file other than registry.ini.
    QCOMPARE(contents(path), before);
    QCOMPARE(testsupport::entriesIn(QFileInfo(path).path()),
             QStringList{QStringLiteral("registry.ini")});
    // A fresh registry still reads the value stored before the failure.
    QCOMPARE(IniRegistry(path).readString(kKey, "SteuerEd_Value"), std::optional<QString>("3.57"));
}

QTEST_GUILESS_MAIN(tst_IniRegistry)
#include "tst_IniRegistry.moc"

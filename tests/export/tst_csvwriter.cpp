/*
 * Tests the CSV export byte for byte and its handling of real files. CsvWriter::bytes turns
 * captions and rows of cell texts into semicolon-separated, fully quoted, CRLF-ended lines in
 * Windows-1252, with an apostrophe before texts that start like a formula. The helpers build the
 * expected line of a list-1 row from only the fields that differ from an empty listing. The file
 * tests check that CsvWriter::write replaces a target whole. They also check that every failure
 * returns CannotCreate and keeps the old content, with no extra entry left in the folder. Root
 * gets a read-only mount, since permission bits do not stop it.
 */
#include "export/CsvWriter.h"
#include "lists/Listing.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CannotSetUp.h"
#include "tests/support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

// Passed as the second ResultListModel argument in every test here; the expected yields are
// written with a decimal comma, as "12,00".
const QChar Comma = QLatin1Char(',');

// The caption line of list 1 in Windows-1252: "ä" 228, "ß" 223, "²" 178.
const QByteArray Is24CaptionLine =
    "\"Preis\";\"Miete\";\"Garage\";\"Provision\";\"Rendite\";\"Rendite mit Provision\";"
    "\"Link\";\"Titel\";\"Baujahr\";\"Wohnfl\xe4"
    "che\";\"Miete/m\xb2\";\"Miete soll berechnet\";\"Rendite soll\";\"Endpreis\";"
    "\"Zimmer\";\"Zwangsversteigerung\";\"Anbieter\";\"Preis pro m\xb2\";\"Zustand\";"
    "\"Impressum\";\"Gewerbefl\xe4"
    "che\";\"Vermietbare Fl\xe4"
    "che\";\"Gesamtfl\xe4"
    "che\";\"Objektart\";\"Stra\xdf"
    "e\";\"PLZ\";\"Ort\";\"Miete ist\";\"Miete soll\"\r\n";

// A list-1 listing with a price, a yield and a title, its other figures 0 and texts empty.
Listing is24Row(qint32 preis, long double rendite, const QString &titel)
{
    Listing listing;
    listing.Preis = preis;
    listing.Rendite = rendite;
    listing.Titel = titel;
    return listing;
}

// The file line of such a row with the given fields; the others as a listing without
// figures writes them.
QByteArray is24Line(const QMap<int, QByteArray> &fields)
{
    QByteArrayList quoted;
    // 29 is the number of list-1 captions, from "Preis" at 0 to "Miete soll" at 28.
    for (int i = 0; i < 29; ++i) {
        QByteArray zero = "\"0\"";
        // Column 4, the third yield, is not listed because every caller supplies it.
        if (i == 5 || i == 12)
            zero = "\"0,00\""; // yields
        else if ((i >= 15 && i <= 19) || (i >= 23 && i <= 26) || i == 6 || i == 7)
            zero = "\"\""; // texts, links and the price per m² without an area
        // A given field replaces the default, e.g. {0, "\"99000\""} puts the price first, already
        // quoted.
        quoted.append(fields.contains(i) ? fields.value(i) : zero);
    }
    // Joined with ';' and ended with CRLF, the same form as Is24CaptionLine.
    return quoted.join(';') + "\r\n";
}

// A row of 29 texts, empty except one.
QStringList textRow(int column, const QString &text)
{
    // Makes 29 empty strings, so every column but the chosen one is written as "".
    QStringList row(29);
    row[column] = text;
    return row;
}

// The file line of such a row.
QByteArray textLine(int column, const QByteArray &field)
{
    QByteArrayList quoted(29, QByteArray("\"\""));
    quoted[column] = field;
    return quoted.join(';') + "\r\n";
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A marker that no expected content matches, so a missing file fails the comparison instead of
    // looking like an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

} // namespace

class TestCsvWriter : public QObject
{
    Q_OBJECT

private slots:
    void emptyListIsCaptionLine();
    void rowsInSortedOrder();
    void immonetCaptionLine();
    void cellTexts_data();
    void cellTexts();
    void rowWithCaptionOnly();
    void replacesExistingFile();
    void failureLeavesExistingFile_data();
    void failureLeavesExistingFile();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void nameLength();
    void messages();
};

void TestCsvWriter::emptyListIsCaptionLine()
{
    const ResultListModel list(ResultColumns::is24Captions(), Comma);
    // An empty list still writes its caption line, both in memory and on disk.
    QCOMPARE(CsvWriter::bytes(list.captions(), {}), Is24CaptionLine);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autosave.csv"));
    QCOMPARE(CsvWriter::write(path, list), CsvWriter::Result::Written);
    QCOMPARE(readAll(path), Is24CaptionLine);
}

void TestCsvWriter::rowsInSortedOrder()
{
    ResultListModel list(ResultColumns::is24Captions(), Comma);
    list.addRow(is24Row(150000, 9.5L, QStringLiteral("Altbau")));
    // Sorting after each addition leaves the later row first: 99000 with "12,00" precedes 150000
    // with "9,50" in the expected file, so the file follows the sorted list, not insertion order.
    list.sort();
    list.addRow(is24Row(99000, 12, QStringLiteral("Neubau")));
    list.sort();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    QCOMPARE(CsvWriter::write(path, list), CsvWriter::Result::Written);
    QCOMPARE(readAll(path), Is24CaptionLine +
                                is24Line({{0, "\"99000\""}, {4, "\"12,00\""}, {7, "\"Neubau\""}}) +
                                is24Line({{0, "\"150000\""}, {4, "\"9,50\""}, {7, "\"Altbau\""}}));
}

void TestCsvWriter::immonetCaptionLine()
{
    const QByteArray bytes = CsvWriter::bytes(ResultColumns::immonetCaptions(), {});
    QVERIFY(bytes.startsWith("\"Preis\";\"Miete\";"));
    QVERIFY(bytes.contains(";\"Miete soll\";\"Rendite soll\";"));
    QVERIFY(bytes.endsWith(";\"Zustand\";\"Impressum\"\r\n"));
    // 19 separators, so the immonet caption line has 20 fields.
    QCOMPARE(bytes.count(';'), 19);
}

void TestCsvWriter::cellTexts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::addRow("quote doubled")
        << 7 << "Haus \"Am See\"" << QByteArray("\"Haus \"\"Am See\"\"\"");
    // The separator inside a quoted field needs no escape.
    QTest::addRow("semicolon unchanged") << 7 << "Bad; Keller" << QByteArray("\"Bad; Keller\"");
    QTest::addRow("line break unchanged")
        << 18 << "gepflegt\r\nsaniert" << QByteArray("\"gepflegt\r\nsaniert\"");
    QTest::addRow("single-byte letters") << 26 << QString::fromUtf8("Weißenfels ä ²")
                                         << QByteArray("\"Wei\xdf"
                                                       "enfels \xe4 \xb2\"");
    QTest::addRow("letter outside the code page")
        << 7 << QString::fromUtf8("Ωmega") << QByteArray("\"?mega\"");
    QTest::addRow("best fit") << 16 << QString::fromUtf8("ＡＢ Immobilien")
                              << QByteArray("\"AB Immobilien\"");
    // A leading "=" gets an apostrophe inside the quotes, so a spreadsheet shows the text instead
    // of computing it.
    QTest::addRow("formula in a title") << 7 << "=1+1" << QByteArray("\"'=1+1\"");
    // The code page's best fit turns these into a quote and "=": judged in the bytes written.
    QTest::addRow("full-width quote") << 7 << QString::fromUtf8("a＂b") << QByteArray("\"a\"\"b\"");
    QTest::addRow("full-width equals sign")
        << 7 << QString::fromUtf8("＝1+1") << QByteArray("\"'=1+1\"");
    // The same prefix applies to a leading "+", "-", "@", tab and carriage return in text columns.
    QTest::addRow("plus in a provider") << 16 << "+49 30 1234" << QByteArray("\"'+49 30 1234\"");
    QTest::addRow("minus in a condition") << 18 << "-renoviert-" << QByteArray("\"'-renoviert-\"");
    QTest::addRow("at sign in a place") << 26 << "@SUMME(A1)" << QByteArray("\"'@SUMME(A1)\"");
    QTest::addRow("tab in a street") << 24 << "\tx" << QByteArray("\"'\tx\"");
    QTest::addRow("carriage return in a link") << 6 << "\rx" << QByteArray("\"'\rx\"");
    // The prefix comes first, then quotes are doubled: "=\"a\"" becomes "'=""a""" inside the outer
    // quotes.
    QTest::addRow("formula with a quote") << 7 << "=\"a\"" << QByteArray("\"'=\"\"a\"\"\"");
    // Only the first character decides; "=" later in the text gets no prefix.
    QTest::addRow("formula sign inside") << 7 << "a=1" << QByteArray("\"a=1\"");
    // In the figure columns 1, 4 and 27 a leading sign stays as it is, so negative and signed
    // numbers are not turned into text.
    QTest::addRow("negative number") << 4 << "-5" << QByteArray("\"-5\"");
    QTest::addRow("negative infinite") << 27 << "-INF" << QByteArray("\"-INF\"");
    QTest::addRow("plus in a number column") << 1 << "+5" << QByteArray("\"+5\"");
}

void TestCsvWriter::cellTexts()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    // Goes through bytes alone; no file is written.
    QCOMPARE(CsvWriter::bytes(ResultColumns::is24Captions(), {textRow(column, text)}),
             Is24CaptionLine + textLine(column, field));
}

void TestCsvWriter::rowWithCaptionOnly()
{
    const QStringList captions = {QStringLiteral("Preis"), QStringLiteral("Miete")};
    // A row shorter than the captions is written with nothing for the missing cell: "\"100000\";"
    // ends with a bare separator, unlike an empty cell, which gives "".
    QCOMPARE(CsvWriter::bytes(captions, {{QStringLiteral("100000")},
                                         {QStringLiteral("1"), QStringLiteral("2")}}),
             QByteArray("\"Preis\";\"Miete\"\r\n\"100000\";\r\n\"1\";\"2\"\r\n"));
}

void TestCsvWriter::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("autosave.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is far larger than the caption line, so any leftover tail would show in the
        // comparison below.
        old.write(QByteArray(10000, 'x'));
    }
    const ResultListModel list(ResultColumns::is24Captions(), Comma);
    QCOMPARE(CsvWriter::write(path, list), CsvWriter::Result::Written);
    QCOMPARE(readAll(path), Is24CaptionLine);
    // Only the target remains: no temporary or backup file beside it.
    QCOMPARE(testsupport::entriesIn(dir.path()), QStringList{"autosave.csv"});
}

void TestCsvWriter::failureLeavesExistingFile_data()
{
    // Each target name is relative to a folder that holds "liste.csv", the folder "sub" and
    // the read-only folder "ro".
    QTest::addColumn<QString>("target");
    QTest::addRow("folder does not exist") << "fehlt/liste.csv";
    QTest::addRow("target is a folder") << "sub";
    // An embedded NUL cannot be passed to the file system as part of a name.
    QTest::addRow("name with a NUL") << QStringLiteral("liste.csv") + QChar(0) + "x";
    // 256 characters, one more than the usual 255-byte limit for a single name on Linux file
    // systems.
    QTest::addRow("component too long") << QString(256, QLatin1Char('a'));
    QTest::addRow("read-only folder") << "ro/liste.csv";
}

void TestCsvWriter::failureLeavesExistingFile()
{
    QFETCH(QString, target);

    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(folder.mkdir(QStringLiteral("sub")));
    QVERIFY(folder.mkdir(QStringLiteral("ro")));
    const QByteArray old = "\"alt\"\r\n";
    // Old content is placed at every spot a misdirected write could reach, and each is checked
    // afterwards.
    for (const QString &name : {QStringLiteral("liste.csv"), QStringLiteral("sub/liste.csv"),
                                QStringLiteral("ro/liste.csv")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Permission bits do not stop root; a file system mounted read-only over "ro" does.
    std::unique_ptr<testsupport::SmallFileSystem> readOnly;
    if (geteuid() == 0) {
        readOnly = std::make_unique<testsupport::SmallFileSystem>(
            8, folder.filePath(QStringLiteral("ro")));
        // Without a mount, root could write into "ro", so the case cannot be tested and is
        // reported as not set up.
        if (!readOnly->isMounted())
            TESSALY_CANNOT_SET_UP(QStringLiteral("no read-only folder for root: ") +
                                  readOnly->whyNot());
        // The mount hides the file written earlier, so the old content is written again inside it
        // before it turns read-only.
        QFile file(folder.filePath(QStringLiteral("ro/liste.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        QVERIFY(readOnly->makeReadOnly());
    } else {
        // For other users, removing the owner's write bit is enough to refuse new files in "ro".
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("ro")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    }

    ResultListModel list(ResultColumns::immonetCaptions(), Comma);
    Listing one;
    one.portal = Listing::Portal::Immonet;
    one.Preis = 1;
    // One Immonet row gives the writer content to fail on.
    list.addRow(one);
    // Relative names are taken from the current folder; go into the test folder for them.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const CsvWriter::Result result = CsvWriter::write(target, list);
    // Restored before any comparison, since a failing QCOMPARE returns at once.
    QDir::setCurrent(previous);
    // Write permission is given back before the checks, so the temporary folder can still be
    // removed if one fails.
    if (!readOnly)
        QFile::setPermissions(folder.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(result, CsvWriter::Result::CannotCreate);
    for (const QString &name : {QStringLiteral("liste.csv"), QStringLiteral("sub/liste.csv"),
                                QStringLiteral("ro/liste.csv")})
        QCOMPARE(readAll(folder.filePath(name)), old);
    // No temporary file is left behind.
    QCOMPARE(testsupport::entriesIn(folder.path()), (QStringList{"liste.csv", "ro", "sub"}));
    QCOMPARE(testsupport::entriesIn(folder.filePath("sub")), QStringList{"liste.csv"});
    QCOMPARE(testsupport::entriesIn(folder.filePath("ro")), QStringList{"liste.csv"});
}

void TestCsvWriter::writeFailureKeepsOldFile_data()
{
    // Under 16 KiB the whole file sits in the write buffer until the last flush; above it the
    // writes themselves fail.
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<int>("rows");
    QTest::addRow("full disk, small file") << true << 3;
    QTest::addRow("full disk, large file") << true << 400;
    QTest::addRow("size limit, small file") << false << 3;
    QTest::addRow("size limit, large file") << false << 400;
}

void TestCsvWriter::writeFailureKeepsOldFile()
{
    QFETCH(bool, fullDisk);
    QFETCH(int, rows);

    ResultListModel list(ResultColumns::is24Captions(), Comma);
    for (int i = 0; i < rows; ++i)
        list.addRow(is24Row(100000 + i, 5, QStringLiteral("Wohnung")));
    QList<QStringList> cells;
    for (int i = 0; i < list.count(); ++i)
        cells.append(list.cells(i));
    // The expected size comes from the same bytes the writer produces for these rows.
    const qsizetype size = CsvWriter::bytes(list.captions(), cells).size();
    // Over 400 bytes, so the 400-byte file-size limit below is always exceeded.
    QVERIFY(size > 400);
    // With these rows the 16 KiB boundary falls between 3 and 400 rows, so each data row tests the
    // case its name states.
    QCOMPARE(size > 16 * 1024, rows > 100);
    // 40 copies of a 7-byte line, 280 bytes, written before either failure is set up.
    const QByteArray old = QByteArray("\"alt\"\r\n").repeated(40);

    QTemporaryDir dir;
    std::unique_ptr<testsupport::SmallFileSystem> disk;
    QString path = dir.filePath(QStringLiteral("autosave.csv"));
    if (fullDisk) {
        disk = std::make_unique<testsupport::SmallFileSystem>();
        if (!disk->isMounted())
            TESSALY_CANNOT_SET_UP(QStringLiteral("no full disk to write to: ") + disk->whyNot());
        path = disk->filePath(QStringLiteral("autosave.csv"));
    }
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }

    CsvWriter::Result result;
    if (fullDisk) {
        // Filled only after the old file is in place, so the writer alone runs out of space.
        QVERIFY(disk->fill());
        result = CsvWriter::write(path, list);
    } else {
        // The limit lasts only for this block, so the checks below read the file without it.
        const testsupport::FileSizeLimit limit(400);
        QVERIFY(limit.isActive());
        result = CsvWriter::write(path, list);
    }

    QCOMPARE(result, CsvWriter::Result::CannotCreate);
    // The old content must survive whether the write failed at once or only at the final flush.
    QCOMPARE(readAll(path), old);
    QCOMPARE(testsupport::entriesIn(QFileInfo(path).path()),
             QStringList{QStringLiteral("autosave.csv")});
}

void TestCsvWriter::nameLength()
{
    QTemporaryDir dir;
    const QString prefix = dir.path() + QLatin1Char('/');
    const ResultListModel list(ResultColumns::immonetCaptions(), Comma);

    // The prefix, the 'a's and ".csv" add up to 259 characters, e.g. a 30-character prefix takes
    // 225 'a's.
    const QString longest = prefix + QString(259 - prefix.size() - 4, QLatin1Char('a')) + ".csv";
    QCOMPARE(longest.size(), 259);
    QCOMPARE(CsvWriter::write(longest, list), CsvWriter::Result::Written);
    QVERIFY(QFile::exists(longest));

    const QString tooLong = prefix + QString(260 - prefix.size() - 4, QLatin1Char('b')) + ".csv";
    QCOMPARE(tooLong.size(), 260);
    // One character more is refused as NameTooLong before any file is made.
    QCOMPARE(CsvWriter::write(tooLong, list), CsvWriter::Result::NameTooLong);
    QVERIFY(!QFile::exists(tooLong));
    // Only the 259-character file is in the folder.
    QCOMPARE(testsupport::entriesIn(dir.path()).size(), 1);
}

void TestCsvWriter::messages()
{
    // The user-facing German texts for the two failure results.
    QCOMPARE(CsvWriter::cannotCreateText(), QStringLiteral("Konnte die Datei nicht erstellen."));
    QCOMPARE(CsvWriter::nameTooLongText(), QStringLiteral("Der Dateiname ist zu lang."));
}

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"

// The Excel export read back by an independent reader (openpyxl), under the C locale and a
// German one: cells and their types, number formats, widths and margins, the frozen header,
// the autofilter; and files that cannot be made, which leave an old file as it was.

#include "export/XlsxWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CannotSetUp.h"
#include "tests/support/ProcessLocale.h"
#include "tests/support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Prints the sheet as JSON: every cell as [value, openpyxl's data type, number format].
const char *const Reader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[[c.value, c.data_type, c.number_format] for c in row] for row in sheet.iter_rows()]
print(json.dumps({"title": sheet.title, "freeze": sheet.freeze_panes,
                  "filter": sheet.auto_filter.ref, "rows": rows,
                  "widthA": sheet.column_dimensions["A"].width,
                  "marginLeft": sheet.page_margins.left}))
)";

Listing sampleRow(const QString &title)
{
    Listing listing;
    listing.Preis = 249000;
    listing.Rendite = 4.05L;
    listing.Link = QStringLiteral("https://www.immobilienscout24.de/expose/90000101");
    listing.Titel = title;
    listing.Wohnflaeche = 85.5;
    listing.Anbieter = QStringLiteral("@Anbieter");
    listing.PLZ = QStringLiteral("01234");
    listing.RenditeSoll = std::numeric_limits<long double>::infinity();
    return listing;
}

// List 1 with these rows, in this order.
void fill(ResultListModel &list, const QList<Listing> &rows)
{
    for (const Listing &row : rows)
        list.addRow(row);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestXlsxWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QJsonObject readBack(const QString &path)
    {
        // Debian's interpreter, which python3-openpyxl serves, before any other on the path.
        const QString debian = QStringLiteral("/usr/bin/python3");
        QProcess python;
        python.start(QFile::exists(debian) ? debian : QStringLiteral("python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(Reader), path});
        if (!python.waitForFinished(60000) || python.exitCode() != 0) {
            qWarning() << python.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

private slots:
    void readBackCellsAndTypes_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("decimalPoint");
        QTest::addRow("C") << QByteArray("C") << QByteArray(".");
        QTest::addRow("German") << QByteArray("de_DE.UTF-8") << QByteArray(",");
    }

    void readBackCellsAndTypes()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, decimalPoint);
        const ProcessLocale processLocale(locale.constData());
        QVERIFY2(processLocale.isActive(),
                 qPrintable("locale " + locale + " missing: scripts/setup.sh generates it"));
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), decimalPoint);

        const QString path = m_dir.filePath(QStringLiteral("liste.xlsx"));
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        fill(list, {sampleRow(QStringLiteral("=HYPERLINK(\"http://x\";\"y\")")),
                    sampleRow(QStringLiteral("Helle Wohnung"))});
        QVERIFY(list.setData(list.index(1, 0), QStringLiteral("249000")));
        QCOMPARE(XlsxWriter::write(path, list), XlsxWriter::Result::Written);
        // The writer leaves the process's number format as it found it.
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), decimalPoint);
        const QJsonObject sheet = readBack(path);
        QVERIFY2(!sheet.isEmpty(), "python3 with openpyxl reads the file");
        // Widths and margins are numbers with a decimal point in the file.
        QVERIFY(sheet.value(QStringLiteral("widthA")).toDouble() > 10.0);
        QCOMPARE(sheet.value(QStringLiteral("marginLeft")).toDouble(), 0.7);
        QCOMPARE(sheet.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
        QCOMPARE(sheet.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:AC3"));
        const QJsonArray table = sheet.value(QStringLiteral("rows")).toArray();
        QCOMPARE(table.size(), 3);
        const auto cell = [&](int row, int column) {
            return table.at(row).toArray().at(column).toArray();
        };
        // Header: the 29 captions in order, as texts.
        const QStringList captions = ResultColumns::is24Captions();
        for (int c = 0; c < captions.size(); ++c) {
            QCOMPARE(cell(0, c).at(0).toString(), captions.at(c));
            QCOMPARE(cell(0, c).at(1).toString(), QStringLiteral("s"));
        }
        // Figures are numbers with their formats; texts stay texts, a formula too.
        QCOMPARE(cell(1, 0).at(0).toDouble(), 249000.0);
        QCOMPARE(cell(1, 0).at(1).toString(), QStringLiteral("n"));
        QCOMPARE(cell(1, 0).at(2).toString(), QStringLiteral("#,##0"));
        QCOMPARE(cell(1, 4).at(0).toDouble(), 4.05);
        QCOMPARE(cell(1, 4).at(2).toString(), QStringLiteral("0.00"));
        QCOMPARE(cell(1, 9).at(0).toDouble(), 85.5);
        QCOMPARE(cell(1, 7).at(0).toString(), QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"));
        QCOMPARE(cell(1, 7).at(1).toString(), QStringLiteral("s"));
        QCOMPARE(cell(1, 16).at(1).toString(), QStringLiteral("s"));
        QCOMPARE(cell(1, 25).at(0).toString(), QStringLiteral("01234")); // post code keeps its 0
        QCOMPARE(cell(1, 25).at(1).toString(), QStringLiteral("s"));
        QCOMPARE(cell(1, 12).at(0).toString(), QStringLiteral("INF")); // no number: its text
        QVERIFY(cell(1, 15).at(0).isNull());                           // an empty cell stays empty
        QCOMPARE(cell(2, 7).at(0).toString(), QStringLiteral("Helle Wohnung"));
        // A price the user edited is a text, whatever it reads.
        QCOMPARE(cell(2, 0).at(0).toString(), QStringLiteral("249000"));
        QCOMPARE(cell(2, 0).at(1).toString(), QStringLiteral("s"));
    }

    void refusedNames()
    {
        const QString path = m_dir.filePath(QStringLiteral("nicht/da/liste.xlsx"));
        const ResultListModel empty(ResultColumns::is24Captions(), QLatin1Char(','));
        QCOMPARE(XlsxWriter::write(path, empty), XlsxWriter::Result::CannotCreate);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("nicht"))));
        QCOMPARE(XlsxWriter::write(QString(300, QLatin1Char('x')), empty),
                 XlsxWriter::Result::NameTooLong);
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        // The whole workbook (a few KiB) sits in the write buffer until the last flush.
        QTest::addRow("full disk") << "full";
        QTest::addRow("file-size limit") << "limit";
        QTest::addRow("target is a folder") << "folder";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        std::unique_ptr<testsupport::SmallFileSystem> disk;
        QString path = dir.filePath(QStringLiteral("liste.xlsx"));
        const QByteArray old = QByteArray("alte Liste\n").repeated(100);
        if (failure == QLatin1String("full")) {
            disk = std::make_unique<testsupport::SmallFileSystem>();
            if (!disk->isMounted())
                TESSALY_CANNOT_SET_UP(QStringLiteral("no full disk to write to: ") +
                                      disk->whyNot());
            path = disk->filePath(QStringLiteral("liste.xlsx"));
        }
        const QString oldFile =
            failure == QLatin1String("folder") ? path + QStringLiteral("/alt.txt") : path;
        if (failure == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("liste.xlsx")));
        {
            QFile file(oldFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        if (disk)
            QVERIFY(disk->fill());

        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        fill(list, {sampleRow(QStringLiteral("Wohnung"))});
        if (failure == QLatin1String("limit")) {
            // The workbook is larger than the old file: its write fails part-way.
            const testsupport::FileSizeLimit limit(old.size() + 100);
            QVERIFY(limit.isActive());
            QCOMPARE(XlsxWriter::write(path, list), XlsxWriter::Result::CannotCreate);
        } else {
            QCOMPARE(XlsxWriter::write(path, list), XlsxWriter::Result::CannotCreate);
        }
        QCOMPARE(readAll(oldFile), old);
        // No temporary file is left beside it.
        QCOMPARE(testsupport::entriesIn(QFileInfo(path).path()),
                 QStringList{QStringLiteral("liste.xlsx")});
    }
};

QTEST_GUILESS_MAIN(TestXlsxWriter)
#include "tst_xlsxwriter.moc"

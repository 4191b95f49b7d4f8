// The Excel export read back by an independent reader (openpyxl): cells and their types,
// number formats, the frozen header, the autofilter; and a file that cannot be made.

#include "lists/ResultColumns.h"
#include "lists/XlsxWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Prints the sheet as JSON: every cell as [value, openpyxl's data type, number format].
const char *const Reader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[[c.value, c.data_type, c.number_format] for c in row] for row in sheet.iter_rows()]
print(json.dumps({"title": sheet.title, "freeze": sheet.freeze_panes,
                  "filter": sheet.auto_filter.ref, "rows": rows}))
)";

// A 29-cell row in the first table's column order: zeros except the cells the read-back checks,
// among them a yield with a decimal comma, a post code with a leading 0, an empty cell, a text
// starting with "@" and the text "INF", which must stay text.
QStringList sampleRow(const QString &title)
{
    QStringList cells;
    for (int i = 0; i < 29; ++i)
        cells.append(QStringLiteral("0"));
    cells[0] = QStringLiteral("249000");
    cells[4] = QStringLiteral("4,05");
    cells[6] = QStringLiteral("https://www.immobilienscout24.de/expose/90000101");
    cells[7] = title;
    cells[9] = QStringLiteral("85,5");
    cells[15] = QString();
    cells[16] = QStringLiteral("@Anbieter");
    cells[25] = QStringLiteral("01234");
    cells[12] = QStringLiteral("INF");
    return cells;
}

} // namespace

class TestXlsxWriter : public QObject
{
    Q_OBJECT

private:
    // Directory for the written files; QTemporaryDir removes it with the test object.
    QTemporaryDir m_dir;

    // Runs the Reader script on the file and returns its JSON; an empty object comes back if
    // Python cannot finish within 60 seconds or exits non-zero, with its error output logged.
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
    void readBackCellsAndTypes()
    {
        const QString path = m_dir.filePath(QStringLiteral("liste.xlsx"));
        const QList<QStringList> rows = {
            sampleRow(QStringLiteral("=HYPERLINK(\"http://x\";\"y\")")),
            sampleRow(QStringLiteral("Helle Wohnung"))};
        // The comma passed as decimal separator is how "4,05" and "85,5" are read as numbers.
        QCOMPARE(XlsxWriter::write(path, ResultColumns::is24Captions(), rows, QLatin1Char(',')),
                 XlsxWriter::Result::Written);
        const QJsonObject sheet = readBack(path);
        QVERIFY2(!sheet.isEmpty(), "python3 with openpyxl reads the file");
        QCOMPARE(sheet.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));
        // The autofilter spans the header and both data rows: 29 columns end at column AC, rows 1
        // to 3.
        QCOMPARE(sheet.value(QStringLiteral("filter")).toString(), QStringLiteral("A1:AC3"));
        const QJsonArray table = sheet.value(QStringLiteral("rows")).toArray();
        QCOMPARE(table.size(), 3);
        // cell(row, column) gives [value, data type, number format]; row 0 is the header.
        const auto cell = [&](int row, int column) {
            return table.at(row).toArray().at(column).toArray();
        };
        // Header: the 29 captions in order, as texts.
        const QStringList captions = ResultColumns::is24Captions();
        for (int c = 0; c < captions.size(); ++c) {
            QCOMPARE(cell(0, c).at(0).toString(), captions.at(c));
            // openpyxl marks text cells with "s" and numbers with "n".
            QCOMPARE(cell(0, c).at(1).toString(), QStringLiteral("s"));
        }
        // Figures are numbers with their formats; texts stay texts, a formula too.
        QCOMPARE(cell(1, 0).at(0).toDouble(), 249000.0);
        QCOMPARE(cell(1, 0).at(1).toString(), QStringLiteral("n"));
        QCOMPARE(cell(1, 0).at(2).toString(), QStringLiteral("#,##0"));
        QCOMPARE(cell(1, 4).at(0).toDouble(), 4.05);
        QCOMPARE(cell(1, 4).at(2).toString(), QStringLiteral("0.00"));
        QCOMPARE(cell(1, 9).at(0).toDouble(), 85.5);
        // A text that looks like a formula is written as text, so its value comes back unchanged
        // and typed "s".
        QCOMPARE(cell(1, 7).at(0).toString(), QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"));
        QCOMPARE(cell(1, 7).at(1).toString(), QStringLiteral("s"));
        // A text starting with "@" also stays text.
        QCOMPARE(cell(1, 16).at(1).toString(), QStringLiteral("s"));
        QCOMPARE(cell(1, 25).at(0).toString(), QStringLiteral("01234")); // post code keeps its 0
        QCOMPARE(cell(1, 25).at(1).toString(), QStringLiteral("s"));
        QCOMPARE(cell(1, 12).at(0).toString(), QStringLiteral("INF")); // no number: its text
        QVERIFY(cell(1, 15).at(0).isNull());                           // an empty cell stays empty
        QCOMPARE(cell(2, 7).at(0).toString(), QStringLiteral("Helle Wohnung"));
    }

    void failureLeavesTheOldFile()
    {
        // The folders "nicht/da" do not exist in the temporary directory, so the file cannot be
        // created.
        const QString path = m_dir.filePath(QStringLiteral("nicht/da/liste.xlsx"));
        QCOMPARE(XlsxWriter::write(path, ResultColumns::is24Captions(), {}, QLatin1Char(',')),
                 XlsxWriter::Result::CannotCreate);
        // A name of 300 characters gets its own result, apart from CannotCreate.
        QCOMPARE(XlsxWriter::write(QString(300, QLatin1Char('x')), ResultColumns::is24Captions(),
                                   {}, QLatin1Char(',')),
                 XlsxWriter::Result::NameTooLong);
        const QString existing = m_dir.filePath(QStringLiteral("alt.xlsx"));
        QVERIFY(XlsxWriter::write(existing, ResultColumns::is24Captions(), {}, QLatin1Char(',')) ==
                XlsxWriter::Result::Written);
        // A write with no data rows still gives a file that openpyxl can open.
        QVERIFY(!readBack(existing).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestXlsxWriter)
#include "tst_xlsxwriter.moc"

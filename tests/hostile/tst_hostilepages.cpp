// Searches over hostile pages of the sample portal in the real browser: texts, figures, links
// and scripts that strangers can put into a listing. No page may crash the search, hang it
// past the stop button, lose rows, corrupt the autosave file or open anything outside.

#include "app/platform/WebLink.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "export/CsvWriter.h"
#include "harvest/QtMessagePump.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/fakes/RecordingSearchWindow.h"
#include "tests/portal/SamplePortalServer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int loadLimitMs = 30000;
// A search that has not ended this long after the stop button is taken as hung.
constexpr qint64 stopLimitMs = 30000;
// Searches without a stop are stopped after this long, so a hang cannot block the run.
constexpr int safetyStopMs = 150000;

const QString savedCaption = QStringLiteral("Tessaly");

// Takes every address handed to the default browser instead of opening it.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    static QStringList schemes()
    {
        return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                QStringLiteral("javascript")};
    }
    OpenedUrls()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto unit = static_cast<unsigned char>(byte);
        const char16_t high = unit >= 0x80 && unit < 0xA0 ? cp1252High[unit - 0x80] : 0;
        text.append(QChar(high ? high : char16_t(unit)));
    }
    return text;
}

bool inCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return true;
    for (const char16_t high : cp1252High) {
        if (high && high == codePoint)
            return true;
    }
    return false;
}

// Reads a CSV file as RFC 4180 with ";" between fields: every field quoted, quotes inside a
// field doubled, CR LF after every record; CR and LF inside quotes belong to the field.
// Answers nothing and sets error when the bytes break those rules.
QList<QStringList> readCsv(const QString &text, QString &error)
{
    QList<QStringList> records;
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text.at(i) != QLatin1Char('"')) {
            error = QStringLiteral("unquoted field at %1").arg(i);
            return {};
        }
        QString field;
        ++i;
        for (;;) {
            if (i >= n) {
                error = QStringLiteral("quote not closed");
                return {};
            }
            if (text.at(i) == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            field += text.at(i++);
        }
        fields.append(field);
        if (text.mid(i, 2) == QLatin1String("\r\n")) {
            records.append(fields);
            fields.clear();
            i += 2;
        } else if (i < n && text.at(i) == QLatin1Char(';')) {
            ++i;
            // A row of its caption alone ends with a semicolon before its line end.
            if (text.mid(i, 2) == QLatin1String("\r\n")) {
                records.append(fields);
                fields.clear();
                i += 2;
            }
        } else {
            error = QStringLiteral("no separator after field at %1").arg(i);
            return {};
        }
    }
    if (!fields.isEmpty()) {
        error = QStringLiteral("last line without CR LF");
        return {};
    }
    return records;
}

bool startsLikeFormula(const QString &text)
{
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.at(0));
}

// Whether written is the list's cell as the file may carry it: page text whose written form
// starts like a formula behind a leading apostrophe, then every character the code page holds
// unchanged and every other one as one character, its best fit or "?".
bool writtenAs(const QString &cell, bool freeText, const QString &written, QString &why)
{
    const bool guarded = freeText && !cell.startsWith(QLatin1Char('\'')) &&
                         written.startsWith(QLatin1Char('\'')) && startsLikeFormula(written.mid(1));
    if (freeText && !guarded && startsLikeFormula(written)) {
        why = QStringLiteral("starts like a formula");
        return false;
    }
    const QString content = guarded ? written.mid(1) : written;
    const QList<uint> codePoints = cell.toUcs4();
    if (codePoints.size() != content.size()) {
        why = QStringLiteral("%1 characters written for %2")
                  .arg(content.size())
                  .arg(codePoints.size());
        return false;
    }
    for (qsizetype k = 0; k < codePoints.size(); ++k) {
        const char32_t cp = codePoints.at(k);
        if (inCp1252(cp) && content.at(k).unicode() != cp) {
            why = QStringLiteral("character %1: U+%2 written as U+%3")
                      .arg(k)
                      .arg(uint(cp), 4, 16, QLatin1Char('0'))
                      .arg(content.at(k).unicode(), 4, 16, QLatin1Char('0'));
            return false;
        }
    }
    return true;
}

// One expected row: a title (or its beginning), the price and the yield cells, the path
// of the address the browser showed.
struct ExpectedRow
{
    QString titel;
    QString preis;
    QString rendite;
    QString linkPath;
};

QString expectedRowsText(const QList<ExpectedRow> &rows)
{
    QStringList lines;
    for (const ExpectedRow &row : rows)
        lines << row.titel + QLatin1Char('|') + row.preis + QLatin1Char('|') + row.rendite +
                     QLatin1Char('|') + row.linkPath;
    return lines.join(QLatin1Char('\n'));
}

// What a search left behind.
struct SearchOutcome
{
    QList<QStringList> rows; // the list's rows in their order
    QString caption;         // the window caption after the search
    QStringList savedFiles;
    QList<CsvWriter::Result> results;
    QByteArray autosave;
    qint64 stopToEndMs = -1; // from setting breakit to the end of the search; -1 without stop
    bool safetyStopped = false;
};

} // namespace

Q_DECLARE_METATYPE(QList<ExpectedRow>)

class TestHostilePages : public QObject
{
    Q_OBJECT

private:
    SamplePortalServer m_server;
    QTemporaryDir m_folder; // the data folder and the local file a page links to
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    std::unique_ptr<WebEngineBrowser> m_browser;
    std::map<QString, SearchOutcome> m_outcomes;

    QString localFolder() const { return m_folder.filePath(QStringLiteral("lokal")); }
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("daten")); }
    QString address(const QString &path) const
    {
        return m_server.url(path).toString(QUrl::FullyEncoded);
    }

    bool load(const QString &pathAndQuery)
    {
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        m_page->load(m_server.url(pathAndQuery));
        return finished.wait(loadLimitMs) && finished.last().at(0).toBool();
    }

    // Runs a search from the result page the browser shows. stopAfterMs >= 0 presses the stop
    // button that long after the start, or after the browser first shows a page whose path is
    // stopOnPath.
    SearchOutcome search(int stopAfterMs, const QString &stopOnPath)
    {
        QFile::remove(dataFolder() + QStringLiteral("/autosave.csv"));
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        // The window writes the autosave with the CSV writer into the test's data folder.
        RecordingSearchWindow window;
        window.m_caption = savedCaption;
        window.programDir = dataFolder() + QLatin1Char('/');
        QDir().mkpath(dataFolder());
        QList<CsvWriter::Result> results;
        window.onSave = [&](const QString &fname) {
            results.append(CsvWriter::write(fname, list));
        };
        QtMessagePump pump;
        Is24Harvester harvester(*m_browser, pump, window, list);

        SearchOutcome outcome;
        QElapsedTimer sinceStop;
        QTimer stopButton;
        stopButton.setSingleShot(true);
        connect(&stopButton, &QTimer::timeout, &stopButton, [&window, &sinceStop] {
            window.setBreakit(true);
            sinceStop.start();
        });
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, &safety, [&window, &outcome] {
            outcome.safetyStopped = true;
            window.setBreakit(true);
        });
        QMetaObject::Connection onPage;
        if (stopAfterMs >= 0 && !stopOnPath.isEmpty()) {
            onPage = connect(m_page, &QWebEnginePage::urlChanged, &stopButton,
                             [&stopButton, stopAfterMs, stopOnPath](const QUrl &url) {
                                 if (url.path() == stopOnPath && !stopButton.isActive())
                                     stopButton.start(stopAfterMs);
                             });
        } else if (stopAfterMs >= 0) {
            stopButton.start(stopAfterMs);
        }
        safety.start(safetyStopMs);

        harvester.run();

        disconnect(onPage);
        if (sinceStop.isValid())
            outcome.stopToEndMs = sinceStop.elapsed();
        for (int r = 0; r < list.count(); ++r)
            outcome.rows.append(list.cells(r));
        outcome.caption = window.caption();
        outcome.savedFiles = window.savedFiles;
        outcome.results = results;
        QFile file(dataFolder() + QStringLiteral("/autosave.csv"));
        if (file.open(QIODevice::ReadOnly))
            outcome.autosave = file.readAll();
        return outcome;
    }

    const SearchOutcome *outcomeOf(const QString &name) const
    {
        const auto it = m_outcomes.find(name);
        return it == m_outcomes.end() ? nullptr : &it->second;
    }

    static int column(const QString &caption)
    {
        return int(ResultColumns::is24Captions().indexOf(caption));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_folder.isValid());
        // The local file that a page's file: link points to.
        QVERIFY(QDir().mkpath(localFolder() + QStringLiteral("/expose")));
        QVERIFY(QFile::copy(QStringLiteral(":/sampleportal/pages/hostile/texte/expose/lokal.html"),
                            localFolder() + QStringLiteral("/expose/lokal.html")));
        m_profile = new QWebEngineProfile(this); // off the record
        m_page = new QWebEnginePage(m_profile, m_profile);
        m_browser = std::make_unique<WebEngineBrowser>(m_page);
    }

    void cleanupTestCase()
    {
        m_browser.reset();
        delete m_page; // the page before its profile
        m_page = nullptr;
    }

    // One search per hostile result page; each row of the table is one whole search.
    void searchGivesTheRowsOfTheRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("stopAfterMs");
        QTest::addColumn<QString>("stopOnPath");
        QTest::addColumn<QList<ExpectedRow>>("expected");

        // Titles are compared by their beginning; the rows in the list's order.
        QTest::addRow("texte")
            << QStringLiteral("/hostile/texte/suche?lokal=%1")
                   .arg(QString::fromUtf8(QUrl::toPercentEncoding(localFolder())))
            << -1 << QString()
            << QList<ExpectedRow>{
                   {QStringLiteral("Langer Titel \"Zitat\"; Semi;kolon"), QStringLiteral("200000"),
                    QStringLiteral("6,00"), QStringLiteral("/hostile/texte/expose/lang")},
                   {QStringLiteral("=HYPERLINK(\"http://127.0.0.1/x\";\"Klick\")"),
                    QStringLiteral("100000"), QStringLiteral("6,00"),
                    QStringLiteral("/hostile/texte/expose/formel")},
                   // 40 digits do not fit a price: 0, so the yield divides by 0.
                   {QStringLiteral("Zahlen, die keine sind"), QStringLiteral("0"),
                    QStringLiteral("INF"), QStringLiteral("/hostile/texte/expose/zahlen")}};
        // Characters the code page writes as a quote or a formula sign by their best fit.
        QTest::addRow("zeichen") << QStringLiteral("/hostile/zeichen/suche") << -1 << QString()
                                 << QList<ExpectedRow>{
                                        {QStringLiteral("\uFF1DHYPERLINK("),
                                         QStringLiteral("120000"), QStringLiteral("6,00"),
                                         QStringLiteral("/hostile/zeichen/expose/formel")},
                                        {QStringLiteral("Breite \uFF02;\uFF02Anführungszeichen"),
                                         QStringLiteral("100000"), QStringLiteral("3,00"),
                                         QStringLiteral("/hostile/zeichen/expose/anfuehrung")}};
        // The walk follows the page's link to itself until the stop button; after that stop
        // no exposé is opened.
        QTest::addRow("endlos") << QStringLiteral("/hostile/endlos/suche") << 4000 << QString()
                                << QList<ExpectedRow>{};
        // Stopped while the exposé shows no heading: the search ends without a row.
        QTest::addRow("leer") << QStringLiteral("/hostile/leer/suche") << 1000
                              << QStringLiteral("/hostile/leer/expose/ohne-titel")
                              << QList<ExpectedRow>{};
        // Redirects give the address shown; a page that answers 404 gives no row (it is
        // tried twice, then counted in the caption), and never one of the page before.
        QTest::addRow("umleitung")
            << QStringLiteral("/hostile/umleitung/suche") << -1 << QString()
            << QList<ExpectedRow>{
                   {QStringLiteral("Ziel der Skript-Umleitung"), QStringLiteral("222000"),
                    QStringLiteral("8,00"),
                    QStringLiteral("/hostile/umleitung/expose/ziel-skript")},
                   {QStringLiteral("Ziel der Meta-Umleitung"), QStringLiteral("111000"),
                    QStringLiteral("6,00"), QStringLiteral("/hostile/umleitung/expose/ziel-meta")},
                   {QStringLiteral("Wechselnde Überschrift "), QStringLiteral("300000"),
                    QStringLiteral("4,00"), QStringLiteral("/hostile/umleitung/expose/wechsel")}};
    }

    void searchGivesTheRowsOfTheRules()
    {
        QFETCH(QString, start);
        QFETCH(int, stopAfterMs);
        QFETCH(QString, stopOnPath);
        QFETCH(QList<ExpectedRow>, expected);

        QVERIFY(load(start));
        const SearchOutcome outcome = search(stopAfterMs, stopOnPath);
        m_outcomes[QString::fromLatin1(QTest::currentDataTag())] = outcome;

        QVERIFY(!outcome.safetyStopped);
        if (stopAfterMs >= 0) {
            qInfo("search ended %lld ms after the stop button", outcome.stopToEndMs);
            QVERIFY2(outcome.stopToEndMs >= 0, "the stop button was never pressed");
            QVERIFY2(outcome.stopToEndMs < stopLimitMs,
                     qPrintable(QStringLiteral("%1 ms").arg(outcome.stopToEndMs)));
        }
        const bool missingExpose = QTest::currentDataTag() == QLatin1String("umleitung");
        QCOMPARE(outcome.caption, Is24Harvester::closingCaption(savedCaption, missingExpose));
        QCOMPARE(outcome.savedFiles, QStringList{dataFolder() + QStringLiteral("/autosave.csv")});
        QCOMPARE(outcome.results, QList<CsvWriter::Result>{CsvWriter::Result::Written});

        QList<ExpectedRow> actual;
        for (const QStringList &row : outcome.rows) {
            QCOMPARE(row.size(), 29);
            const QString titel = row.at(column(QStringLiteral("Titel")));
            const QString link = row.at(column(QStringLiteral("Link")));
            const QString server = address(QStringLiteral("/")).chopped(1);
            ExpectedRow got{titel, row.at(column(QStringLiteral("Preis"))),
                            row.at(column(QStringLiteral("Rendite"))),
                            link.startsWith(server + QLatin1Char('/')) ? QUrl(link).path() : link};
            // The expected title is the beginning of the one read.
            const qsizetype index = actual.size();
            if (index < expected.size() && titel.startsWith(expected.at(index).titel))
                got.titel = expected.at(index).titel;
            else
                got.titel = titel.left(80);
            actual.append(got);
        }
        QCOMPARE(expectedRowsText(actual), expectedRowsText(expected));
    }

    // The autosave file of every search reads back to the list's cells.
    void autosaveReadsBackToTheCells_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"texte", "zeichen", "endlos", "leer", "umleitung"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void autosaveReadsBackToTheCells()
    {
        QFETCH(QString, name);
        const SearchOutcome *outcome = outcomeOf(name);
        // The search ran in searchGivesTheRowsOfTheRules, which runs first.
        QVERIFY2(outcome, "the search did not run: run searchGivesTheRowsOfTheRules with it");
        QVERIFY(!outcome->autosave.isEmpty());
        const QStringList captions = ResultColumns::is24Captions();
        QStringList mismatches;
        QString error;
        const QList<QStringList> records = readCsv(fromCp1252(outcome->autosave), error);
        if (!error.isEmpty())
            mismatches << error;
        else if (records.size() != outcome->rows.size() + 1)
            mismatches << QStringLiteral("%1 records").arg(records.size());
        else if (records.at(0) != captions)
            mismatches << QStringLiteral("caption line");
        for (int r = 0; mismatches.isEmpty() && r < outcome->rows.size(); ++r) {
            const QStringList &cells = outcome->rows.at(r);
            const QStringList &written = records.at(r + 1);
            if (written.size() != cells.size()) {
                mismatches << QStringLiteral("row %1: %2 fields").arg(r).arg(written.size());
                continue;
            }
            for (int c = 0; c < cells.size(); ++c) {
                QString why;
                if (!writtenAs(cells.at(c), ResultColumns::isFreeText(int(c)), written.at(c), why))
                    mismatches << QStringLiteral("row %1, %2: %3").arg(r).arg(captions.at(c), why);
            }
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1String(" | "))));
    }

    // No page text reaches a spreadsheet as a formula: a free-text field of the file that
    // starts like one carries the apostrophe, also when the code page's best fit made it so.
    void noWrittenFieldStartsLikeAFormula_data() { autosaveReadsBackToTheCells_data(); }

    void noWrittenFieldStartsLikeAFormula()
    {
        QFETCH(QString, name);
        const SearchOutcome *outcome = outcomeOf(name);
        // The search ran in searchGivesTheRowsOfTheRules, which runs first.
        QVERIFY2(outcome, "the search did not run: run searchGivesTheRowsOfTheRules with it");
        const QStringList captions = ResultColumns::is24Captions();
        QStringList formulas;
        // Row by row, so that a row whose line falls apart does not hide the others.
        for (const QStringList &row : outcome->rows) {
            QString error;
            const QList<QStringList> records =
                readCsv(fromCp1252(CsvWriter::bytes(captions, {row})), error);
            if (!error.isEmpty() || records.size() != 2)
                continue; // the readback test reports it
            for (qsizetype c = 0; c < records.at(1).size() && c < captions.size(); ++c) {
                if (ResultColumns::isFreeText(int(c)) && startsLikeFormula(records.at(1).at(c)))
                    formulas << captions.at(c) + QLatin1String(": ") + records.at(1).at(c).left(30);
            }
        }
        QVERIFY2(formulas.isEmpty(), qPrintable(formulas.join(QLatin1String(" | "))));
    }

    // Page text of every kind stays whole in the list: 10,000 characters of quotes,
    // semicolons, line breaks, tabs, controls, direction marks and emoji.
    void longTextsStayWhole()
    {
        const SearchOutcome *outcome = outcomeOf(QStringLiteral("texte"));
        // The search ran in searchGivesTheRowsOfTheRules, which runs first.
        QVERIFY2(outcome, "the search did not run: run searchGivesTheRowsOfTheRules with it");
        const QStringList *row = nullptr;
        for (const QStringList &r : outcome->rows) {
            if (r.at(column(QStringLiteral("Titel"))).startsWith(QLatin1String("Langer Titel")))
                row = &r;
        }
        QVERIFY(row);
        for (const char *caption : {"Titel", "Anbieter"}) {
            const QString text = row->at(column(QString::fromLatin1(caption)));
            QVERIFY2(text.size() >= 9000, caption);
            for (const QString &part :
                 {QStringLiteral("\"Zitat\""), QStringLiteral(";"), QStringLiteral("\n"),
                  QStringLiteral("\t"), QStringLiteral("\u200f"), QStringLiteral("\u202e"),
                  QStringLiteral("äß€Ω"), QString::fromUtf8("\xF0\x9F\x8F\xA0")}) {
                QVERIFY2(text.contains(part),
                         qPrintable(QStringLiteral("%1 lacks U+%2")
                                        .arg(QString::fromLatin1(caption))
                                        .arg(part.at(0).unicode(), 4, 16, QLatin1Char('0'))));
            }
        }
    }

    // Neither a javascript: nor a file: exposé address is followed: no script of the result
    // page runs on an exposé, no local file is shown and read as an exposé.
    void scriptAndFileAddressesAreNotFollowed()
    {
        const SearchOutcome *outcome = outcomeOf(QStringLiteral("texte"));
        // The search ran in searchGivesTheRowsOfTheRules, which runs first.
        QVERIFY2(outcome, "the search did not run: run searchGivesTheRowsOfTheRules with it");
        QStringList titles;
        QStringList links;
        for (const QStringList &row : outcome->rows) {
            titles << row.at(column(QStringLiteral("Titel"))).left(40);
            links << row.at(column(QStringLiteral("Link")));
        }
        QStringList notWeb;
        for (const QString &link : links) {
            if (!WebLink::isWebAddress(link))
                notWeb << link;
        }
        QVERIFY2(notWeb.isEmpty(), qPrintable(notWeb.join(QLatin1String(" | "))));
        QVERIFY2(!titles.contains(QStringLiteral("Lokale Datei")), qPrintable(titles.join('|')));
        QVERIFY2(!titles.contains(QStringLiteral("Skript der Trefferliste")),
                 qPrintable(titles.join('|')));
    }

    // Every cell that is not a web address is refused by the "open" of the window; the web
    // addresses that are handed on are the sample portal's own.
    void onlyWebAddressesAreOpened_data() { autosaveReadsBackToTheCells_data(); }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, name);
        const SearchOutcome *outcome = outcomeOf(name);
        // The search ran in searchGivesTheRowsOfTheRules, which runs first.
        QVERIFY2(outcome, "the search did not run: run searchGivesTheRowsOfTheRules with it");
        OpenedUrls opened;
        int webCells = 0;
        for (const QStringList &row : outcome->rows) {
            for (const QString &cell : row) {
                const bool web = cell.startsWith(QLatin1String("http://")) ||
                                 cell.startsWith(QLatin1String("https://"));
                QCOMPARE(WebLink::isWebAddress(cell), web);
                QCOMPARE(WebLink::open(cell), web);
                webCells += web ? 1 : 0;
            }
        }
        QCOMPARE(opened.urls.size(), webCells);
        for (const QUrl &url : opened.urls)
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        if (name == QLatin1String("texte")) {
            // The imprint cells hold the page's javascript: and file: addresses as text.
            QStringList imprints;
            for (const QStringList &row : outcome->rows)
                imprints << row.at(column(QStringLiteral("Impressum")));
            QVERIFY(imprints.contains(QStringLiteral("javascript:alert(document.cookie)")));
            QVERIFY(imprints.contains(QStringLiteral("file:///etc/passwd")));
        }
    }
};

int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestHostilePages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilepages.moc"

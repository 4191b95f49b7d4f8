// Searches through the main window on the real browser against the sample portal: a tab-1
// search to autosave.csv, a tab-2 search, a cancelled search and a close during a search.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/window/MainUnit.h"
#include "lists/NumberText.h"
#include "lists/ResultListModel.h"
#include "settings/BrowserEmulation.h"
#include "settings/FormStorage.h"
#include "settings/ProgramDir.h"
#include "settings/nix/IniRegistry.h"
#include "tests/portal/SamplePortalServer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

#include <functional>
#include <memory>

// Each test slot opens its own main window on the portal started once in initTestCase, and init
// deletes the autosave file beforehand, so every check of that file sees only what the current
// test's search wrote.
class TestSearch : public QObject
{
    Q_OBJECT

private:
    // Started once for all tests; its URLs give the base that the expected autosave links are
    // built from.
    SamplePortalServer m_portal;
    // The caption while no search runs: the tests compare against it to know a search has ended,
    // and the callbacks use it to skip ticks before a search has changed the caption.
    const QString m_idleCaption = QStringLiteral("Morvane Tessaly " TESSALY_VERSION);

    // The autosave path: the folder from GetProgramDir(false) joined with autosaveFileName().
    static QString autosavePath() { return GetProgramDir(false) + autosaveFileName(); }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // Gives an empty array when the file cannot be opened, so a missing autosave fails the
        // byte comparison instead of stopping the test at the open.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The autosave file of the sample search, as bytes: Windows-1252, CR LF, rows in yield
    // order (5,25 before 4,05 before 0,00). Exposé 90000103 shows no rent, so the target
    // rent it lacks too gives 0; 90000101's commission is 3,57 % of price plus garage.
    QByteArray expectedAutosave() const
    {
        // The rows hold absolute links on the portal, whose port is only known once the server
        // runs; each %1 below is replaced with this base.
        const QString base = m_portal.url(QStringLiteral("/is24/")).toString();
        const QStringList lines = {
            QStringLiteral(
                "\"Preis\";\"Miete\";\"Garage\";\"Provision\";\"Rendite\";\"Rendite mit "
                "Provision\";\"Link\";\"Titel\";\"Baujahr\";\"Wohnfläche\";\"Miete/m²\";\"Miete "
                "soll berechnet\";\"Rendite soll\";\"Endpreis\";\"Zimmer\";"
                "\"Zwangsversteigerung\";\"Anbieter\";\"Preis pro m²\";\"Zustand\";"
                "\"Impressum\";\"Gewerbefläche\";\"Vermietbare Fläche\";\"Gesamtfläche\";"
                "\"Objektart\";\"Straße\";\"PLZ\";\"Ort\";\"Miete ist\";\"Miete soll\""),
            QStringLiteral(
                "\"139500\";\"7320\";\"0\";\"0\";\"5,25\";\"5,25\";\"%1expose/90000102\";"
                "\"Kapitalanlage: vermietete 2-Zimmer-Wohnung\";\"1958\";\"54\";"
                "\"11,30\";\"3240\";\"2,32\";\"144382\";\"2\";\"\";\"Sonnenhaus Makler "
                "e.K.\";\"2583,33\";\"Renoviert\";\"%1anbieter/sonnenhaus-makler/"
                "impressum\";\"0\";\"0\";\"0\";\"Erdgeschosswohnung\";\"\";\"12345\";"
                "\"Musterstadt, Altstadt\";\"7320\";\"0\"")
                .arg(base),
            QStringLiteral("\"249000\";\"10680\";\"15000\";\"9424\";\"4,05\";\"3,91\";"
                           "\"%1expose/90000101\";\"Helle 3-Zimmer-Wohnung mit Balkon\";\"1972\";"
                           "\"85,5\";\"10,41\";\"5130\";\"1,94\";\"282664\";\"3\";\"\";\"Muster "
                           "Immobilien GmbH\";\"2912,28\";\"Gepflegt\";\"%1anbieter/"
                           "muster-immobilien/impressum\";\"0\";\"0\";\"0\";\"Etagenwohnung\";"
                           "\"Hauptstraße 5\";\"12345\";\"Musterstadt\";\"10680\";\"0\"")
                .arg(base),
            QStringLiteral(
                "\"319000\";\"0\";\"0\";\"5950\";\"0,00\";\"0,00\";\"%1expose/90000103\";"
                "\"Dachgeschosswohnung mit Blick ins Grüne\";\"1995\";\"102,3\";"
                "\"0,00\";\"6138\";\"1,92\";\"336115\";\"3\";\"\";\"Haus & Hof "
                "Immobilien\";\"3118,28\";\"Neuwertig\";\"%1anbieter/haus-und-hof/"
                "impressum\";\"0\";\"0\";\"0\";\"Dachgeschoss\";\"Lindenweg 12\";"
                "\"54321\";\"Beispielheim\";\"0\";\"0\"")
                .arg(base),
        };
        // Every character here lies in Latin-1, where Windows-1252 has the same bytes.
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }

private slots:
    // Every test needs the portal; when it does not start, initTestCase fails and Qt Test runs
    // none of the other slots.
    void initTestCase() { QVERIFY(m_portal.start()); }

    void init() { QFile::remove(autosavePath()); }

    void tab1SearchWritesTheAutosaveFile()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        // Created before any click so every message box during the search is answered; its texts
        // must stay empty, so the search may show none.
        e2e::ModalAnswerer answerer;
        // A cancel before the search is forgotten when the search starts.
        window->form().BitBtn3->click();
        // With the registry file gone, an emulation value read during the search can only have
        // been written by this search's start.
        QFile::remove(IniRegistry::defaultPath());
        // The browser's engine mode is in the registry as soon as the search runs.
        bool emulationAtStart = false;
        QStringList captions;
        // A caption is appended only when it differs from the last one recorded; value() on the
        // empty list gives an empty string, so the first non-empty caption is always appended.
        QVERIFY(e2e::runSearch(*window, nullptr, [&] {
            if (captions.value(captions.size() - 1) != window->windowTitle())
                captions.append(window->windowTitle());
            // The registry is read afresh through a new IniRegistry on each tick, but only until
            // the value has been seen once while searchRunning() is true.
            if (window->searchRunning() && !emulationAtStart)
                emulationAtStart =
                    IniRegistry(IniRegistry::defaultPath())
                        .readDword(QString::fromLatin1(BrowserEmulationKey),
                                   TMainForm::programFileName()) == BrowserEmulationValue;
        }));
        QVERIFY(emulationAtStart);
        QVERIFY(answerer.texts.isEmpty());
        QCOMPARE(window->windowTitle(), m_idleCaption);
        QVERIFY(captions.size() > 2); // the progress showed in the caption meanwhile
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 3);
        // Compared byte for byte, so the encoding, the CR LF line ends, the column order and the
        // row order must all match expectedAutosave.
        QCOMPARE(readAll(autosavePath()), expectedAutosave());
        // The cancel clicked before the start must not have carried over into the finished search.
        QVERIFY(!window->breakit());
    }

    void tab2SearchFillsList2()
    {
        auto window = std::make_unique<TMainForm>();
        window->form().Edit1->setText(m_portal.url(QStringLiteral("/")).toString());
        window->form().Edit2->setText(
            m_portal.url(SamplePortalServer::immonetStartPath()).toString());
        window->show();
        window->form().BitBtn5->click();
        // The search must not start before the second browser has a loaded page with a title; the
        // wait gives up after 15000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!window->form().WebBrowser2->title().isEmpty() &&
                                     !window->form().WebBrowser2->page()->isLoading(),
                                 15000);
        e2e::ModalAnswerer answerer;
        // Tab 2's search is started through BitBtn6; the tab-1 tests pass nullptr here.
        QVERIFY(e2e::runSearch(*window, window->form().BitBtn6));
        QVERIFY(answerer.texts.isEmpty());
        QCOMPARE(window->windowTitle(), m_idleCaption);
        ResultListModel &list = e2e::listOf(window->form().ListView2);
        QCOMPARE(list.count(), 3);
        QCOMPARE(e2e::listOf(window->form().ListView1).count(), 0);
        QStringList links;
        // Starts above any real yield, so the first row always passes; each following row must
        // have a yield no higher than the one before, e.g. 5,25 then 4,05 passes, 4,05 then 5,25
        // fails.
        long double previous = 1e30L;
        for (int r = 0; r < list.count(); ++r) {
            const QStringList cells = list.cells(r);
            // Each row of list 2 has 20 cells: cell 4 is the yield with a decimal comma, cell 6
            // the link.
            QCOMPARE(cells.size(), 20);
            links.append(cells.at(6));
            long double yield = 0;
            QVERIFY(NumberText::toFloat(cells.at(4), QLatin1Char(','), yield));
            QVERIFY(yield <= previous);
            previous = yield;
        }
        // Sorted because the rows come in yield order, not in the order of their numbers.
        links.sort();
        const QString base = m_portal.url(QStringLiteral("/immonet/angebot/")).toString();
        QCOMPARE(links,
                 (QStringList{base + QStringLiteral("41230001"), base + QStringLiteral("41230002"),
                              base + QStringLiteral("41230003")}));
        // A tab-2 search writes no file.
        QVERIFY(!QFile::exists(autosavePath()));
    }

    void cancelStopsTheSearchAndStillWritesTheAutosave()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        bool cancelled = false;
        bool secondStartedNothing = false;
        QVERIFY(e2e::runSearch(*window, nullptr, [&] {
            // Acts once, on the first tick at which the caption has left the idle text; cancelled
            // keeps every later tick from clicking again.
            if (cancelled || window->windowTitle() == m_idleCaption)
                return;
            // A second "Renditen finden" while the search waits returns at once.
            window->form().BitBtn2->click();
            // Still running right after the second click means that click neither ended nor
            // replaced the search under way.
            secondStartedNothing = window->searchRunning();
            cancelled = true;
            // BitBtn3 asks the search to stop; the search then ends early with fewer rows.
            window->form().BitBtn3->click();
        }));
        QVERIFY(cancelled);
        QVERIFY(secondStartedNothing);
        QCOMPARE(window->windowTitle(), m_idleCaption);
        // Fewer than the three listings a full sample search finds.
        QVERIFY(e2e::listOf(window->form().ListView1).count() < 3);
        const QByteArray written = readAll(autosavePath());
        // One CR LF per line, the header plus one per row kept in the list: two rows give three
        // line ends.
        QCOMPARE(written.count("\r\n"), 1 + e2e::listOf(window->form().ListView1).count());
        QVERIFY(written.startsWith("\"Preis\";"));
    }

    void closeDuringASearchWaitsForItsEnd()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        QFile::remove(IniRegistry::defaultPath());
        bool closeAsked = false;
        bool stayedOnScreen = false;
        bool savedAtOnce = false;
        QVERIFY(e2e::runSearch(*window, nullptr, [&] {
            // Same guard as in the cancel test: close once, and only after a search has changed
            // the caption.
            if (closeAsked || window->windowTitle() == m_idleCaption)
                return;
            closeAsked = true;
            window->close();
            // Right after close() the window must still be visible and breakit() set: the close
            // became a stop request instead of ending the window at once.
            stayedOnScreen = window->isVisible() && window->breakit();
            // The settings are saved when the close is granted, not only after the search.
            savedAtOnce = IniRegistry(IniRegistry::defaultPath())
                              .readString(FormStorage::keyPath(TMainForm::programName()),
                                          QStringLiteral("Visible"))
                              .has_value();
        }));
        QVERIFY(closeAsked);
        QVERIFY(stayedOnScreen);
        QVERIFY(savedAtOnce);
        // After the search returned: autosave written, window closed, settings saved.
        QVERIFY(QFile::exists(autosavePath()));
        QVERIFY(!window->isVisible());
        IniRegistry registry(IniRegistry::defaultPath());
        // value_or turns a missing key into an empty string, so a missing key fails this
        // comparison as well as a wrong value does.
        QCOMPARE(registry
                     .readString(FormStorage::keyPath(TMainForm::programName()),
                                 QStringLiteral("Visible"))
                     .value_or(QString()),
                 QStringLiteral("0"));
    }
};

TESSALY_E2E_MAIN(TestSearch)

#include "moc_E2eSupport.cpp"
#include "tst_search.moc"

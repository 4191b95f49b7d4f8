/*
 * Tests the immonet harvester on a fake browser, fake documents, a fake message pump with its own
 * clock and a search window that records captions, starts and stop flags. Tab bundles these with a
 * result list model; the helper pages are registered with the browser and one is shown before
 * harvester.run() walks them, clicking the first exposé link and then following next-listing
 * controls, with each exposé read giving one list row. The tests then compare navigations, list
 * cells, captions and the pump's elapsed time and call counts. Faults and stops are injected
 * through browser.onOperation, which may throw PageError, and through pump.schedule callbacks at a
 * given pump time.
 */
#include "browser/PageError.h"
#include "harvest/immonet/ImmonetHarvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/fakes/FakeBrowser.h"
#include "tests/fakes/FakeDocument.h"
#include "tests/fakes/FakeMessagePump.h"
#include "tests/fakes/RecordingSearchWindow.h"

#include <QTest>

#include <memory>

namespace {

// The list's decimal separator, so decimal cells read like "85,5" and "11,70".
const QChar Comma = QLatin1Char(',');
const QString StartCaption = QStringLiteral("Tessaly");
const QString ResultPageUrl = QStringLiteral("https://www.immonet.de/suche");
// The class text of the next-listing control; nextListingClass shows it is recognised only when
// the class text begins with exactly this, with any further class names after it.
const QString NextClass = QStringLiteral("floatR btnPaging right showTooltip");

// Columns of an immonet row (0-based cell positions).
enum Cell
{
    Preis = 0,
    Miete = 1,
    Rendite = 4,
    Link = 6,
    Titel = 7,
    Anbieter = 16
};

// Links on a result page lead to numbers from 100 on, while chain() uses 2 and up for the exposés
// reached by controls, so the first exposé's address and title carry different numbers.
QString exposeUrl(int number)
{
    return QStringLiteral("https://www.immonet.de/angebot/%1").arg(number);
}

QString exposeTitle(int number)
{
    return QStringLiteral("Wohnung %1").arg(number);
}

// An exposé with a provider, a price of 100000 and the given rent a year, so that a
// lower rent sorts further down; a next-listing control to nextUrl when one is given.
std::shared_ptr<FakeDocument> exposePage(int number, int miete, const QString &nextUrl = {},
                                         const QString &nextClass = NextClass)
{
    // The provider id only begins with the marker, and the price uses points to group digits, so
    // 100.000 reads as 100000.
    auto page = std::make_shared<FakeDocument>();
    page->h1(exposeTitle(number));
    page->div({{"id", "contactBrokerBtn_7"}}, QStringLiteral("Muster Immobilien"));
    page->div({{"id", "kfprice"}}, QStringLiteral("100.000 €"));
    page->span(QStringLiteral("priceid_14"), QString::number(miete));
    // The "btn save" link comes before the next-listing control; it is the decoy whose class read
    // fails first in unreadableClassIsNotTheControl.
    page->a(QStringLiteral("https://www.immonet.de/merken"), {{"class", "btn save"}});
    if (!nextUrl.isEmpty())
        page->a(nextUrl, {{"class", nextClass}});
    return page;
}

// A result page whose links have the given ids; link i leads to exposeUrl(100 + i).
std::shared_ptr<FakeDocument> resultPage(const QStringList &linkIds)
{
    auto page = std::make_shared<FakeDocument>();
    page->h1(QStringLiteral("Ergebnisse"));
    for (int i = 0; i < linkIds.size(); ++i)
        page->a(exposeUrl(100 + i), {{"id", linkIds.at(i)}});
    return page;
}

// The browser, the clock, the window and the list of one immonet tab.
RecordingSearchWindow startWindow()
{
    RecordingSearchWindow window;
    window.m_caption = StartCaption;
    window.m_breakit = true; // left set by an earlier stop; a search clears it
    return window;
}

// Members are built in declaration order: the browser takes the pump and the harvester takes
// references to all the others, so it must stay last, or it would get references to members not
// yet built.
struct Tab
{
    FakeMessagePump pump;
    FakeBrowser browser{pump};
    RecordingSearchWindow window = startWindow();
    ResultListModel list{ResultColumns::immonetCaptions(), Comma};
    ImmonetHarvester harvester{browser, pump, window, list};

    // The result page with one exposé link to exposé 1, and exposés 1 to count, each with a
    // control to the next; rents fall from 9000 by 1000 per exposé.
    void chain(int count)
    {
        // Example chain(3): the result page links to exposeUrl(100) showing exposé 1 at rent 9000
        // with a control to exposeUrl(2); exposé 2 has rent 10000 - 2000 = 8000 and a control to
        // exposeUrl(3); exposé 3 has rent 7000 and no control.
        browser.addPage(ResultPageUrl, resultPage({QStringLiteral("lnkToDetails_1")}));
        browser.addPage(exposeUrl(100), exposePage(1, 9000, count > 1 ? exposeUrl(2) : QString()));
        for (int n = 2; n <= count; ++n)
            browser.addPage(exposeUrl(n), exposePage(n, 10000 - 1000 * n,
                                                     n < count ? exposeUrl(n + 1) : QString()));
        // Shown last so the result page is the page the harvester starts on.
        browser.show(ResultPageUrl);
    }

    QStringList column(int cell) const
    {
        QStringList texts;
        // value() gives an empty text for a row with fewer cells, so every row adds one entry.
        for (int row = 0; row < list.count(); ++row)
            texts.append(list.cells(row).value(cell));
        return texts;
    }
};

} // namespace

class TestImmonetHarvester : public QObject
{
    Q_OBJECT

private slots:
    void walkFollowsNextListingControls()
    {
        Tab tab;
        tab.chain(3);
        tab.harvester.run();

        // The first navigation is the click on the result page's exposé link, the other two are
        // the next-listing controls.
        QCOMPARE(tab.browser.navigations(),
                 QStringList({exposeUrl(100), exposeUrl(2), exposeUrl(3)}));
        QCOMPARE(tab.column(Titel), QStringList({exposeTitle(1), exposeTitle(2), exposeTitle(3)}));
        QCOMPARE(tab.column(Link), QStringList({exposeUrl(100), exposeUrl(2), exposeUrl(3)}));
        QCOMPARE(tab.column(Anbieter), QStringList(3, QStringLiteral("Muster Immobilien")));
        // Each caption counts the rows found before the cycle; the start caption comes back when
        // the walk ends.
        QCOMPARE(tab.window.captions,
                 QStringList({"Verarbeite... Gefunden: 0", "Verarbeite... Gefunden: 1",
                              "Verarbeite... Gefunden: 2", StartCaption}));
        QVERIFY(!tab.window.m_breakit);
        QVERIFY(!tab.window.m_running);
        QCOMPARE(tab.window.starts, 1);
        // This tab writes no file.
        QVERIFY(tab.window.savedFiles.isEmpty());
        // Three cycles of two 1000 ms pauses, each wait ended by the page load.
        QVERIFY(tab.pump.elapsed() >= 6000);
        QVERIFY(tab.pump.elapsed() < 8000);
        // Caps the passes of the message pump over the whole walk of three exposés.
        QVERIFY(tab.pump.processCalls() < 200);
    }

    void earlierRowsAreCountedAndKept()
    {
        Tab tab;
        Listing earlier;
        earlier.portal = Listing::Portal::Immonet;
        earlier.Preis = earlier.Miete = 1;
        earlier.Rendite = 1;
        // A row already in the list is kept and counted: one earlier row plus two from chain(2)
        // gives 3, and the first caption already says 1.
        tab.list.addRow(earlier);
        tab.chain(2);
        tab.harvester.run();
        QCOMPARE(tab.list.count(), 3);
        QCOMPARE(tab.window.captions.first(), QStringLiteral("Verarbeite... Gefunden: 1"));
    }

    // An exposé the user opened by hand: nothing is clicked, the page shown is read.
    void startPageWithoutLinkIsReadAsListing()
    {
        Tab tab;
        auto page = std::make_shared<FakeDocument>();
        page->h1(QStringLiteral("Helle 3-Zimmer-Wohnung"));
        page->div({{"id", "contactBrokerBtn"}}, QStringLiteral("Muster Immobilien"));
        page->div({{"id", "kfprice"}}, QStringLiteral("200.000 €"));
        page->div({{"id", "kffirstarea"}}, QStringLiteral("85,5 m²"));
        page->div({{"id", "kfrooms"}}, QStringLiteral("3,5"));
        page->span(QStringLiteral("priceid_14"), QStringLiteral("12.000 €"));
        page->span(QStringLiteral("priceid_13"), QStringLiteral("10.000 €"));
        page->span(QStringLiteral("yearbuild"), QStringLiteral("1972"));
        page->span(QStringLiteral("objectstatecategoryValue"), QStringLiteral("gepflegt"));
        // The marker is in capitals in the body text but the cell below holds
        // "Zwangsversteigerung", so it is found regardless of case.
        page->bodyText = QStringLiteral("Termin der ZWANGSVERSTEIGERUNG: 1. März");
        tab.browser.addPage(exposeUrl(5), page);
        tab.browser.show(exposeUrl(5));

        tab.harvester.run();

        QVERIFY(tab.browser.navigations().isEmpty());
        QCOMPARE(tab.list.count(), 1);
        // Rooms "3,5" are cut to "3" and "200.000 €" reads as 200000; 5,71 agrees with 12000 /
        // (200000 + 10000) in percent, and 2339,18 with 200000 / 85,5.
        const QStringList expected = {"200000",
                                      "12000",
                                      "10000",
                                      "14000",
                                      "5,71",
                                      "5,36",
                                      exposeUrl(5),
                                      "Helle 3-Zimmer-Wohnung",
                                      "1972",
                                      "85,5",
                                      "11,70",
                                      "5130",
                                      "2,44",
                                      "231350",
                                      "3",
                                      "Zwangsversteigerung",
                                      "Muster Immobilien",
                                      "2339,18",
                                      "gepflegt",
                                      ""};
        QCOMPARE(tab.list.cells(0), expected);
        QCOMPARE(tab.window.m_caption, StartCaption);
    }

    // An exposé link's id must begin with lnkToDetails, in that case; the first such link in
    // document order is clicked, and with none the shown page itself is read.
    void firstExposeLink_data()
    {
        QTest::addColumn<QStringList>("linkIds");
        QTest::addColumn<int>("clicked"); // index of the link clicked, -1 for none
        QTest::addRow("first of many") << QStringList({"lnkToDetails_1", "lnkToDetails_2"}) << 0;
        QTest::addRow("prefix not at the start")
            << QStringList({"teaser_lnkToDetails_1", "lnkToDetails_2"}) << 1;
        QTest::addRow("other links first") << QStringList({"", "nav", "lnkToDetails_3"}) << 2;
        QTest::addRow("case matters") << QStringList({"LnkToDetails_1", "lnkToDetails_2"}) << 1;
        QTest::addRow("none") << QStringList({"teaser_lnkToDetails_1", "lnktodetails_2"}) << -1;
    }
    void firstExposeLink()
    {
        QFETCH(QStringList, linkIds);
        QFETCH(int, clicked);
        Tab tab;
        tab.browser.addPage(ResultPageUrl, resultPage(linkIds));
        for (int i = 0; i < linkIds.size(); ++i)
            tab.browser.addPage(exposeUrl(100 + i), exposePage(100 + i, 9000));
        tab.browser.show(ResultPageUrl);

        tab.harvester.run();

        QCOMPARE(tab.list.count(), 1);
        if (clicked >= 0) {
            QCOMPARE(tab.browser.navigations(), QStringList(exposeUrl(100 + clicked)));
            QCOMPARE(tab.column(Titel), QStringList(exposeTitle(100 + clicked)));
        } else {
            // The result page itself gives a row, after the whole provider wait.
            QVERIFY(tab.browser.navigations().isEmpty());
            QCOMPARE(tab.column(Titel), QStringList("Ergebnisse"));
            // The result page holds no price or rent, so the yield cell is "NAN", the text the
            // number formatter gives for an undefined value.
            QCOMPARE(tab.column(Rendite), QStringList("NAN"));
            QCOMPARE(tab.column(Anbieter), QStringList(""));
        }
    }

    void nextListingClass_data()
    {
        QTest::addColumn<QString>("classText");
        QTest::addColumn<bool>("followed");
        QTest::addRow("exact") << NextClass << true;
        QTest::addRow("further class names after it") << NextClass + " is-active" << true;
        QTest::addRow("another class name first") << "btn " + NextClass << false;
        QTest::addRow("case matters") << "floatR btnpaging right showTooltip" << false;
        QTest::addRow("previous-listing control") << "floatR btnPaging left showTooltip" << false;
        QTest::addRow("no class") << "" << false;
    }
    void nextListingClass()
    {
        QFETCH(QString, classText);
        QFETCH(bool, followed);
        Tab tab;
        tab.browser.addPage(ResultPageUrl, resultPage({QStringLiteral("lnkToDetails_1")}));
        tab.browser.addPage(exposeUrl(100), exposePage(1, 9000, exposeUrl(2), classText));
        tab.browser.addPage(exposeUrl(2), exposePage(2, 8000));
        tab.browser.show(ResultPageUrl);

        tab.harvester.run();

        QCOMPARE(tab.list.count(), followed ? 2 : 1);
        QCOMPARE(tab.browser.navigations().contains(exposeUrl(2)), followed);
        QCOMPARE(tab.window.m_caption, StartCaption); // a page without the control ends the walk
    }

    void unreadableClassIsNotTheControl_data()
    {
        QTest::addColumn<int>("failingReads"); // class reads that fail, from the first on
        QTest::addColumn<int>("rows");
        QTest::addRow("decoy before the control fails") << 1 << 2;
        QTest::addRow("every class read fails") << 1000 << 1;
    }
    void unreadableClassIsNotTheControl()
    {
        QFETCH(int, failingReads);
        QFETCH(int, rows);
        Tab tab;
        tab.chain(2);
        int classReads = 0;
        // The counter is raised only for class reads, since the && stops before it for other
        // operations.
        tab.browser.onOperation = [&](const QString &operation) {
            // With one failure the decoy's class read fails and the decoy is taken as not the
            // control, so the control is still followed and two rows result; with every read
            // failing no control is found and the walk ends after one row.
            if (operation == QLatin1String("getAttribute:classname") &&
                ++classReads <= failingReads)
                throw PageError(QStringLiteral("class not readable"));
        };
        tab.harvester.run();
        QCOMPARE(tab.list.count(), rows);
        QCOMPARE(tab.window.m_caption, StartCaption);
    }

    // A stop during a cycle: its exposé gets its row, the control is still clicked, and the
    // page it leads to is not read.
    void stopEndsWalkAfterCurrentCycle()
    {
        Tab tab;
        tab.chain(3);
        // The first address read happens in exposé 1's cycle, so the stop is set there.
        tab.browser.onOperation = [&](const QString &operation) {
            if (operation == QLatin1String("LocationURL"))
                tab.window.m_breakit = true;
        };
        tab.harvester.run();
        QCOMPARE(tab.column(Titel), QStringList(exposeTitle(1)));
        QCOMPARE(tab.browser.navigations(), QStringList({exposeUrl(100), exposeUrl(2)}));
        QCOMPARE(tab.window.m_caption, StartCaption);
        QVERIFY(!tab.window.m_running);
    }

    void stopWhileNoHeadingShowsEndsSearch()
    {
        Tab tab;
        // An empty document has no heading, so the harvester keeps waiting for one until the stop
        // set at 5000 ms ends the search.
        tab.browser.addPage(ResultPageUrl, std::make_shared<FakeDocument>());
        tab.browser.show(ResultPageUrl);
        tab.pump.schedule(5000, [&] { tab.window.m_breakit = true; });
        tab.harvester.run();
        QCOMPARE(tab.list.count(), 0);
        // Ending on a stop goes back to no earlier page.
        QCOMPARE(tab.browser.goBacks(), 0);
        QCOMPARE(tab.window.m_caption, StartCaption);
        QVERIFY(tab.pump.elapsed() < 7000);
    }

    void providerWait_data()
    {
        QTest::addColumn<int>("appearsAfterMs"); // -1: never
        QTest::addColumn<QString>("anbieter");
        QTest::addColumn<int>("minElapsed");
        QTest::addColumn<int>("maxElapsed");
        // 1000 ms pause before the heading, then the provider wait.
        QTest::addRow("shown at once") << 0 << "Muster Immobilien" << 1000 << 1100;
        QTest::addRow("shown late") << 4000 << "Muster Immobilien" << 4000 << 4100;
        // With no provider the whole wait runs: 1000 ms pause plus about 10000 ms of provider wait
        // gives 11000 to 11200.
        QTest::addRow("never shown") << -1 << "" << 11000 << 11200;
    }
    void providerWait()
    {
        QFETCH(int, appearsAfterMs);
        QFETCH(QString, anbieter);
        QFETCH(int, minElapsed);
        QFETCH(int, maxElapsed);
        Tab tab;
        auto page = std::make_shared<FakeDocument>();
        page->h1(exposeTitle(1));
        // The page pointer is captured by value, so the scheduled call still holds the document
        // when it runs; its id again only begins with the marker.
        const auto addProvider = [page] {
            page->div({{"id", "contactBrokerBtnTop"}}, QStringLiteral("Muster Immobilien"));
        };
        if (appearsAfterMs == 0)
            addProvider();
        else if (appearsAfterMs > 0)
            tab.pump.schedule(quint32(appearsAfterMs), addProvider);
        tab.browser.addPage(exposeUrl(1), page);
        tab.browser.show(exposeUrl(1));

        tab.harvester.run();

        QCOMPARE(tab.column(Anbieter), QStringList(anbieter));
        QVERIFY2(tab.pump.elapsed() >= quint64(minElapsed),
                 qPrintable(QString::number(tab.pump.elapsed())));
        QVERIFY2(tab.pump.elapsed() <= quint64(maxElapsed),
                 qPrintable(QString::number(tab.pump.elapsed())));
        // The wait sleeps between its looks instead of spinning: at most 20 looks a second
        // for 10 s, each one pass of events and one sleep, and the search's own pauses.
        QVERIFY2(tab.pump.processCalls() + tab.pump.waitCalls() < 440,
                 qPrintable(QString::number(tab.pump.processCalls() + tab.pump.waitCalls())));
    }

    void figuresByMarker_data()
    {
        QTest::addColumn<QStringList>("elements"); // "tag|id|text", in document order
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("text");
        // The ids must begin with the marker, in that case and on the given tag; a price past 32
        // bits gives 0, and of two rent spans whose ids both begin with priceid_14 the later one
        // gives the cell.
        QTest::addRow("price truncated")
            << QStringList("div|kfprice|249.999,50 €") << 0 << "249999";
        QTest::addRow("price beyond 32 bits")
            << QStringList("div|kfprice|3.000.000.000 €") << 0 << "0";
        QTest::addRow("id continues after the marker")
            << QStringList("div|kfprice_main|150.000") << 0 << "150000";
        QTest::addRow("marker inside the id")
            << QStringList("div|main_kfprice|150.000") << 0 << "0";
        QTest::addRow("case matters") << QStringList("div|KFprice|150.000") << 0 << "0";
        QTest::addRow("marker on another tag") << QStringList("span|kfprice|150.000") << 0 << "0";
        QTest::addRow("rooms truncated") << QStringList("div|kfrooms|3,5") << 14 << "3";
        QTest::addRow("area") << QStringList("div|kffirstarea|85,5 m²") << 9 << "85,5";
        QTest::addRow("last rent wins")
            << QStringList({"span|priceid_14|500", "span|priceid_14_b|12.000"}) << 1 << "12000";
        QTest::addRow("garage") << QStringList("span|priceid_13|10.000 €") << 2 << "10000";
        QTest::addRow("year built") << QStringList("span|yearbuild|Baujahr 1972") << 8 << "1972";
        QTest::addRow("condition")
            << QStringList("span|objectstatecategoryValue|renoviert") << 18 << "renoviert";
    }
    void figuresByMarker()
    {
        QFETCH(QStringList, elements);
        QFETCH(int, cell);
        QFETCH(QString, text);
        Tab tab;
        auto page = std::make_shared<FakeDocument>();
        page->h1(exposeTitle(1));
        page->div({{"id", "contactBrokerBtn"}}, QStringLiteral("Muster Immobilien"));
        for (const QString &element : elements) {
            // Parts are tag, id and text in that order; none of the texts holds a '|'.
            const QStringList parts = element.split(QLatin1Char('|'));
            page->add(parts.at(0), {{"id", parts.at(1)}}, parts.at(2));
        }
        tab.browser.addPage(exposeUrl(1), page);
        tab.browser.show(exposeUrl(1));
        tab.harvester.run();
        QCOMPARE(tab.list.count(), 1);
        QCOMPARE(tab.list.cells(0).value(cell), text);
    }

    // A page that does not answer a call costs its own row only, as on the first tab; the
    // walk goes on from its next-listing control, and ends where that does not answer.
    void failingReadSkipsExpose_data()
    {
        QTest::addColumn<QString>("operation"); // fails while exposé 2 is shown
        QTest::addColumn<QStringList>("titles");
        const QStringList firstAndThird = {exposeTitle(1), exposeTitle(3)};
        QTest::addRow("document") << "Document" << firstAndThird;
        QTest::addRow("id read") << "getAttribute:id" << firstAndThird;
        QTest::addRow("address") << "LocationURL" << firstAndThird;
        QTest::addRow("body") << "body" << firstAndThird;
        // No way on either: the walk ends after it.
        QTest::addRow("every element list") << "all" << QStringList{exposeTitle(1)};
    }
    void failingReadSkipsExpose()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, titles);
        Tab tab;
        tab.chain(3);
        tab.browser.onOperation = [&](const QString &current) {
            // The address check limits the failure to exposé 2, so exposés 1 and 3 are read
            // normally.
            if (current == operation && tab.browser.currentUrl() == exposeUrl(2))
                throw PageError(QStringLiteral("page gone"));
        };

        tab.harvester.run();

        QCOMPARE(tab.column(Titel), titles);
        // Exactly one exposé is skipped, and the caption below reports it after the start caption.
        QCOMPARE(tab.harvester.skipped(), 1);
        QCOMPARE(tab.window.m_caption,
                 StartCaption + QStringLiteral(" – 1 Exposé nicht geladen, übersprungen"));
        QVERIFY(!tab.window.m_running);
    }

    // A press while a search runs starts nothing: the nested start would clear the stop
    // flag and start the search a second time.
    void nestedRunStartsNothing()
    {
        Tab tab;
        tab.chain(3);
        bool runningDuringNested = false;
        // At 1500 ms the first cycle is still running; the nested run must return without a second
        // start and without clearing the stop just set, so the walk ends after exposé 1.
        tab.pump.schedule(1500, [&] {
            tab.window.m_breakit = true;
            runningDuringNested = tab.window.m_running;
            tab.harvester.run();
        });
        tab.harvester.run();
        QVERIFY(runningDuringNested);
        QCOMPARE(tab.window.starts, 1);
        QCOMPARE(tab.column(Titel), QStringList(exposeTitle(1)));
        QCOMPARE(tab.window.m_caption, StartCaption);
        QVERIFY(!tab.window.m_running);
    }
};

// Runs the test class with a core application only, no GUI.
QTEST_GUILESS_MAIN(TestImmonetHarvester)
#include "tst_immonetharvester.moc"

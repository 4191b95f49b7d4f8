/*
 * Checks PageWaits and SearchGuard on simulated time: FakeMessagePump keeps a 32-bit millisecond
 * tick that tests can start near its wrap, runs scheduled callbacks and counts its wait and
 * process calls, FakeBrowser serves named pages after an optional load delay and can throw from a
 * named operation, and RecordingSearchWindow's m_breakit asks running waits to stop.
 * WaitForHeading looks once a second for an h1 and goes back in history after ten seconds without
 * one; WaitForNewHeading polls every PollIntervalMs for up to ten seconds until the heading
 * differs from a given one. Each PageWaits is built from the pump and window, so its waits read
 * that clock and that stop flag. SearchGuard marks a search as running for its scope.
 */
#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/PageError.h"
#include "harvest/PageWaits.h"
#include "harvest/SearchGuard.h"
#include "tests/fakes/FakeBrowser.h"
#include "tests/fakes/FakeMessagePump.h"
#include "tests/fakes/RecordingSearchWindow.h"

#include <QtTest>

namespace {

// A null title leaves the page with no heading element; any other title, empty included, adds one
// h1 carrying it.
std::shared_ptr<FakeDocument> pageWithHeading(const QString &title)
{
    auto page = std::make_shared<FakeDocument>();
    if (!title.isNull())
        page->h1(title);
    return page;
}

const quint32 NearWrap = 0xFFFFFFFFu - 4000; // the counter wraps during the wait

} // namespace

class tst_PageWaits : public QObject
{
    Q_OBJECT

private slots:
    void pauseLastsItsTime_data();
    void pauseLastsItsTime();

    void headingShownAtOnce();
    void headingThatLoadsLater_data();
    void headingThatLoadsLater();
    void goesBackAfterTenSecondsWithoutHeading_data();
    void goesBackAfterTenSecondsWithoutHeading();
    void keepsGoingBackWhileNoHeadingShows();
    void stopEndsHeadingWaitWithoutHeading();
    void headingIsTakenEvenAfterStop();
    void documentFailureReachesCaller();

    void newHeadingWait_data();
    void newHeadingWait();
    void newHeadingWaitAbsorbsPageErrors();
    void looksStayRareWhileThePageIsBusy_data();
    void looksStayRareWhileThePageIsBusy();
    void stopEndsNewHeadingWait_data();
    void stopEndsNewHeadingWait();

    void guardStartsOneSearchAtATime();
    void guardClearsMarkOnException();
};

// The wrap row starts 300 ms before the counter overflows, so the tick at the end of a 1000 ms
// pause is smaller than at its start.
void tst_PageWaits::pauseLastsItsTime_data()
{
    QTest::addColumn<quint32>("startTick");
    QTest::addColumn<quint32>("ms");
    QTest::addRow("plain") << 1000u << 1000u;
    QTest::addRow("across the wrap") << 0xFFFFFFFFu - 300 << 1000u;
    QTest::addRow("zero") << 1000u << 0u;
}

void tst_PageWaits::pauseLastsItsTime()
{
    QFETCH(quint32, startTick);
    QFETCH(quint32, ms);
    FakeMessagePump pump(startTick);
    RecordingSearchWindow window;
    PageWaits waits(pump, window);
    int eventsRun = 0;
    // Events at 300 and 600 ms run only when the pause reaches them; a pause of 0 runs neither.
    pump.schedule(300, [&] { ++eventsRun; });
    pump.schedule(600, [&] { ++eventsRun; });

    waits.PauseWithMessages(ms);

    // elapsed counts simulated time across the wrap, so it has to equal ms exactly.
    QCOMPARE(pump.elapsed(), quint64(ms));
    QCOMPARE(eventsRun, ms >= 600 ? 2 : 0);
    // Sleeps from event to event, never once per millisecond.
    QVERIFY(pump.waitCalls() <= 3);
}

void tst_PageWaits::headingShownAtOnce()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.addPage(QStringLiteral("p"), pageWithHeading(QStringLiteral("Ergebnisse")));
    browser.show(QStringLiteral("p"));
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    // The heading is there at the first look, so no time passes and no pause is taken.
    QVERIFY(waits.WaitForHeading(browser, document, headings));

    QCOMPARE(pump.elapsed(), quint64(0));
    QVERIFY(document);
    // headings holds the page's h1 elements, here the single one added.
    QCOMPARE(headings->length(), 1);
    QCOMPARE(headings->item(0)->innerText(), QStringLiteral("Ergebnisse"));
    QCOMPARE(browser.goBacks(), 0);
}

void tst_PageWaits::headingThatLoadsLater_data()
{
    QTest::addColumn<int>("loadMs");
    QTest::addColumn<int>("stopAtMs");
    QTest::addColumn<quint64>("seenAtMs");
    // Looks once a second: the heading shown at 2500 ms is seen at 3000 ms.
    QTest::newRow("seen at the next look") << 2500 << -1 << quint64(3000);
    // A stop that comes while the wait pauses, when the heading has come too, still takes it.
    QTest::newRow("stop during the pause") << 500 << 700 << quint64(1000);
}

void tst_PageWaits::headingThatLoadsLater()
{
    QFETCH(int, loadMs);
    QFETCH(int, stopAtMs);
    QFETCH(quint64, seenAtMs);
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump, loadMs);
    browser.addPage(QStringLiteral("next"), pageWithHeading(QStringLiteral("Seite 2")));
    browser.show(QStringLiteral("empty"));
    browser.Navigate(QStringLiteral("next"));
    // A negative stopAtMs means no stop is requested.
    if (stopAtMs >= 0)
        pump.schedule(stopAtMs, [&] { window.m_breakit = true; });
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    // true means a heading was found.
    QVERIFY(waits.WaitForHeading(browser, document, headings));

    QCOMPARE(pump.elapsed(), seenAtMs);
    QCOMPARE(headings->item(0)->innerText(), QStringLiteral("Seite 2"));
    QCOMPARE(browser.goBacks(), 0);
}

void tst_PageWaits::goesBackAfterTenSecondsWithoutHeading_data()
{
    QTest::addColumn<quint32>("startTick");
    QTest::addRow("plain") << 1000u;
    QTest::addRow("across the wrap") << NearWrap;
}

void tst_PageWaits::goesBackAfterTenSecondsWithoutHeading()
{
    QFETCH(quint32, startTick);
    FakeMessagePump pump(startTick);
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.addPage(QStringLiteral("results"), pageWithHeading(QStringLiteral("Ergebnisse")));
    browser.addPage(QStringLiteral("broken"), pageWithHeading(QString()));
    browser.show(QStringLiteral("results"));
    browser.Navigate(QStringLiteral("broken"));
    // Moves the clock 200 ms before the wait starts; the final elapsed time includes it.
    pump.advance(200);
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    // After going back the wait keeps looking until the heading of the earlier page shows, then
    // reports it as found.
    QVERIFY(waits.WaitForHeading(browser, document, headings));

    QCOMPARE(browser.goBacks(), 1);
    QCOMPARE(browser.currentUrl(), QStringLiteral("results"));
    QCOMPARE(headings->item(0)->innerText(), QStringLiteral("Ergebnisse"));
    // Eleven pauses of 1000 ms pass the 10000 ms limit; the page back shows after the
    // load delay and is seen at the next look.
    QCOMPARE(pump.elapsed(), quint64(200 + 12000));
}

void tst_PageWaits::keepsGoingBackWhileNoHeadingShows()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    // The page is kept so the scheduled callback can add its heading later.
    auto late = pageWithHeading(QString());
    browser.addPage(QStringLiteral("blank"), late);
    browser.show(QStringLiteral("blank"));
    // Nothing is in the history to go back to; the heading appears after 25 s.
    pump.schedule(25000, [late] { late->h1(QStringLiteral("Endlich")); });
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    QVERIFY(waits.WaitForHeading(browser, document, headings));

    // The heading comes at 25 s, after two ten-second limits, so two go-backs are recorded
    // although there is nothing to go back to.
    QCOMPARE(browser.goBacks(), 2);
    QCOMPARE(headings->item(0)->innerText(), QStringLiteral("Endlich"));
}

void tst_PageWaits::stopEndsHeadingWaitWithoutHeading()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.show(QStringLiteral("never"));
    // The stop set at 3500 ms is acted on at the next look, at 4000 ms.
    pump.schedule(3500, [&] { window.m_breakit = true; });
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    // false reports the stop; document is still filled and headings is an empty collection, not
    // null.
    QVERIFY(!waits.WaitForHeading(browser, document, headings));

    QCOMPARE(pump.elapsed(), quint64(4000));
    QVERIFY(document);
    QCOMPARE(headings->length(), 0);
}

void tst_PageWaits::headingIsTakenEvenAfterStop()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    // The stop is asked for before the wait begins.
    window.m_breakit = true;
    FakeBrowser browser(pump, 500);
    browser.addPage(QStringLiteral("p"), pageWithHeading(QStringLiteral("Da")));
    browser.show(QStringLiteral("p"));
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    // A heading present at the first look is returned as found even with the stop already set.
    QVERIFY(waits.WaitForHeading(browser, document, headings));
    QCOMPARE(headings->length(), 1);
}

void tst_PageWaits::documentFailureReachesCaller()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.show(QStringLiteral("p"));
    // Every request for the document throws; WaitForHeading lets the PageError through to its
    // caller.
    browser.onOperation = [](const QString &operation) {
        if (operation == QLatin1String("Document"))
            throw PageError(QStringLiteral("gone"));
    };
    PageWaits waits(pump, window);
    std::shared_ptr<IHTMLDocument2> document;
    std::shared_ptr<IHTMLElementCollection> headings;

    QVERIFY_THROWS_EXCEPTION(PageError, waits.WaitForHeading(browser, document, headings));
}

// endsAt is counted from the start tick: a wait that sees a new heading ends 1 ms in, one that
// never does runs its full 10000 ms.
void tst_PageWaits::newHeadingWait_data()
{
    QTest::addColumn<quint32>("startTick");
    QTest::addColumn<QString>("shown"); // heading text at the start; null: no heading
    QTest::addColumn<QString>("later"); // heading text set at 2500 ms; null: none
    QTest::addColumn<QString>("previous");
    QTest::addColumn<quint64>("endsAt");

    const QString none;
    QTest::addRow("new title at once") << 1000u << "Wohnung B" << none << "Wohnung A" << quint64(1);
    // With an empty previous title any shown title counts as new.
    QTest::addRow("any title after an empty one") << 1000u << "Seite 1" << none << "" << quint64(1);
    QTest::addRow("same title: full wait")
        << 1000u << "Wohnung A" << none << "Wohnung A" << quint64(10000);
    // Titles that differ only in case still count as new.
    QTest::addRow("title differs only in case")
        << 1000u << "wohnung a" << none << "Wohnung A" << quint64(1);
    // An empty or missing heading never counts as new, whatever the previous title.
    QTest::addRow("empty heading: full wait") << 1000u << "" << none << "" << quint64(10000);
    QTest::addRow("no heading: full wait") << 1000u << none << none << "x" << quint64(10000);
    QTest::addRow("full wait across the wrap") << NearWrap << none << none << "x" << quint64(10000);
    // The heading set at 2500 ms is seen 1 ms later, ending the wait at 2501 ms.
    QTest::addRow("title changes later") << 1000u << "Wohnung A"
                                         << "Wohnung B"
                                         << "Wohnung A" << quint64(2501);
    QTest::addRow("title changes later across the wrap") << 0xFFFFFFFFu - 1000 << "Wohnung A"
                                                         << "Wohnung B"
                                                         << "Wohnung A" << quint64(2501);
}

void tst_PageWaits::newHeadingWait()
{
    QFETCH(quint32, startTick);
    QFETCH(QString, shown);
    QFETCH(QString, later);
    QFETCH(QString, previous);
    QFETCH(quint64, endsAt);
    FakeMessagePump pump(startTick);
    RecordingSearchWindow window;
    auto page = pageWithHeading(shown);
    if (!later.isNull()) {
        // Adds a heading if the page has none, else rewrites the first element's text in place.
        pump.schedule(2500, [page, later] {
            if (page->elements().empty())
                page->h1(later);
            else
                page->elements().front()->text = later;
        });
    }
    PageWaits waits(pump, window);

    // WaitForNewHeading returns nothing; the test reads only how long it took.
    waits.WaitForNewHeading(*page, previous);

    QCOMPARE(pump.elapsed(), endsAt);
    // Looks at most about 20 times a second, never once per millisecond.
    QVERIFY2(pump.processCalls() <= 220, qPrintable(QString::number(pump.processCalls())));
}

void tst_PageWaits::newHeadingWaitAbsorbsPageErrors()
{
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.addPage(QStringLiteral("p"), pageWithHeading(QStringLiteral("Neu")));
    browser.show(QStringLiteral("p"));
    // The document is fetched once, before any failure can happen.
    const auto document = browser.Document();
    // The page answers nothing for the first 3 s: every look fails in another operation.
    const QStringList failing = {QStringLiteral("all"), QStringLiteral("tags"),
                                 QStringLiteral("length"), QStringLiteral("item"),
                                 QStringLiteral("innerText")};
    int looks = 0;
    browser.onOperation = [&](const QString &operation) {
        // Each failing look throws in the next operation of the list, so every step of a look
        // fails in turn during the first 3 s.
        if (pump.elapsed() < 3000 && operation == failing.at(looks % failing.size())) {
            ++looks;
            throw PageError(QStringLiteral("not ready"));
        }
    };
    PageWaits waits(pump, window);

    waits.WaitForNewHeading(*document, QStringLiteral("Alt"));

    // Several looks failed, yet the wait neither threw nor stopped; it ended within one poll
    // interval after the page answered.
    QVERIFY(looks > 5);
    QVERIFY(pump.elapsed() >= 3000);
    QVERIFY(pump.elapsed() < 3000 + PageWaits::PollIntervalMs + 2);
}

void tst_PageWaits::looksStayRareWhileThePageIsBusy_data()
{
    QTest::addColumn<bool>("providerWait");
    QTest::addRow("new-heading wait") << false;
    QTest::addRow("provider wait") << true;
}

// A page that sends events all the time (scripts, animations) wakes the wait every
// millisecond; it still looks at the page at most every PollIntervalMs.
void tst_PageWaits::looksStayRareWhileThePageIsBusy()
{
    QFETCH(bool, providerWait);
    FakeMessagePump pump;
    RecordingSearchWindow window;
    FakeBrowser browser(pump);
    browser.addPage(QStringLiteral("p"), pageWithHeading(QStringLiteral("Alt")));
    browser.show(QStringLiteral("p"));
    int looks = 0;
    browser.onOperation = [&looks](const QString &operation) {
        if (operation == QLatin1String("tags"))
            ++looks;
    };
    // busy schedules itself again 1 ms ahead each time it runs, so the pump always has an event
    // due.
    std::function<void()> busy = [&pump, &busy] { pump.schedule(1, busy); };
    pump.schedule(1, busy);
    const auto document = browser.Document();
    PageWaits waits(pump, window);

    // WaitForIdPrefix is static and takes the pump; it returns false here since the page has no
    // div whose id starts with that prefix within the ten seconds.
    if (providerWait)
        QVERIFY(!PageWaits::WaitForIdPrefix(pump, *document, QStringLiteral("div"),
                                            QStringLiteral("is24-expose-realtor-box")));
    else
        waits.WaitForNewHeading(*document, QStringLiteral("Alt"));

    QVERIFY(pump.elapsed() >= 10000);
    QVERIFY(pump.elapsed() <= 10000 + PageWaits::PollIntervalMs + 2);
    // At most 10000 / PollIntervalMs + 2 looks and at least four fewer, while the busy events wake
    // the wait about every millisecond.
    const int most = int(10000 / PageWaits::PollIntervalMs) + 2;
    QVERIFY2(looks >= most - 4 && looks <= most, qPrintable(QString::number(looks)));
}

void tst_PageWaits::stopEndsNewHeadingWait_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint64>("endsAt");
    // With the stop already set the wait ends after 1 ms whether or not a heading shows.
    QTest::addRow("no heading: ends at once") << QString() << quint64(1);
    // The old page still shows: the wait ends all the same, and its caller reads no page.
    QTest::addRow("old heading: ends at once too") << QStringLiteral("Wohnung A") << quint64(1);
}

void tst_PageWaits::stopEndsNewHeadingWait()
{
    QFETCH(QString, shown);
    QFETCH(quint64, endsAt);
    FakeMessagePump pump;
    RecordingSearchWindow window;
    window.m_breakit = true;
    auto page = pageWithHeading(shown);
    PageWaits waits(pump, window);

    waits.WaitForNewHeading(*page, QStringLiteral("Wohnung A"));

    QCOMPARE(pump.elapsed(), endsAt);
}

void tst_PageWaits::guardStartsOneSearchAtATime()
{
    // SearchGuard sets the window's running mark only if no search runs yet, and only the guard
    // that set it clears it on destruction.
    RecordingSearchWindow window;
    {
        const SearchGuard outer(window);
        QVERIFY(outer.started());
        QVERIFY(window.searchRunning());
        {
            const SearchGuard nested(window);
            QVERIFY(!nested.started());
        }
        // The nested press leaves the running search's mark alone.
        QVERIFY(window.searchRunning());
    }
    // Leaving the outer scope clears the mark.
    QVERIFY(!window.searchRunning());
}

void tst_PageWaits::guardClearsMarkOnException()
{
    RecordingSearchWindow window;
    try {
        // The guard's destructor runs while the exception unwinds, so the mark is cleared before
        // the catch block.
        const SearchGuard guard(window);
        throw PageError(QStringLiteral("gone"));
    } catch (const PageError &) {
    }
    QVERIFY(!window.searchRunning());
}

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(tst_PageWaits)
#include "tst_pagewaits.moc"

/*
 * Checks the fake browser the page readers run against. A FakeMessagePump holds a simulated tick
 * clock and a queue of scheduled events, driven only by processMessages, waitForMessages and
 * advance. FakeBrowser loads a registered FakeDocument a set number of ticks after Navigate, a
 * link click or GoBack, and keeps a history and a list of navigations. Its documents hand out
 * element collections and attributes. The onOperation hook sees each call made through the
 * browser's document, its collections and its elements, and can record it or throw a PageError
 * from it.
 */
#include "browser/IHTMLElementCollection.h"
#include "browser/PageError.h"
#include "tests/fakes/FakeBrowser.h"

#include <QtTest>

namespace {

// Builds a page that holds one h1 with the given text.
std::shared_ptr<FakeDocument> pageWithHeading(const QString &heading)
{
    auto page = std::make_shared<FakeDocument>();
    page->h1(heading);
    return page;
}

// Gives an empty string when the page has no h1, so a blank document shown while a page still
// loads can be checked the same way as a loaded one.
QString firstHeading(IHTMLDocument2 &document)
{
    auto headings = document.all()->tags(QStringLiteral("h1"));
    return headings->length() > 0 ? headings->item(0)->innerText() : QString();
}

} // namespace

class TestFakeBrowser : public QObject
{
    Q_OBJECT

private slots:
    void pumpRunsEventsAtTheirTime();
    void pumpWaitJumpsToEventOrDeadline();
    void pumpTickCountWraps();
    void navigationShowsPageAfterLoadDelay();
    void linkClickNavigates();
    void goBackShowsPreviousPage();
    void liveAndHeldDocuments();
    void collectionsAndAttributes();
    void failureInjection();
};

void TestFakeBrowser::pumpRunsEventsAtTheirTime()
{
    FakeMessagePump pump;
    QStringList ran;
    // The two events at tick 5 are scheduled around one at tick 2; the asserts show that the
    // earlier tick runs first and that events at the same tick run in the order they were
    // scheduled.
    pump.schedule(5, [&] { ran << "b"; });
    pump.schedule(2, [&] { ran << "a"; });
    pump.schedule(5, [&] { ran << "c"; });
    // An event at tick 5 has not run after five calls and runs on the sixth, which also leaves the
    // clock at 6.
    for (int i = 0; i < 5; ++i)
        pump.processMessages();
    QCOMPARE(ran, QStringList{"a"});
    pump.processMessages();
    QCOMPARE(ran, (QStringList{"a", "b", "c"}));
    QCOMPARE(pump.elapsed(), quint64(6));
    QCOMPARE(pump.processCalls(), 6);
}

void TestFakeBrowser::pumpWaitJumpsToEventOrDeadline()
{
    FakeMessagePump pump;
    bool ran = false;
    pump.schedule(300, [&] { ran = true; });
    // The wait moves the clock straight to the next event when it falls inside the timeout (300),
    // and otherwise to the deadline (300 + 1000 = 1300).
    pump.waitForMessages(1000);
    QVERIFY(ran);
    QCOMPARE(pump.elapsed(), quint64(300));
    pump.waitForMessages(1000);
    QCOMPARE(pump.elapsed(), quint64(1300));
    // Even a wait of 0 moves the clock by one tick, and waits are counted apart from
    // processMessages calls.
    pump.waitForMessages(0);
    QCOMPARE(pump.elapsed(), quint64(1301));
    QCOMPARE(pump.waitCalls(), 3);
    QCOMPARE(pump.processCalls(), 0);
}

void TestFakeBrowser::pumpTickCountWraps()
{
    // The tick counter starts 16 below the 32-bit limit, so 32 ticks wrap it to 0x10; unsigned
    // subtraction still gives the true 0x20 between them.
    FakeMessagePump pump(0xFFFFFFF0u);
    const quint32 start = pump.tickCount();
    pump.waitForMessages(0x20);
    QCOMPARE(pump.tickCount(), 0x10u);
    QCOMPARE(quint32(pump.tickCount() - start), 0x20u);
}

void TestFakeBrowser::navigationShowsPageAfterLoadDelay()
{
    FakeMessagePump pump;
    // Each navigation here shows its page 200 ticks after it starts.
    FakeBrowser browser(pump, 200);
    browser.addPage("https://p/1", pageWithHeading("One"));
    browser.Navigate("https://p/1");
    QVERIFY(browser.loading());
    // One tick before the delay nothing is shown: no address and no heading.
    pump.waitForMessages(199);
    QCOMPARE(browser.LocationURL(), QString());
    QCOMPARE(firstHeading(*browser.Document()), QString());
    // The wait returns at tick 200, when the page is shown, not at its 1000-tick deadline.
    pump.waitForMessages(1000);
    QCOMPARE(pump.elapsed(), quint64(200));
    QCOMPARE(browser.LocationURL(), QString("https://p/1"));
    QCOMPARE(firstHeading(*browser.Document()), QString("One"));

    // An address without a page shows an empty document.
    browser.Navigate("https://p/unknown");
    pump.advance(200);
    QCOMPARE(browser.LocationURL(), QString("https://p/unknown"));
    QCOMPARE(browser.Document()->all()->length(), 0);
    // Each Navigate call is recorded in order, an address with no page included.
    QCOMPARE(browser.navigations(), (QStringList{"https://p/1", "https://p/unknown"}));
}

void TestFakeBrowser::linkClickNavigates()
{
    FakeMessagePump pump;
    // Here a navigation completes 50 ticks after it starts.
    FakeBrowser browser(pump, 50);
    auto start = pageWithHeading("Start");
    auto link = start->a("https://p/2");
    bool handled = false;
    auto scripted = start->a("https://p/3");
    // A link with its own click handler runs it and starts no navigation, as the loading check
    // shows.
    scripted->onClick = [&] { handled = true; };
    browser.addPage("https://p/start", start);
    browser.addPage("https://p/2", pageWithHeading("Two"));
    browser.show("https://p/start");

    scripted->click();
    QVERIFY(handled);
    QVERIFY(!browser.loading());
    // A plain link starts a navigation: the location stays on the start page until the 50 ticks
    // have passed.
    link->click();
    QCOMPARE(browser.LocationURL(), QString("https://p/start"));
    pump.advance(50);
    QCOMPARE(browser.LocationURL(), QString("https://p/2"));
    QCOMPARE(browser.navigations(), QStringList{"https://p/2"});
    // The page shown with show() opens the history but is not listed among the navigations.
    QCOMPARE(browser.history(), (QStringList{"https://p/start", "https://p/2"}));
}

void TestFakeBrowser::goBackShowsPreviousPage()
{
    FakeMessagePump pump;
    FakeBrowser browser(pump);
    browser.addPage("https://p/1", pageWithHeading("One"));
    browser.addPage("https://p/2", pageWithHeading("Two"));
    browser.show("https://p/1");
    browser.Navigate("https://p/2");
    pump.advance(200);
    // GoBack is delayed like Navigate: the second page stays until the next 200 ticks pass.
    browser.GoBack();
    QCOMPARE(browser.LocationURL(), QString("https://p/2"));
    pump.advance(200);
    QCOMPARE(browser.LocationURL(), QString("https://p/1"));
    QCOMPARE(firstHeading(*browser.Document()), QString("One"));
    QCOMPARE(browser.goBacks(), 1);

    // At the first entry GoBack leaves the page as it is.
    browser.GoBack();
    pump.advance(200);
    QCOMPARE(browser.LocationURL(), QString("https://p/1"));
}

void TestFakeBrowser::liveAndHeldDocuments()
{
    FakeMessagePump pump;
    FakeBrowser browser(pump);
    browser.addPage("https://p/1", pageWithHeading("One"));
    browser.addPage("https://p/2", pageWithHeading("Two"));
    browser.show("https://p/1");

    // A document taken while documents are live follows the browser to the next page; one taken
    // after setLiveDocuments(false) keeps the page it came from.
    auto live = browser.Document();
    browser.setLiveDocuments(false);
    auto held = browser.Document();
    browser.Navigate("https://p/2");
    pump.advance(200);
    QCOMPARE(firstHeading(*live), QString("Two"));
    QCOMPARE(firstHeading(*held), QString("One"));
    QCOMPARE(firstHeading(*browser.Document()), QString("Two"));
}

void TestFakeBrowser::collectionsAndAttributes()
{
    FakeDocument page;
    page.h1("Title");
    page.div({{"class", "is24qa-kaufpreis grid"}}, "250.000 €");
    page.dd("is24qa-provision", "3,57 %");
    page.span("expose-title", "Altbau");
    page.bodyText = "Body";
    auto all = page.all();
    // The four elements added above count, the body text does not, and an index past either end
    // gives nullptr.
    QCOMPARE(all->length(), 4);
    QCOMPARE(all->item(4), nullptr);
    QCOMPARE(all->item(-1), nullptr);
    // Tag names match without regard to case: "DIV" finds the div.
    auto divs = all->tags("DIV");
    QCOMPARE(divs->length(), 1);
    // The "classname" name reads the class attribute, and an attribute the element lacks reads as
    // an empty string.
    QCOMPARE(divs->item(0)->getAttribute("classname"), QString("is24qa-kaufpreis grid"));
    QCOMPARE(divs->item(0)->getAttribute("id"), QString(""));
    QCOMPARE(all->tags("span")->item(0)->getAttribute("id"), QString("expose-title"));
    QCOMPARE(page.body()->innerText(), QString("Body"));
    // With no body text set, the body's text is the text of each element in the order added,
    // joined by newlines.
    page.bodyText = QString();
    QCOMPARE(page.body()->innerText(), QString("Title\n250.000 €\n3,57 %\nAltbau"));
}

void TestFakeBrowser::failureInjection()
{
    FakeMessagePump pump;
    FakeBrowser browser(pump);
    auto page = std::make_shared<FakeDocument>();
    page->dd("a", "1");
    page->dd("b", "2");
    page->dd("c", "3");
    page->add("div", {{"data-is24-qa", "kaufpreis"}});
    browser.addPage("https://p/1", page);
    browser.show("https://p/1");

    QStringList operations;
    int innerTexts = 0;
    // Every operation name is recorded; the third innerText and the data-is24-qa attribute throw.
    // An attribute read is named "getAttribute:" followed by the attribute.
    browser.onOperation = [&](const QString &operation) {
        operations << operation;
        if (operation == "innerText" && ++innerTexts == 3)
            throw PageError("third innerText");
        if (operation == "getAttribute:data-is24-qa")
            throw PageError("attribute");
    };
    auto dds = browser.Document()->all()->tags("dd");
    QCOMPARE(dds->item(0)->innerText(), QString("1"));
    QCOMPARE(dds->item(1)->innerText(), QString("2"));
    QVERIFY_THROWS_EXCEPTION(PageError, dds->item(2)->innerText());
    auto div = browser.Document()->all()->tags("div")->item(0);
    QCOMPARE(div->getAttribute("id"), QString());
    QVERIFY_THROWS_EXCEPTION(PageError, div->getAttribute("data-is24-qa"));
    // Each call through the document, a collection or an element is reported once, the throwing
    // ones included, and each Document() call is reported again.
    QCOMPARE(operations, (QStringList{"Document", "all", "tags", "item", "innerText", "item",
                                      "innerText", "item", "innerText", "Document", "all", "tags",
                                      "item", "getAttribute:id", "getAttribute:data-is24-qa"}));

    // A failing Navigate has no effect.
    browser.onOperation = [](const QString &operation) {
        if (operation == "Navigate")
            throw PageError("navigate");
    };
    // The failing Navigate neither moves the location after 1000 ticks nor enters the list of
    // navigations.
    QVERIFY_THROWS_EXCEPTION(PageError, browser.Navigate("https://p/2"));
    pump.advance(1000);
    QCOMPARE(browser.LocationURL(), QString("https://p/1"));
    QVERIFY(browser.navigations().isEmpty());
}

QTEST_GUILESS_MAIN(TestFakeBrowser)
#include "tst_fakebrowser.moc"

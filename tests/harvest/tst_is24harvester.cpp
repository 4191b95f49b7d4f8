/*
 * Tests the harvester that walks a portal's search result pages, collects exposé links, opens each
 * exposé and turns it into a row of a result list model; it also tests the link list and the pager
 * that builds page addresses. Each test builds a Search, in which a scripted browser serves
 * FakeDocument pages by address, a message pump advances a virtual clock, and a recording window
 * keeps captions, found links, saved files and alerts. A test arranges pages and scheduled events,
 * then calls run(), which returns only when the search has ended. It then checks navigations,
 * rows, captions, elapsed virtual time and the autosave. Hooks on browser.onOperation let a test
 * react to, or throw from, a named browser operation.
 */
#include "browser/PageError.h"
#include "harvest/PageWaits.h"
#include "harvest/is24/ExposeLinkList.h"
#include "harvest/is24/Is24Harvester.h"
#include "harvest/is24/Is24ResultPager.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/fakes/FakeBrowser.h"
#include "tests/fakes/FakeMessagePump.h"
#include "tests/fakes/RecordingSearchWindow.h"

#include <QtTest>

#include <functional>

namespace {

// Separator handed to every ResultListModel built here.
const QChar Comma = QLatin1Char(',');
// Window caption before a search; every finished search is expected to put it back, so tests
// compare against it.
const QString SavedCaption = QStringLiteral("Tessaly");
// The one file each finished search is expected to save to, whether it found rows or not.
const QString Autosave = QStringLiteral("/data/Morvane/Tessaly/autosave.csv");

// Prefixes a path with the portal's https host, so registered pages, links and expected
// navigations all use the same absolute address.
QString url(const QString &path)
{
    return QStringLiteral("https://www.immobilienscout24.de") + path;
}

// Result pages carry an h1 heading; a page without one, as in
// stopEndsHeadingWaitThatWouldNeverEnd, is one the harvester keeps waiting on.
std::shared_ptr<FakeDocument> resultPage(const QString &title)
{
    auto page = std::make_shared<FakeDocument>();
    page->h1(title);
    return page;
}

// Adds the first layout's next-page control: an anchor marked by that exact data attribute value.
void nextControl(FakeDocument &page, const QString &target)
{
    page.a(target, {{QStringLiteral("data-is24-qa"), QStringLiteral("paging_bottom_next")}});
}

// An exposé with a title, provider, address, price, monthly rent income and imprint.
std::shared_ptr<FakeDocument> exposePage(const QString &title, const QString &price,
                                         const QString &monthlyRent)
{
    // Each element feeds one column checked in the walk test: the heading the title, the realtor
    // box the provider, the address block the place, the two dd values the yield, and the imprint
    // anchor the imprint link built from the title.
    auto page = std::make_shared<FakeDocument>();
    page->h1(title);
    page->div({{QStringLiteral("id"), QStringLiteral("is24-expose-realtor-box-company-mame")}},
              QStringLiteral("Muster Immobilien"));
    page->div({{QStringLiteral("class"), QStringLiteral("address-block")}},
              QStringLiteral("Hauptstraße 5, (zur Karte)\n12345 Musterstadt"));
    // Price and monthly rent together give the yield: for 100.000 € and 1.000 € a month, 12 ×
    // 1.000 / 100.000 = 12 %, shown as "12,00".
    page->dd(QStringLiteral("is24qa-kaufpreis"), price);
    page->dd(QStringLiteral("is24qa-mieteinnahmen-pro-monat"), monthlyRent);
    page->a(url(QStringLiteral("/impressum/") + title),
            {{QStringLiteral("id"), QStringLiteral("is24-ex-imprint")}});
    return page;
}

// Column texts of a row by caption.
QString cellOf(const ResultListModel &list, int row, const QString &caption)
{
    // Maps the caption to its column through the caption list; an unknown caption gives index -1,
    // which QList::value answers with an empty string rather than failing.
    return list.cells(row).value(int(ResultColumns::is24Captions().indexOf(caption)));
}

// The window starts with SavedCaption, so a test can tell whether the harvester put it back after
// showing progress captions.
RecordingSearchWindow startWindow()
{
    RecordingSearchWindow window;
    window.m_caption = SavedCaption;
    return window;
}

// Members are built in declaration order: the pump must come before the browser, and pump,
// browser, window and list must all come before the harvester that takes references to them;
// reordering would hand over unconstructed objects.
struct Search
{
    FakeMessagePump pump;
    FakeBrowser browser{pump};
    RecordingSearchWindow window = startWindow();
    ResultListModel list{ResultColumns::is24Captions(), Comma};
    Is24Harvester harvester{browser, pump, window, list};

    // Result page r1 shown, with exposés e1 and e2 linked.
    void twoExposes()
    {
        // Both exposés have a rent of 1.000 €, so the cheaper second one (100.000 €, yield 12,00)
        // outranks the first (200.000 €, 6,00).
        auto r1 = resultPage(QStringLiteral("Ergebnisse"));
        r1->a(url(QStringLiteral("/expose/1")));
        r1->a(url(QStringLiteral("/expose/2")));
        browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
        browser.addPage(url(QStringLiteral("/expose/1")),
                        exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €"));
        browser.addPage(url(QStringLiteral("/expose/2")),
                        exposePage(QStringLiteral("Zweite"), "100.000 €", "1.000 €"));
        // show() makes P-1 the current page without counting as a navigation, so expected
        // navigation lists start with what the harvester itself asks for.
        browser.show(url(QStringLiteral("/Suche/P-1")));
    }

    // Result page P-1 shown, linking exposé 1 and paged by its next control to P-2, which
    // links exposé 2; the exposés themselves are the test's to add.
    void twoResultPages()
    {
        auto p1 = resultPage(QStringLiteral("Seite 1"));
        p1->a(url(QStringLiteral("/expose/1")));
        // Tests expect the P-2 address among the browser's navigations once the harvester follows
        // this control.
        nextControl(*p1, url(QStringLiteral("/Suche/P-2")));
        auto p2 = resultPage(QStringLiteral("Seite 2"));
        p2->a(url(QStringLiteral("/expose/2")));
        browser.addPage(url(QStringLiteral("/Suche/P-1")), p1);
        browser.addPage(url(QStringLiteral("/Suche/P-2")), p2);
        browser.show(url(QStringLiteral("/Suche/P-1")));
    }

    // Runs fn when the browser is first asked to do operation.
    void onFirst(const QString &operation, std::function<void()> fn)
    {
        // The hook clears itself before calling fn, so fn runs on the first matching operation
        // only, even if fn makes the browser do more operations or throws.
        browser.onOperation = [this, operation, fn](const QString &op) {
            if (op == operation && fn) {
                // Setting onOperation to nullptr destroys this lambda and its captured fn; calling
                // the local copy keeps fn alive for the call.
                auto once = fn;
                browser.onOperation = nullptr;
                once();
            }
        };
    }
};

} // namespace

// Each data-driven slot has a _data partner that QtTest runs first to build the rows its test
// reads with QFETCH.
class tst_Is24Harvester : public QObject
{
    Q_OBJECT

private slots:
    void walksResultPagesAndReadsEachExposeOnce();
    void resultPageWithoutLinksOrNextControl();
    void progressCaptions();
    void skippedExposeCountsAsSearched();
    void exposeWithoutHeadingGoesBack();
    void stopDuringWalkReadsNoExpose();
    void stopDuringExposeEndsItsWaits();
    void botCheckIsWaitedOut_data();
    void botCheckIsWaitedOut();
    void stopDuringBotCheck();
    void withdrawnListingGivesNoRow_data();
    void withdrawnListingGivesNoRow();
    void foreclosureIsReadInTheListingOnly_data();
    void foreclosureIsReadInTheListingOnly();
    void stopEndsHeadingWaitThatWouldNeverEnd_data();
    void stopEndsHeadingWaitThatWouldNeverEnd();
    void secondPressDuringSearchStartsNothing();
    void failedNextControlLookIsPassedOver();
    void exposeThatDoesNotAnswerIsSkipped();
    void failedExposeIsTriedOnceMore_data();
    void failedExposeIsTriedOnceMore();
    void stopEndsEveryWaitWithinASecond_data();
    void stopEndsEveryWaitWithinASecond();
    void resultListThatShowsLateIsWaitedFor_data();
    void resultListThatShowsLateIsWaitedFor();
    void resultPageThatDoesNotAnswerEndsTheWalk();
    void laterLayoutsNextPage_data();
    void laterLayoutsNextPage();
    void exposeNumberCountsOnce_data();
    void exposeNumberCountsOnce();
    void addressOfNextPage_data();
    void addressOfNextPage();
};

void tst_Is24Harvester::walksResultPagesAndReadsEachExposeOnce()
{
    Search s;
    auto p1 = resultPage(QStringLiteral("Seite 1"));
    // Links that are not exposés, or repeat one, are mixed in; the expected navigations show which
    // survive: /expose/1, /expose/2, /expose/ab, /expose/AB, /expose/3 and /expose/4, each once.
    p1->a(url(QStringLiteral("/Suche/anderes")));
    p1->a(url(QStringLiteral("/expose/1")));
    p1->a(url(QStringLiteral("/expose/2")));
    p1->a(url(QStringLiteral("/expose/1"))); // again on the page
    p1->a(url(QStringLiteral("/expose/1#kontakt")));
    p1->a(url(QStringLiteral("/Expose/1"))); // no "/expose/" in it
    p1->a(url(QStringLiteral("/expose/ab")));
    p1->a(url(QStringLiteral("/expose/AB")));               // differs in letter case only
    p1->a(QStringLiteral("javascript:alert('/expose/9')")); // no web address: never opened
    p1->a(QStringLiteral("file:///tmp/expose/9.html"));
    p1->a(url(QStringLiteral("/expose/1")),
          {{QStringLiteral("data-is24-qa"), QStringLiteral("top_paging_bottom_next")}});
    // The walk follows this control to P-2, then P-2's control to P-3; P-3 has none, so the walk
    // ends there before any exposé is opened.
    nextControl(*p1, url(QStringLiteral("/Suche/P-2")));
    p1->a(url(QStringLiteral("/expose/after-next"))); // after the next-page control
    auto p2 = resultPage(QStringLiteral("Seite 2"));
    p2->a(url(QStringLiteral("/expose/2"))); // again on a later page
    p2->a(url(QStringLiteral("/expose/3")));
    nextControl(*p2, url(QStringLiteral("/Suche/P-3")));
    auto p3 = resultPage(QStringLiteral("Seite 3"));
    p3->a(url(QStringLiteral("/expose/4")));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), p1);
    s.browser.addPage(url(QStringLiteral("/Suche/P-2")), p2);
    s.browser.addPage(url(QStringLiteral("/Suche/P-3")), p3);
    const QStringList exposes = {QStringLiteral("/expose/1"),  QStringLiteral("/expose/2"),
                                 QStringLiteral("/expose/ab"), QStringLiteral("/expose/AB"),
                                 QStringLiteral("/expose/3"),  QStringLiteral("/expose/4")};
    // Objekt i+1 costs 100·(i+1).000 € at 1.000 € rent, so yields fall from 12,00 for Objekt 1 to
    // 2,00 for Objekt 6 at 600.000 €, which fixes the row order checked below.
    for (int i = 0; i < exposes.size(); ++i)
        s.browser.addPage(url(exposes.at(i)),
                          exposePage(QStringLiteral("Objekt %1").arg(i + 1),
                                     QStringLiteral("%1.000 €").arg(100 * (i + 1)), "1.000 €"));
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    s.window.m_breakit = true; // from an earlier search: cleared at the start

    s.harvester.run();

    // Result pages are walked first, and exposés are opened only afterwards, in the order they
    // were first found across the pages.
    QStringList expected = {url(QStringLiteral("/Suche/P-2")), url(QStringLiteral("/Suche/P-3"))};
    for (const QString &path : exposes)
        expected << url(path);
    QCOMPARE(s.browser.navigations(), expected);
    // Six rows: one per distinct exposé, both letter cases of "ab" included.
    QCOMPARE(s.list.count(), 6);
    // Sorted by yield, highest first: the cheapest exposé comes first.
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Titel")), QStringLiteral("Objekt 1"));
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Link")), url(QStringLiteral("/expose/1")));
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Rendite")), QStringLiteral("12,00"));
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Anbieter")), QStringLiteral("Muster Immobilien"));
    // Only the town from the address block's second line, "12345 Musterstadt", is kept as the
    // place.
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Ort")), QStringLiteral("Musterstadt"));
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Impressum")),
             url(QStringLiteral("/impressum/Objekt 1")));
    QCOMPARE(cellOf(s.list, 5, QStringLiteral("Titel")), QStringLiteral("Objekt 6"));
    // End of search.
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
    QVERIFY(!s.window.searchRunning());
    // starts counts search starts on the window; one run gives one start.
    QCOMPARE(s.window.starts, 1);
}

void tst_Is24Harvester::resultPageWithoutLinksOrNextControl()
{
    Search s;
    s.browser.addPage(url(QStringLiteral("/Suche/leer")), resultPage(QStringLiteral("0 Treffer")));
    s.browser.show(url(QStringLiteral("/Suche/leer")));
    // A row left over from before; the test expects it kept, so a new search does not clear the
    // list.
    s.list.addRow(Listing()); // from an earlier search

    s.harvester.run();

    // A page with a heading but no exposé links and no next control ends the walk without any
    // navigation.
    QVERIFY(s.browser.navigations().isEmpty());
    QCOMPARE(s.list.count(), 1);
    QCOMPARE(s.window.captions, QStringList{SavedCaption});
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
    // One page cycle: the pause before looking at the page, then the time a list that comes
    // late is given.
    QCOMPARE(s.pump.elapsed(), quint64(PageWaits::SettleMs + Is24Harvester::ResultSettleLimitMs));
}

void tst_Is24Harvester::progressCaptions()
{
    Search s;
    auto r1 = resultPage(QStringLiteral("Ergebnisse"));
    r1->a(url(QStringLiteral("/expose/1")));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
    s.browser.addPage(url(QStringLiteral("/expose/1")),
                      exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €"));
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    // Two rows are already in the list, so the found count in the progress captions starts at 2.
    s.list.addRow(Listing());
    s.list.addRow(Listing());

    s.harvester.run();

    // The arguments are found rows, exposés searched and a status step, in that order.
    const QString step = QStringLiteral("Verarbeite... Gefunden: %1; Durchsucht: %2 Status %3");
    // With one exposé the expected sequence is status 1 with none searched, statuses 2 to 6 once
    // the exposé counts as searched, and status 7 after its row raises found from 2 to 3, followed
    // by the restored caption.
    QCOMPARE(s.window.captions, QStringList({step.arg(2).arg(0).arg(1), step.arg(2).arg(1).arg(2),
                                             step.arg(2).arg(1).arg(3), step.arg(2).arg(1).arg(4),
                                             step.arg(2).arg(1).arg(5), step.arg(2).arg(1).arg(6),
                                             step.arg(3).arg(1).arg(7), SavedCaption}));
    // progressCaption is static, so its format is checked without a search: (12, 30, 4) fills
    // found, searched and status.
    QCOMPARE(Is24Harvester::progressCaption(12, 30, 4),
             QStringLiteral("Verarbeite... Gefunden: 12; Durchsucht: 30 Status 4"));
}

void tst_Is24Harvester::skippedExposeCountsAsSearched()
{
    Search s;
    s.twoExposes();
    // With the year-built filter on, both exposés are opened but neither passes the filter.
    s.window.settings.FilterBaujahrCheck = true; // neither exposé shows a year built

    s.harvester.run();

    QCOMPARE(s.list.count(), 0);
    // Both were found, rows or not.
    QCOMPARE(s.window.found,
             (QStringList{url(QStringLiteral("/expose/1")), url(QStringLiteral("/expose/2"))}));
    const QStringList captions = s.window.captions;
    // Six progress captions per exposé plus the restored caption make 13; index 11 is the last
    // progress caption, where both exposés count as searched but none was kept.
    QCOMPARE(captions.size(), 2 * 6 + 1);
    QCOMPARE(captions.at(11), QStringLiteral("Verarbeite... Gefunden: 0; Durchsucht: 2 Status 6"));
    QCOMPARE(captions.last(), SavedCaption);
}

void tst_Is24Harvester::exposeWithoutHeadingGoesBack()
{
    Search s;
    auto r1 = resultPage(QStringLiteral("Ergebnisse"));
    r1->a(url(QStringLiteral("/expose/kaputt")));
    // The result page and the broken page each carry a price, so an empty list shows that neither
    // was read as an exposé.
    r1->dd(QStringLiteral("is24qa-kaufpreis"), QStringLiteral("50.000 €"));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
    auto broken = std::make_shared<FakeDocument>(); // never shows a heading
    broken->dd(QStringLiteral("is24qa-kaufpreis"), QStringLiteral("99.000 €"));
    s.browser.addPage(url(QStringLiteral("/expose/kaputt")), broken);
    s.browser.show(url(QStringLiteral("/Suche/P-1")));

    s.harvester.run();

    // A page that never shows a heading is left with one go-back rather than a fresh navigation.
    QCOMPARE(s.browser.goBacks(), 1);
    // The result page shown again is no row of its own; the exposé counts as searched.
    QCOMPARE(s.list.count(), 0);
    QCOMPARE(s.window.captions,
             QStringList({QStringLiteral("Verarbeite... Gefunden: 0; Durchsucht: 0 Status 1"),
                          SavedCaption}));
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::botCheckIsWaitedOut_data()
{
    // where picks the page the bot check replaces: an exposé, the first result page, or the next
    // result page reached by its control; kind picks how the check is recognised.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("kind");
    // How the load of the page asked for ended: empty when it succeeded.
    QTest::addColumn<QString>("loadError");
    QTest::addRow("exposé, title") << "expose"
                                   << "title" << QString();
    QTest::addRow("exposé, title, 405") << "expose"
                                        << "title"
                                        << "HTTP 405";
    QTest::addRow("exposé, text of 2022, 429") << "expose"
                                               << "text"
                                               << "HTTP 429";
    // Recognised by the captcha container and element, although the page also has a heading that
    // could pass for a loaded page.
    QTest::addRow("exposé, cloud captcha under a heading") << "expose"
                                                           << "captcha" << QString();
    QTest::addRow("exposé, cloud captcha under a heading, 403") << "expose"
                                                                << "captcha"
                                                                << "HTTP 403";
    // A title-only page that clears itself without the user, here after 15 s.
    QTest::addRow("exposé, self-clearing page") << "expose"
                                                << "gleich" << QString();
    QTest::addRow("result page, title") << "result"
                                        << "title" << QString();
    QTest::addRow("next result page, cloud captcha") << "next"
                                                     << "captcha" << QString();
    QTest::addRow("next result page, title, 405") << "next"
                                                  << "title"
                                                  << "HTTP 405";
}

void tst_Is24Harvester::botCheckIsWaitedOut()
{
    QFETCH(QString, where);
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    Search s;
    // The bot check stands in for the page asked for until the user solves it 40 s later
    // (the self-clearing page clears itself after 15 s): then the page asked for shows.
    auto botPage = std::make_shared<FakeDocument>();
    // Builds one of four bot-check forms: a page title, a blocking message in the body, a heading
    // with a captcha container and element, or the self-clearing title.
    const auto makeBotCheck = [&kind](FakeDocument &page) {
        if (kind == QLatin1String("title")) {
            page.pageTitle = QStringLiteral("Ich bin kein Roboter - ImmobilienScout24");
        } else if (kind == QLatin1String("text")) {
            page.div({}, QStringLiteral("Warum haben wir deine Anfrage blockiert?"));
        } else if (kind == QLatin1String("captcha")) {
            page.h1(QStringLiteral("Sicherheitsprüfung"));
            page.div({{QStringLiteral("id"), QStringLiteral("captcha-container")}});
            page.add(QStringLiteral("awswaf-captcha"));
        } else {
            page.pageTitle = QStringLiteral("Gleich geht's weiter");
        }
    };
    makeBotCheck(*botPage);
    // r1 links exposé 1 and r2 links exposé 2; r2 is reached only in the "next" case, where r1
    // gets a next control.
    auto r1 = resultPage(QStringLiteral("Ergebnisse"));
    r1->a(url(QStringLiteral("/expose/1")));
    auto r2 = resultPage(QStringLiteral("Ergebnisse 2"));
    r2->a(url(QStringLiteral("/expose/2")));
    if (where == QLatin1String("next"))
        nextControl(*r1, url(QStringLiteral("/Suche/P-2")));
    const auto e1 = exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €");
    const auto e2 = exposePage(QStringLiteral("Zweite"), "100.000 €", "1.000 €");
    s.browser.addPage(url(QStringLiteral("/Suche/P-2")), r2);
    s.browser.addPage(url(QStringLiteral("/expose/2")), e2);
    // The page that the bot check stands in for becomes that page when it clears.
    std::shared_ptr<FakeDocument> asked = where == QLatin1String("expose")   ? e1
                                          : where == QLatin1String("result") ? r1
                                                                             : r2;
    // The bot page is registered under the asked address, so the browser serves it in place of
    // that page until clear() copies the real page in.
    const QString askedUrl = where == QLatin1String("expose")   ? url(QStringLiteral("/expose/1"))
                             : where == QLatin1String("result") ? url(QStringLiteral("/Suche/P-1"))
                                                                : url(QStringLiteral("/Suche/P-2"));
    s.browser.addPage(askedUrl, botPage);
    // The check can arrive with a failed load status and must still be waited out, not treated as
    // a failed page.
    if (!loadError.isEmpty())
        s.browser.failLoads(askedUrl, loadError, 1);
    if (where != QLatin1String("expose"))
        s.browser.addPage(url(QStringLiteral("/expose/1")), e1);
    if (where != QLatin1String("result"))
        s.browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
    bool sawCaption = false;
    // 15 s for the self-clearing page, 40 s for checks the user must solve.
    const quint32 clearsAfter = kind == QLatin1String("gleich") ? 15000 : 40000;
    // Turns the bot page into the asked page in place: copies its elements and title, and rebinds
    // each element to the bot page's context so lookups through the current page find them.
    const auto clear = [botPage, asked] {
        botPage->elements() = asked->elements();
        for (const auto &element : botPage->elements())
            element->setContext(botPage->context());
        botPage->pageTitle = asked->pageTitle;
    };
    // Schedules the clearing relative to when the check appears, and records at that moment
    // whether the window showed the bot-check caption.
    const auto whenShown = [&] {
        s.pump.schedule(clearsAfter, [&, clear] {
            sawCaption = s.window.caption() == Is24Harvester::botCheckCaption();
            clear();
        });
    };
    // Lives as long as the browser's operation callback that counts with it.
    int navigations = 0;
    // On the first result page the check is already showing, so its timer starts at once.
    if (where == QLatin1String("result")) {
        s.browser.show(askedUrl);
        whenShown();
    } else {
        s.browser.show(url(QStringLiteral("/Suche/P-1")));
        // asksFor 1 starts the timer at the first navigation, the one to exposé 1; -1 never equals
        // a navigation count, so in the "next" case the timer starts at the first click instead,
        // the click on r1's next control.
        const int asksFor = where == QLatin1String("next") ? -1 : 1;
        s.browser.onOperation = [&, asksFor](const QString &op) {
            if (op == QLatin1String("Navigate") && ++navigations == asksFor)
                whenShown();
            // navigations++ == 0 holds only while no navigation or click has been counted yet.
            if (op == QLatin1String("click") && asksFor < 0 && navigations++ == 0)
                whenShown();
        };
    }

    s.harvester.run();

    // The bot-check caption must be showing while the user is expected to solve the check.
    QVERIFY(sawCaption);
    // One alert for the one bot check.
    QCOMPARE(s.window.alerts, 1);
    QCOMPARE(s.browser.goBacks(), 0);
    // The bot check was neither reloaded nor left: every page was asked for once.
    QStringList expected;
    // In the "next" case P-2 comes first and exposé 2 is opened as well; P-2 itself gives no row,
    // hence the minus one below.
    if (where == QLatin1String("next"))
        expected << url(QStringLiteral("/Suche/P-2"));
    expected << url(QStringLiteral("/expose/1"));
    if (where == QLatin1String("next"))
        expected << url(QStringLiteral("/expose/2"));
    QCOMPARE(s.browser.navigations(), expected);
    QCOMPARE(s.list.count(), expected.size() - (where == QLatin1String("next") ? 1 : 0));
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Anbieter")), QStringLiteral("Muster Immobilien"));
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::stopDuringBotCheck()
{
    Search s;
    auto botPage = std::make_shared<FakeDocument>();
    // A bot check on the first result page that is never cleared; only the stop at 120 s ends the
    // wait.
    botPage->pageTitle = QStringLiteral("Ich bin kein Roboter - ImmobilienScout24");
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), botPage);
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    // setBreakit sets the window's cancel flag, which the harvester watches.
    s.pump.schedule(120000, [&s] { s.window.setBreakit(true); });

    s.harvester.run();

    QCOMPARE(s.window.alerts, 1);
    QCOMPARE(s.browser.goBacks(), 0);
    QVERIFY(s.browser.navigations().isEmpty());
    // The search must end within a second of the stop.
    QVERIFY(s.pump.elapsed() < 121000);
    // Sleeps while the user solves it: a look every 250 ms, not a spin.
    QVERIFY(s.pump.processCalls() + s.pump.waitCalls() < 5000);
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::withdrawnListingGivesNoRow_data()
{
    // kind chooses how exposé 1 shows it is gone: a deactivated notice under a normal heading, a
    // not-found title without a heading, or only a not-found text.
    QTest::addColumn<QString>("kind");
    // How every load of the page ended: empty when it succeeded.
    QTest::addColumn<QString>("loadError");
    QTest::addRow("deactivated, with heading") << "deactivated" << QString();
    QTest::addRow("deactivated, with heading, 410") << "deactivated"
                                                    << "HTTP 410";
    QTest::addRow("not found, without heading") << "notfound" << QString();
    QTest::addRow("not found, without heading, 404") << "notfound"
                                                     << "HTTP 404";
    QTest::addRow("not found, text only, 410") << "text"
                                               << "HTTP 410";
}

void tst_Is24Harvester::withdrawnListingGivesNoRow()
{
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    Search s;
    s.twoExposes();
    auto gone = std::make_shared<FakeDocument>();
    if (kind == QLatin1String("deactivated")) {
        // The heading and price alone would pass for an exposé; only the warning box marks it as
        // withdrawn.
        gone->h1(QStringLiteral("Schöne Wohnung"));
        gone->div({{QStringLiteral("class"), QStringLiteral("status-message warning")}},
                  QStringLiteral("Angebot wurde deaktiviert"));
        gone->dd(QStringLiteral("is24qa-kaufpreis"), QStringLiteral("99.000 €"));
    } else if (kind == QLatin1String("notfound")) {
        gone->pageTitle = QStringLiteral("Objekt nicht gefunden");
    } else {
        gone->div({}, QStringLiteral("Angebot nicht gefunden"));
    }
    s.browser.addPage(url(QStringLiteral("/expose/1")), gone);
    // Without a count, every load of the address fails with the given error.
    if (!loadError.isEmpty())
        s.browser.failLoads(url(QStringLiteral("/expose/1")), loadError);

    s.harvester.run();

    QCOMPARE(s.browser.goBacks(), 0);
    // Asked for once: nothing failed, so nothing is tried again or skipped.
    QCOMPARE(s.browser.navigations().count(url(QStringLiteral("/expose/1"))), 1);
    QCOMPARE(s.harvester.skipped(), 0);
    QCOMPARE(s.list.count(), 1);
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Titel")), QStringLiteral("Zweite"));
    QCOMPARE(s.window.captions.last(), SavedCaption);
    // Status 7 with one found and two searched shows the withdrawn exposé counted as searched and
    // exposé 2 added as the only row.
    QVERIFY(s.window.captions.contains(
        QStringLiteral("Verarbeite... Gefunden: 1; Durchsucht: 2 Status 7")));
    // Told at once, not after the 10 s heading limit.
    QVERIFY(s.pump.elapsed() < 12000);
}

void tst_Is24Harvester::foreclosureIsReadInTheListingOnly_data()
{
    // The element of the exposé's page that holds the word, and whether the page has a menu
    // of its own besides.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("marked");
    // Each row wraps the word in a page-frame element that must be ignored, except the description
    // and the frameless text, where marked expects the word to be read.
    QTest::addRow("menu") << "nav"
                          << "class"
                          << "top-navigation fix-to-top" << false << false;
    QTest::addRow("header") << "header"
                            << "class"
                            << "page-header" << true << false;
    QTest::addRow("footer") << "footer"
                            << "class"
                            << "main-footer" << true << false;
    QTest::addRow("marked as navigation") << "div"
                                          << "role"
                                          << "navigation" << false << false;
    QTest::addRow("marked as banner") << "div"
                                      << "role"
                                      << "banner" << false << false;
    QTest::addRow("portal's menu container") << "div"
                                             << "class"
                                             << "topnavigation" << false << false;
    QTest::addRow("portal's footer box") << "div"
                                         << "id"
                                         << "is24-footer" << true << false;
    // The listing's description is where the word counts.
    QTest::addRow("description") << "pre"
                                 << "class"
                                 << "is24qa-objektbeschreibung" << true << true;
    QTest::addRow("page without a frame") << "div"
                                          << "class"
                                          << "text" << false << true;
}

void tst_Is24Harvester::foreclosureIsReadInTheListingOnly()
{
    QFETCH(QString, tag);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(bool, menu);
    QFETCH(bool, marked);
    Search s;
    s.twoExposes();
    auto page = exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €");
    // menu adds a separate navigation menu, so the frame element under test is not the page's only
    // one.
    if (menu)
        page->add(QStringLiteral("nav"), {}, QStringLiteral("Kaufen Mieten"));
    page->add(tag, {{attribute, value}},
              QStringLiteral("Kaufen Mieten Zwangsversteigerungen Neubau"));
    // The words around it stand in the listing's own text too: only the frame's are left out.
    page->div({}, QStringLiteral("Kaufen Mieten Neubau"));
    // Replaces the exposé 1 page that twoExposes registered.
    s.browser.addPage(url(QStringLiteral("/expose/1")), page);

    s.harvester.run();

    QCOMPARE(s.list.count(), 2);
    // The row order is not asserted here, so the row for Erste is looked up first.
    const int row = cellOf(s.list, 0, QStringLiteral("Titel")) == QLatin1String("Erste") ? 0 : 1;
    QCOMPARE(cellOf(s.list, row, QStringLiteral("Zwangsversteigerung")),
             marked ? QStringLiteral("Zwangsversteigerung") : QString());
    // Exposé 2 has the word nowhere, so its cell stays empty.
    QCOMPARE(cellOf(s.list, 1 - row, QStringLiteral("Zwangsversteigerung")), QString());
}

void tst_Is24Harvester::stopDuringWalkReadsNoExpose()
{
    Search s;
    auto p1 = resultPage(QStringLiteral("Seite 1"));
    p1->a(url(QStringLiteral("/expose/1")));
    p1->a(url(QStringLiteral("/expose/2")));
    nextControl(*p1, url(QStringLiteral("/Suche/P-2")));
    auto p2 = resultPage(QStringLiteral("Seite 2"));
    p2->a(url(QStringLiteral("/expose/3")));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), p1);
    s.browser.addPage(url(QStringLiteral("/Suche/P-2")), p2);
    s.browser.addPage(url(QStringLiteral("/expose/1")),
                      exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €"));
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    // The cancel button, pressed while the first result page is being waited for.
    s.pump.schedule(500, [&s] { s.window.setBreakit(true); });

    s.harvester.run();

    // The page's cycle is finished (next page clicked), then the walk ends, and no exposé
    // is opened after it.
    QCOMPARE(s.browser.navigations(), QStringList({url(QStringLiteral("/Suche/P-2"))}));
    QCOMPARE(s.list.count(), 0);
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::stopDuringExposeEndsItsWaits()
{
    Search s;
    s.twoExposes();
    // The stop is scheduled 1500 ms after exposé 1 is asked for, while its waits are running.
    s.onFirst(QStringLiteral("Navigate"),
              [&s] { s.pump.schedule(1500, [&s] { s.window.setBreakit(true); }); });

    s.harvester.run();

    // The exposé shown when the stop came is not read: its heading wait could still see the
    // page before.
    QCOMPARE(s.browser.navigations(), QStringList{url(QStringLiteral("/expose/1"))});
    QCOMPARE(s.list.count(), 0);
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::stopEndsHeadingWaitThatWouldNeverEnd_data()
{
    QTest::addColumn<bool>("onResultPage");
    QTest::addRow("result page") << true;
    QTest::addRow("exposé") << false;
}

void tst_Is24Harvester::stopEndsHeadingWaitThatWouldNeverEnd()
{
    QFETCH(bool, onResultPage);
    Search s;
    // In the result-page case r1 never has a heading; in the exposé case its heading is removed
    // once the exposé is asked for.
    auto r1 = std::make_shared<FakeDocument>();
    if (!onResultPage)
        r1->h1(QStringLiteral("Ergebnisse"));
    // No page is registered for /expose/leer.
    r1->a(url(QStringLiteral("/expose/leer")));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    // The result page loses its heading too, so going back never finds one.
    s.onFirst(QStringLiteral("Navigate"), [r1] { r1->elements().erase(r1->elements().begin()); });
    // The only way out: a stop after 60 s.
    s.pump.schedule(60000, [&s] { s.window.setBreakit(true); });

    s.harvester.run();

    // At least three go-backs show that the harvester kept trying to return to a page with a
    // heading until the stop.
    QVERIFY(s.browser.goBacks() >= 3);
    QCOMPARE(s.browser.navigations().size(), onResultPage ? 0 : 1);
    QCOMPARE(s.list.count(), 0);
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
    QVERIFY(s.pump.elapsed() < 70000);
}

void tst_Is24Harvester::secondPressDuringSearchStartsNothing()
{
    Search s;
    s.twoExposes();
    // A second harvester on the same browser, pump and window, but with its own list.
    ResultListModel otherList(ResultColumns::is24Captions(), Comma);
    Is24Harvester second(s.browser, s.pump, s.window, otherList);
    bool pressed = false;
    // At 1500 ms, while the first search runs, both harvesters are run again from inside the pump;
    // neither may start a search.
    s.pump.schedule(1500, [&] {
        second.run();
        s.harvester.run();
        pressed = true;
    });

    s.harvester.run();

    QVERIFY(pressed);
    QCOMPARE(s.window.starts, 1);
    QCOMPARE(s.list.count(), 2);
    QCOMPARE(otherList.count(), 0);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
    QVERIFY(!s.window.searchRunning());
}

void tst_Is24Harvester::failedNextControlLookIsPassedOver()
{
    Search s;
    s.twoResultPages();
    // The first element's data attribute cannot be read: it counts as no next-page control.
    s.onFirst(QStringLiteral("getAttribute:data-is24-qa"), [] { throw PageError("no answer"); });

    s.harvester.run();

    // The throw is passed over, and the walk goes on to P-2 and both exposés as usual.
    QCOMPARE(s.browser.navigations(),
             QStringList({url(QStringLiteral("/Suche/P-2")), url(QStringLiteral("/expose/1")),
                          url(QStringLiteral("/expose/2"))}));
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::exposeThatDoesNotAnswerIsSkipped()
{
    Search s;
    s.twoExposes();
    auto third = exposePage(QStringLiteral("Dritte"), "300.000 €", "1.000 €");
    s.browser.addPage(url(QStringLiteral("/expose/3")), third);
    // Adds a third exposé link to the result page already shown, after the two from twoExposes.
    s.browser.currentPage()->a(url(QStringLiteral("/expose/3")));
    // The second exposé's page keeps its process busy: every call after its heading fails.
    int navigations = 0;
    // Navigate operations count the exposés opened; the second exposé's class-name reads throw a
    // timeout error.
    s.browser.onOperation = [&](const QString &operation) {
        if (operation == QLatin1String("Navigate"))
            ++navigations;
        if (navigations == 2 && operation == QLatin1String("getAttribute:classname"))
            throw PageError(QStringLiteral("The page did not answer within 5000 ms."));
    };

    s.harvester.run();

    QCOMPARE(s.list.count(), 2);
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Titel")), QStringLiteral("Erste"));
    QCOMPARE(cellOf(s.list, 1, QStringLiteral("Titel")), QStringLiteral("Dritte"));
    QCOMPARE(s.harvester.skipped(), 1);
    // closingCaption appends the skipped count to the saved caption, as spelled out below for one
    // skip.
    QCOMPARE(s.window.caption(), Is24Harvester::closingCaption(SavedCaption, 1));
    QCOMPARE(s.window.caption(),
             SavedCaption + QStringLiteral(" – 1 Exposé nicht geladen, übersprungen"));
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
    QVERIFY(!s.window.searchRunning());

    // The next search starts from the window's own caption again.
    s.browser.onOperation = nullptr;
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    s.harvester.run();
    // skipped() counts within one search and is reset by the next run.
    QCOMPARE(s.harvester.skipped(), 0);
    QCOMPARE(s.window.caption(), SavedCaption);
}

void tst_Is24Harvester::failedExposeIsTriedOnceMore_data()
{
    // failures: loads of the second exposé that fail; delay: its load time.
    QTest::addColumn<int>("failures");
    // failures -1 means every load fails; a delay of 3600000 ms is an hour, a load that never ends
    // within the test.
    QTest::addColumn<quint32>("delay");
    QTest::addColumn<int>("rows");
    // rows is two when the retry succeeds and one when the second exposé is skipped.
    QTest::addRow("fails once") << 1 << 200u << 2;
    QTest::addRow("fails twice") << 2 << 200u << 1;
    QTest::addRow("fails always") << -1 << 200u << 1;
    QTest::addRow("never ends its load") << 0 << 3600000u << 1;
}

void tst_Is24Harvester::failedExposeIsTriedOnceMore()
{
    QFETCH(int, failures);
    QFETCH(quint32, delay);
    QFETCH(int, rows);
    Search s;
    s.twoExposes();
    const QString second = url(QStringLiteral("/expose/2"));
    if (failures != 0)
        s.browser.failLoads(second, QStringLiteral("HTTP 500"), failures);
    s.browser.setLoadDelayFor(second, delay);

    s.harvester.run();

    // In every case the second exposé is asked for exactly twice: the first try and one retry.
    QCOMPARE(s.browser.navigations().count(second), 2);
    // The error page or the page before never makes a row.
    QCOMPARE(s.list.count(), rows);
    QStringList titles;
    for (int r = 0; r < s.list.count(); ++r)
        titles.append(cellOf(s.list, r, QStringLiteral("Titel")));
    titles.sort();
    QCOMPARE(titles, rows == 2 ? QStringList({QStringLiteral("Erste"), QStringLiteral("Zweite")})
                               : QStringList{QStringLiteral("Erste")});
    QCOMPARE(s.harvester.skipped(), 2 - rows);
    QCOMPARE(s.window.found.size(), 2); // a skipped exposé was found all the same
    QCOMPARE(s.window.caption(), Is24Harvester::closingCaption(SavedCaption, 2 - rows));
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::stopEndsEveryWaitWithinASecond_data()
{
    // The second exposé's page; stopAt: ms after it was asked for.
    QTest::addColumn<QString>("page");
    // stopAt counts from the second Navigate, the one to exposé 2.
    QTest::addColumn<quint32>("stopAt");
    QTest::addRow("load of a slow page") << "slow" << 5000u;
    // A failing load leads to the pause before the second try, and the stop falls in that pause.
    QTest::addRow("pause before the second try") << "failing" << 1500u;
    // A heading equal to the previous exposé's, so a heading wait cannot tell that the new page
    // has arrived.
    QTest::addRow("heading of a page like the one before") << "same heading" << 2000u;
    // A page still loading, with a heading but no provider.
    QTest::addRow("provider of a page still loading") << "no provider" << 2500u;
}

void tst_Is24Harvester::stopEndsEveryWaitWithinASecond()
{
    QFETCH(QString, page);
    QFETCH(quint32, stopAt);
    Search s;
    s.twoExposes();
    const QString second = url(QStringLiteral("/expose/2"));
    if (page == QLatin1String("slow")) {
        s.browser.setLoadDelayFor(second, 3600000);
    } else if (page == QLatin1String("failing")) {
        s.browser.failLoads(second, QStringLiteral("HTTP 404"));
    } else if (page == QLatin1String("same heading")) {
        s.browser.addPage(second, exposePage(QStringLiteral("Erste"), "1 €", "1 €"));
    } else {
        auto loading = resultPage(QStringLiteral("Zweite"));
        loading->pageReadyState = QStringLiteral("loading");
        s.browser.addPage(second, loading);
    }
    quint32 stoppedAt = 0;
    int navigations = 0;
    // The stop is scheduled relative to the second navigation, the one to exposé 2.
    s.browser.onOperation = [&](const QString &operation) {
        if (operation == QLatin1String("Navigate") && ++navigations == 2) {
            s.pump.schedule(stopAt, [&] {
                stoppedAt = s.pump.elapsed();
                s.window.setBreakit(true);
            });
        }
    };

    s.harvester.run();

    // stoppedAt > 0 shows that the stop fired before run returned.
    QVERIFY(stoppedAt > 0);
    // On failure the message prints the overrun in ms.
    QVERIFY2(s.pump.elapsed() - stoppedAt <= 1000,
             qPrintable(QString::number(s.pump.elapsed() - stoppedAt)));
    // Exposé 1 is the only row.
    QCOMPARE(s.list.count(), 1);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::resultListThatShowsLateIsWaitedFor_data()
{
    QTest::addColumn<quint32>("listAfter"); // ms after the heading; 0: with it
    QTest::addRow("with the heading") << 0u;
    QTest::addRow("three seconds after it") << 3000u;
    // Later than the harvester waits for a late list.
    QTest::addRow("later than ten seconds") << 15000u;
}

void tst_Is24Harvester::resultListThatShowsLateIsWaitedFor()
{
    QFETCH(quint32, listAfter);
    Search s;
    auto r1 = resultPage(QStringLiteral("Ergebnisse"));
    s.browser.addPage(url(QStringLiteral("/Suche/P-1")), r1);
    s.browser.addPage(url(QStringLiteral("/expose/1")),
                      exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €"));
    s.browser.addPage(url(QStringLiteral("/expose/2")),
                      exposePage(QStringLiteral("Zweite"), "100.000 €", "1.000 €"));
    s.browser.show(url(QStringLiteral("/Suche/P-1")));
    // Adds the links to the registered page, either at once or listAfter ms later.
    const auto addList = [r1] {
        r1->a(url(QStringLiteral("/expose/1")));
        r1->a(url(QStringLiteral("/expose/2")));
    };
    if (listAfter == 0)
        addList();
    else
        s.pump.schedule(listAfter, addList);
    quint32 firstExposeAt = 0;
    // Records the virtual time of the first exposé navigation.
    s.onFirst(QStringLiteral("Navigate"), [&] { firstExposeAt = s.pump.elapsed(); });

    s.harvester.run();

    if (listAfter > 10000) {
        // The walk reads the page after 10 s more and finds nothing.
        QCOMPARE(s.list.count(), 0);
        QVERIFY(s.browser.navigations().isEmpty());
        return;
    }
    QCOMPARE(s.list.count(), 2);
    // A page that is complete costs nothing beyond the pause that begins its cycle; a late
    // list is read once it has stayed the same for a second.
    if (listAfter == 0)
        QVERIFY2(firstExposeAt <= 1000 + 2 * PageWaits::PollIntervalMs,
                 qPrintable(QString::number(firstExposeAt)));
    else
        QVERIFY2(firstExposeAt >= listAfter + Is24Harvester::LinksSteadyMs &&
                     firstExposeAt <= listAfter + Is24Harvester::LinksSteadyMs + 500,
                 qPrintable(QString::number(firstExposeAt)));
}

void tst_Is24Harvester::resultPageThatDoesNotAnswerEndsTheWalk()
{
    Search s;
    s.twoResultPages();
    s.browser.addPage(url(QStringLiteral("/expose/1")),
                      exposePage(QStringLiteral("Erste"), "200.000 €", "1.000 €"));
    // Result page 2 keeps its process busy: its links cannot be read.
    s.browser.onOperation = [&](const QString &operation) {
        // Only href reads on P-2 throw, so P-1's links and next control are read normally.
        if (operation == QLatin1String("getAttribute:href") &&
            s.browser.currentUrl() == url(QStringLiteral("/Suche/P-2")))
            throw PageError(QStringLiteral("The page did not answer within 5000 ms."));
    };

    s.harvester.run();

    // Exposé 1 from P-1 still gives its row, and the search ends normally with the saved caption.
    QCOMPARE(s.list.count(), 1);
    QCOMPARE(cellOf(s.list, 0, QStringLiteral("Titel")), QStringLiteral("Erste"));
    QCOMPARE(s.window.caption(), SavedCaption);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::laterLayoutsNextPage_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("navigations"); // paths, result pages first
    const QString p1 = QStringLiteral("/Suche/P-1");
    const QString p2 = QStringLiteral("/Suche/P-2");
    // Layouts without a next link are paged by address: pagenumber=2 is appended to the start
    // address, which keeps its sorting query.
    const QString byNumber = QStringLiteral("/Suche/P-1?sorting=2&pagenumber=2");
    QTest::addRow("pager link by id") << "pager-next" << QStringList{p2, "/expose/1", "/expose/2"};
    QTest::addRow("link in the react pager")
        << "react" << QStringList{p2, "/expose/1", "/expose/2"};
    // With both controls, the one marked by the data attribute wins: the walk goes to P-3, which
    // has no links, so only exposé 1 is opened.
    QTest::addRow("first layout's control comes first")
        << "both" << QStringList{"/Suche/P-3", "/expose/1"};
    // Exposé 9 sits on page 1 beside exposé 1, so these rows expect both before page 2's exposé.
    QTest::addRow("pager buttons")
        << "buttons" << QStringList{byNumber, "/expose/1", "/expose/9", "/expose/2"};
    QTest::addRow("pagination buttons by test id")
        << "testid" << QStringList{byNumber, "/expose/1", "/expose/9", "/expose/2"};
    QTest::addRow("result list data")
        << "data" << QStringList{byNumber, "/expose/1", "/expose/9", "/expose/2"};
    // A count of one page means no second page is asked for.
    QTest::addRow("last page by data") << "last" << QStringList{"/expose/1", "/expose/9"};
    // Page 2 reports itself as page 1, which ends the walk after its links are read.
    QTest::addRow("a page shown before ends the walk")
        << "loop" << QStringList{byNumber, "/expose/1", "/expose/9", "/expose/2"};
    QTest::addRow("no pager at all") << "none" << QStringList{"/expose/1", "/expose/9"};
    Q_UNUSED(p1)
}

void tst_Is24Harvester::laterLayoutsNextPage()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, navigations);
    Search s;
    // Address-paged layouts start from an address with a query, so the second page's address shows
    // pagenumber being appended to it.
    const QString start = layout == QLatin1String("buttons") || layout == QLatin1String("testid") ||
                                  layout == QLatin1String("data") ||
                                  layout == QLatin1String("loop") ||
                                  layout == QLatin1String("last") || layout == QLatin1String("none")
                              ? QStringLiteral("/Suche/P-1?sorting=2")
                              : QStringLiteral("/Suche/P-1");
    auto p1 = resultPage(QStringLiteral("Seite 1"));
    p1->a(url(QStringLiteral("/expose/1")));
    auto p2 = resultPage(QStringLiteral("Seite 2"));
    p2->a(url(QStringLiteral("/expose/2")));
    QString secondPage = url(QStringLiteral("/Suche/P-2"));
    if (layout == QLatin1String("pager-next")) {
        p1->a(url(QStringLiteral("/Suche/P-2")),
              {{QStringLiteral("id"), QStringLiteral("is24-qa-pager-next")}});
        // A link after the control; the expected navigations do not include it.
        p1->a(url(QStringLiteral("/expose/after-next")));
    } else if (layout == QLatin1String("react")) {
        // The next link sits in an li with class p-next inside the pagination list and carries no
        // marker itself.
        const auto list = p1->add(QStringLiteral("ul"),
                                  {{QStringLiteral("class"), QStringLiteral("reactPagination")}});
        const auto item = p1->child(list, QStringLiteral("li"),
                                    {{QStringLiteral("class"), QStringLiteral("p-next")}});
        p1->child(item, QStringLiteral("a"),
                  {{QStringLiteral("href"), url(QStringLiteral("/Suche/P-2"))}});
        p1->a(url(QStringLiteral("/expose/after-next")));
    } else if (layout == QLatin1String("both")) {
        p1->a(url(QStringLiteral("/Suche/P-2")),
              {{QStringLiteral("id"), QStringLiteral("is24-qa-pager-next")}});
        nextControl(*p1, url(QStringLiteral("/Suche/P-3")));
        s.browser.addPage(url(QStringLiteral("/Suche/P-3")), resultPage(QStringLiteral("Seite 3")));
    } else {
        p1->a(url(QStringLiteral("/expose/9")));
        secondPage = url(QStringLiteral("/Suche/P-1?sorting=2&pagenumber=2"));
        // Adds page numbering to a page in the layout's form: current is the page's own number,
        // pages the total.
        const auto pager = [&](FakeDocument &page, int current, int pages) {
            if (layout == QLatin1String("buttons")) {
                const auto nav =
                    page.add(QStringLiteral("nav"),
                             {{QStringLiteral("aria-label"), QStringLiteral("pagination")}});
                for (int n = 1; n <= pages; ++n) {
                    // aria-current marks the page being shown; the other buttons carry only their
                    // number.
                    QMap<QString, QString> attributes{{QStringLiteral("page"), QString::number(n)}};
                    if (n == current)
                        attributes.insert(QStringLiteral("aria-current"), QStringLiteral("page"));
                    page.child(nav, QStringLiteral("button"), attributes, QString::number(n));
                }
            } else if (layout == QLatin1String("testid")) {
                for (int n = 1; n <= pages; ++n) {
                    QMap<QString, QString> attributes{
                        {QStringLiteral("data-testid"), QStringLiteral("pagination-button")}};
                    if (n == current)
                        attributes.insert(QStringLiteral("aria-current"), QStringLiteral("true"));
                    page.add(QStringLiteral("button"), attributes, QString::number(n));
                }
            } else if (layout != QLatin1String("none")) {
                // The paging numbers come as JSON inside a global script assignment, not as a
                // control.
                page.script(
                    QStringLiteral("var IS24 = IS24 || {};\nIS24.resultList = {resultListModel: "
                                   "{searchResponseModel: {\"resultlist.resultlist\": {\"paging\": "
                                   "{\"pageNumber\": %1, \"numberOfPages\": %2}}}}};")
                        .arg(current)
                        .arg(pages));
            }
        };
        // For "last", page 1 is the only page.
        pager(*p1, 1, layout == QLatin1String("last") ? 1 : 2);
        // Page 2 of the looping list says it is page 1 again.
        pager(*p2, layout == QLatin1String("loop") ? 1 : 2, 2);
    }
    s.browser.addPage(url(start), p1);
    s.browser.addPage(secondPage, p2);
    for (const QString &path :
         {QStringLiteral("/expose/1"), QStringLiteral("/expose/2"), QStringLiteral("/expose/9")})
        s.browser.addPage(url(path), exposePage(path, "100.000 €", "500 €"));
    s.browser.show(url(start));

    s.harvester.run();

    QStringList expected;
    for (const QString &path : navigations)
        expected << url(path);
    QCOMPARE(s.browser.navigations(), expected);
    QCOMPARE(s.window.savedFiles, QStringList{Autosave});
}

void tst_Is24Harvester::exposeNumberCountsOnce_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("collected");
    const QString a = QStringLiteral("https://www.immobilienscout24.de/expose/123");
    // The same exposé number under the portal host counts once, whatever the query, host case,
    // scheme or trailing slash.
    QTest::addRow("query and fragment-free variants of one exposé")
        << QStringList{a, a + "?referrer=RESULT_LIST",
                       "https://WWW.ImmobilienScout24.de/expose/123",
                       "http://www.immobilienscout24.de/expose/123/"}
        << QStringList{a};
    // The first spelling found is the one kept.
    QTest::addRow("first one found is kept")
        << QStringList{a + "?referrer=HYBRID", a} << QStringList{a + "?referrer=HYBRID"};
    QTest::addRow("two exposés") << QStringList{a, "https://www.immobilienscout24.de/expose/124"}
                                 << QStringList{a, "https://www.immobilienscout24.de/expose/124"};
    // Off the portal host, text is compared exactly, so all four stay.
    QTest::addRow("other paths keep the exact text")
        << QStringList{"https://x.de/is24/expose/5", "https://x.de/is24/expose/5?a=1",
                       "https://x.de/expose/ab", "https://X.de/expose/ab"}
        << QStringList{"https://x.de/is24/expose/5", "https://x.de/is24/expose/5?a=1",
                       "https://x.de/expose/ab", "https://X.de/expose/ab"};
    // A link with a fragment is not collected at all, like the walk test's "#kontakt" link.
    QTest::addRow("fragment still excluded") << QStringList{a + "#/basicContact"} << QStringList{};
}

void tst_Is24Harvester::exposeNumberCountsOnce()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, collected);
    // The list is fed the hrefs in order and keeps its own collected list.
    ExposeLinkList links;
    for (const QString &href : found)
        links.collect(href);
    QCOMPARE(links.links(), collected);
}

void tst_Is24Harvester::addressOfNextPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("next");
    QTest::addRow("appended")
        << "https://www.immobilienscout24.de/Suche/de/berlin/wohnung-kaufen?viewMode=HYBRID_VIEW"
        << "https://www.immobilienscout24.de/Suche/de/berlin/"
           "wohnung-kaufen?viewMode=HYBRID_VIEW&pagenumber=3";
    // An existing pagenumber keeps its position and gets the new value.
    QTest::addRow("replaced in its place")
        << "https://x.de/Suche?pagenumber=2&price=-300000.0&enteredFrom=one_step_search"
        << "https://x.de/Suche?pagenumber=3&price=-300000.0&enteredFrom=one_step_search";
    QTest::addRow("without query") << "https://x.de/Suche/de/berlin"
                                   << "https://x.de/Suche/de/berlin?pagenumber=3";
    // A second spelling of the parameter, differing in case, is removed; percent-encoded values
    // stay as they were.
    QTest::addRow("repeated parameter dropped")
        << "https://x.de/S?pagenumber=1&a=%C3%A4&pageNumber=2"
        << "https://x.de/S?pagenumber=3&a=%C3%A4";
}

void tst_Is24Harvester::addressOfNextPage()
{
    QFETCH(QString, address);
    QFETCH(QString, next);
    // addressOfPage is static, so address building is checked apart from a search; every row asks
    // for page 3.
    QCOMPARE(Is24ResultPager::addressOfPage(address, 3), next);
}

// QTEST_GUILESS_MAIN provides main() with a QCoreApplication and no GUI, and runs each private
// slot.
QTEST_GUILESS_MAIN(tst_Is24Harvester)
#include "tst_is24harvester.moc"

// The page model over Qt WebEngine, read from the sample portal on 127.0.0.1.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/PageError.h"
#include "browser/webengine/PageCallObserver.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "harvest/RowRules.h"
#include "tests/portal/SamplePortalServer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <memory>

namespace {

// Upper bound for every wait on loadFinished in this test.
constexpr int loadLimitMs = 30000;

// Goes through Document() on each call, so the collection is fetched from whatever page is shown
// at the time.
std::shared_ptr<IHTMLElementCollection> tagsOf(IWebBrowser2 &browser, const QString &tag)
{
    return browser.Document()->all()->tags(tag);
}

// Reads href of each member in index order, 0 to length()-1, so the result keeps document order
// and duplicates.
QStringList hrefsOf(IHTMLElementCollection &links)
{
    QStringList hrefs;
    for (int i = 0; i < links.length(); ++i)
        hrefs << links.item(i)->getAttribute(QStringLiteral("href"));
    return hrefs;
}

} // namespace

class TestWebEngineBrowser : public QObject
{
    Q_OBJECT

private:
    // Loads path of the sample portal (or an absolute address) and waits for the page.
    bool load(const QString &pathOrAddress)
    {
        // A leading "/" means a path of the sample portal; anything else, such as about:blank, is
        // taken as a whole address.
        const QUrl address = pathOrAddress.startsWith(QLatin1Char('/'))
                                 ? m_server.url(pathOrAddress)
                                 : QUrl(pathOrAddress);
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        m_page->load(address);
        // True only when loadFinished arrives within the limit and its ok argument is true, so a
        // page that failed to load fails the test.
        return finished.wait(loadLimitMs) && finished.last().at(0).toBool();
    }
    // The absolute text form of a portal path, for comparing with what the page reports.
    QString address(const QString &path) const { return m_server.url(path).toString(); }

    SamplePortalServer m_server;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    // Every slot shares this one page and browser, so most slots first load the page they test; a
    // slot that doesn't load starts from the page the previous slot left.
    std::unique_ptr<WebEngineBrowser> m_browser;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_profile = new QWebEngineProfile(this); // off the record: no disk cache, no cookies kept
        // The page is parented to the profile; cleanupTestCase still deletes it explicitly, so it
        // goes before its profile.
        m_page = new QWebEnginePage(m_profile, m_profile);
        m_browser = std::make_unique<WebEngineBrowser>(m_page);
    }

    void cleanupTestCase()
    {
        // The browser is dropped first, so it never holds the page after the page is deleted.
        m_browser.reset();
        delete m_page;
    }

    void tagsGivesAbsoluteHrefsInDocumentOrder()
    {
        QVERIFY(load(QStringLiteral("/is24/suche/seite-1")));
        const auto links = tagsOf(*m_browser, QStringLiteral("a"));
        // Every href comes back absolute, resolved against the server; a bare "#" becomes the
        // page's own address plus "#", and repeated targets stay.
        QCOMPARE(hrefsOf(*links),
                 QStringList({
                     address(QStringLiteral("/")),
                     address(QStringLiteral("/is24/suche/seite-1#")),
                     address(QStringLiteral("/is24/expose/90000101")),
                     address(QStringLiteral("/is24/expose/90000101")),
                     address(QStringLiteral("/is24/expose/90000101#/basicContact/email")),
                     address(QStringLiteral("/is24/expose/90000102")),
                     address(QStringLiteral("/is24/suche/seite-2")),
                     address(QStringLiteral("/")),
                 }));
        // An index below 0 or at length() gives nullptr instead of throwing.
        QCOMPARE(links->item(-1), nullptr);
        QCOMPARE(links->item(links->length()), nullptr);
    }

    void tagsCountsMembersOfOneTag_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("length");
        // Tag names match without regard to case ("H1" counts like "h1"), and a tag the page lacks
        // gives 0.
        QTest::addRow("result page headings") << "/is24/suche/seite-1"
                                              << "h1" << 1;
        QTest::addRow("tag name in upper case") << "/is24/suche/seite-1"
                                                << "H1" << 1;
        QTest::addRow("exposé figures") << "/is24/expose/90000101"
                                        << "dd" << 10;
        QTest::addRow("exposé divs") << "/is24/expose/90000101"
                                     << "div" << 3;
        QTest::addRow("immonet spans") << "/immonet/angebot/41230001"
                                       << "span" << 4;
        QTest::addRow("tag the page lacks") << "/immonet/suche"
                                            << "dd" << 0;
    }

    void tagsCountsMembersOfOneTag()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        QFETCH(int, length);
        QVERIFY(load(path));
        QCOMPARE(tagsOf(*m_browser, tag)->length(), length);
    }

    void getAttributeAnswersFromTheFetchedMember_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value"); // a leading "/" stands for this server's address
        const QString results = QStringLiteral("/is24/suche/seite-1");
        const QString expose = QStringLiteral("/is24/expose/90000101");
        // href is compared in absolute form, because the leading "/" of the value is expanded by
        // address().
        QTest::addRow("href, absolute") << results << "a" << 2 << "href"
                                        << "/is24/expose/90000101";
        QTest::addRow("next-page marker") << results << "a" << 6 << "data-is24-qa"
                                          << "paging_bottom_next";
        // A data attribute name matches in any case; an absent one reads as the empty string.
        QTest::addRow("data attribute in other case") << results << "a" << 6 << "DATA-IS24-QA"
                                                      << "paging_bottom_next";
        QTest::addRow("absent data attribute") << results << "a" << 2 << "data-is24-qa"
                                               << "";
        // "classname" and "className" both read the class attribute.
        QTest::addRow("classname") << results << "a" << 2 << "classname"
                                   << "result-list-entry__brand-title-container";
        QTest::addRow("className in any case") << expose << "dd" << 0 << "className"
                                               << "is24qa-kaufpreis grid-item three-fifths";
        QTest::addRow("absent class") << results << "a" << 1 << "classname"
                                      << "";
        QTest::addRow("id") << expose << "a" << 2 << "id"
                            << "is24-ex-imprint-link";
        QTest::addRow("absent id") << expose << "a" << 1 << "id"
                                   << "";
        QTest::addRow("href of an element without one") << expose << "dd" << 0 << "href"
                                                        << "";
        QTest::addRow("any other attribute") << "/immonet/angebot/41230002"
                                             << "a" << 2 << "title"
                                             << "Nächstes Angebot";
        QTest::addRow("immonet next-listing class") << "/immonet/angebot/41230002"
                                                    << "a" << 2 << "classname"
                                                    << "floatR btnPaging right showTooltip";
        QTest::addRow("immonet exposé link id") << "/immonet/suche"
                                                << "a" << 1 << "id"
                                                << "lnkToDetails_41230001";
    }

    void getAttributeAnswersFromTheFetchedMember()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QVERIFY(load(path));
        const auto element = tagsOf(*m_browser, tag)->item(index);
        QVERIFY(element);
        // The expected value expands a leading "/" to this server's address; every other value is
        // compared as written.
        QCOMPARE(element->getAttribute(name, 0),
                 value.startsWith(QLatin1Char('/')) ? address(value) : value);
    }

    void innerTextIsTheRenderedText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // innerText is the rendered text: a <br> or a block boundary becomes "\n", and an element
        // without text, such as meta, gives an empty string.
        QTest::addRow("heading") << "/is24/suche/seite-1"
                                 << "h1" << 0 << "3 Eigentumswohnungen in Musterstadt";
        QTest::addRow("address lines split by <br>")
            << "/is24/expose/90000101"
            << "div" << 0 << "Hauptstraße 5, (zur Karte)\n12345 Musterstadt";
        QTest::addRow("address lines in blocks")
            << "/is24/expose/90000103"
            << "div" << 0 << "Lindenweg 12, (zur Karte)\n54321 Beispielheim";
        QTest::addRow("price") << "/is24/expose/90000101"
                               << "dd" << 0 << "249.000 €";
        QTest::addRow("commission") << "/is24/expose/90000101"
                                    << "dd" << 4 << "3,57 % inkl. MwSt.";
        QTest::addRow("provider") << "/is24/expose/90000101"
                                  << "div" << 2 << "Muster Immobilien GmbH";
        QTest::addRow("immonet rent") << "/immonet/angebot/41230001"
                                      << "span" << 0 << "7.800 €";
        QTest::addRow("element without text") << "/is24/expose/90000101"
                                              << "meta" << 0 << "";
    }

    void innerTextIsTheRenderedText()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        QFETCH(int, index);
        QFETCH(QString, text);
        QVERIFY(load(path));
        QCOMPARE(tagsOf(*m_browser, tag)->item(index)->innerText(), text);
    }

    void bodyTextKeepsLineBreaks()
    {
        QVERIFY(load(QStringLiteral("/is24/expose/90000101")));
        // The body's text keeps the line breaks between blocks and begins with the page's first
        // rendered text.
        const QString text = m_browser->Document()->body()->innerText();
        QVERIFY2(text.contains(QStringLiteral("Hauptstraße 5, (zur Karte)\n12345 Musterstadt")),
                 qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("ImmobilienScout24")));
        QVERIFY(text.contains(QStringLiteral("\nHelle 3-Zimmer-Wohnung mit Balkon\n")));
    }

    void allCollectionAndItsTags()
    {
        QVERIFY(load(QStringLiteral("/is24/expose/90000101")));
        const auto all = m_browser->Document()->all();
        QVERIFY(all->length() > 30);
        // The first element of all() has no id, and its absent id reads as an empty QString.
        QCOMPARE(all->item(0)->getAttribute(QStringLiteral("id")), QString());
        const auto figures = all->tags(QStringLiteral("dd"));
        // tags on a collection filters its members: the ten dd members filtered by dd keep all
        // ten, and filtered by a keep none.
        QCOMPARE(figures->length(), 10);
        QCOMPARE(figures->item(9)->innerText(), QStringLiteral("Gepflegt"));
        QCOMPARE(figures->tags(QStringLiteral("dd"))->length(), 10);
        QCOMPARE(figures->tags(QStringLiteral("a"))->length(), 0);
    }

    // The one-call looks of the waits give what the collections give, on small pages and on
    // pages of the portal's real size.
    void looksAgreeWithTheCollections_data()
    {
        // Each row is a page, a tag and an id prefix; the rows cover real-size pages, a match that
        // is not the first member, an empty prefix, case differences and a prefix with characters
        // that need escaping.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("idPrefix");
        const QString provider = QStringLiteral("is24-expose-realtor-box-company-mame");
        QTest::addRow("real-size exposé") << "/is24/gross/expose/1"
                                          << "div" << provider;
        QTest::addRow("real-size exposé without provider") << "/is24/gross/expose/2"
                                                           << "div" << provider;
        QTest::addRow("real-size exposé without heading") << "/is24/gross/expose/3?ohne=h1"
                                                          << "h1"
                                                          << "expose";
        QTest::addRow("real-size result page") << "/is24/gross/seite-1"
                                               << "a"
                                               << "is24-logo";
        QTest::addRow("imprint link") << "/is24/gross/expose/5"
                                      << "a"
                                      << "is24-ex-imprint";
        QTest::addRow("immonet exposé link, not the first link") << "/immonet/suche"
                                                                 << "a"
                                                                 << "lnkToDetails_";
        // An empty prefix matches every id, so the first member of the tag is found.
        QTest::addRow("empty prefix: the first member") << "/immonet/suche"
                                                        << "a"
                                                        << "";
        QTest::addRow("tag in upper case") << "/is24/gross/expose/1"
                                           << "H1"
                                           << "expose-title";
        // The prefix is compared by case, so an upper-case prefix finds nothing.
        QTest::addRow("prefix in other case: none") << "/immonet/suche"
                                                    << "a"
                                                    << "LNKTODETAILS_";
        QTest::addRow("prefix with quote and backslash") << "/immonet/suche"
                                                         << "a"
                                                         << "lnk\"]\\";
        // Even in quirks mode, ids are compared by case.
        QTest::addRow("ids in quirks mode compared by case") << "/test/quirks-ids"
                                                             << "div"
                                                             << "box";
        // about:blank has no h1; both paths must agree on nothing found.
        QTest::addRow("blank page") << "about:blank"
                                    << "h1"
                                    << "";
    }

    void looksAgreeWithTheCollections()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        QFETCH(QString, idPrefix);
        QVERIFY(load(path));
        const auto document = m_browser->Document();

        // The unqualified call may reach an override; the qualified call always runs
        // IHTMLDocument2's own version, built on the collections. Both must report the same count
        // and first text.
        const IHTMLDocument2::TagLook look = document->firstOfTag(tag);
        const IHTMLDocument2::TagLook read = document->IHTMLDocument2::firstOfTag(tag);
        QCOMPARE(look.length, read.length);
        QCOMPARE(look.firstText, read.firstText);

        // The same comparison for the id look: both find an element or neither does, and when
        // found it is the same element, judged by id and text.
        const auto found = document->firstWithIdPrefix(tag, idPrefix);
        const auto visited = document->IHTMLDocument2::firstWithIdPrefix(tag, idPrefix);
        QCOMPARE(bool(found), bool(visited));
        if (found) {
            QVERIFY(found->getAttribute(QStringLiteral("id")).startsWith(idPrefix));
            QCOMPARE(found->getAttribute(QStringLiteral("id")),
                     visited->getAttribute(QStringLiteral("id")));
            QCOMPARE(found->innerText(), visited->innerText());
        }
    }

    // A look that found nothing is repeated only when the page has changed since; every
    // change that can make an element match is seen at the next look.
    void idLookSeesEveryChange()
    {
        // Buttons on this page change the divs' ids at run time; each look must match a selector
        // query made at the same moment.
        QVERIFY(load(QStringLiteral("/test/changing-ids")));
        const auto document = m_browser->Document();
        // Clicks the first button whose id starts with the given text; the page must have such a
        // button.
        const auto press = [&document](const QString &button) {
            document->firstWithIdPrefix(QStringLiteral("button"), button)->click();
        };
        // The id look, and a selector query for the same elements.
        const auto box = [&document](const QString &prefix) {
            const auto found = document->firstWithIdPrefix(QStringLiteral("div"), prefix);
            const auto selected =
                document->querySelectorAll(QStringLiteral("div[id^=\"%1\"]").arg(prefix));
            const QString text = found ? found->innerText() : QString();
            const QString selectedText =
                selected->length() > 0 ? selected->item(0)->innerText() : QString();
            // When the two disagree, a marker text is returned, so the QCOMPARE below fails and
            // shows that they differ.
            return text == selectedText ? text : QStringLiteral("(id look and selection differ)");
        };
        // Two looks on an unchanged page both find nothing; the repeated look is the case the
        // comment above speaks of.
        QCOMPARE(box(QStringLiteral("spaet-")), QString());
        QCOMPARE(box(QStringLiteral("spaet-")), QString());
        press(QStringLiteral("neue-box"));
        QCOMPARE(box(QStringLiteral("spaet-")), QStringLiteral("Neue Box"));
        // After the click only the new box matches "spaet-", and nothing matches "spaet-id" until
        // the next click gives an element such an id.
        QCOMPARE(box(QStringLiteral("spaet-id")), QString());
        press(QStringLiteral("id-setzen"));
        QCOMPARE(box(QStringLiteral("spaet-id")), QStringLiteral("Noch ohne id"));
        press(QStringLiteral("entfernen"));
        // After the last click nothing matches "spaet-box", while "spaet-" still finds the element
        // that got its id.
        QCOMPARE(box(QStringLiteral("spaet-box")), QString());
        QCOMPARE(box(QStringLiteral("spaet-")), QStringLiteral("Noch ohne id"));
    }

    // What the page answers in one call agrees with what the defaults read through the
    // collections and the body's text.
    void pageAnswersAgreeWithTheDefaults_data()
    {
        // Each row is a page, a word with whether the body's text contains it, and a selector list
        // for firstMatching.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("contained");
        QTest::addColumn<QString>("selectors");
        const QString provider = QStringLiteral(
            "div[id^=\"is24-expose-realtor-box-company-mame\"], [data-qa=\"companyName\"]");
        // The word matches without regard to case, but ß is not folded to ss: "GROßSTRAßE" is
        // found and "grossstrasse" is not.
        QTest::addRow("real-size exposé") << "/is24/gross/expose/1"
                                          << "GROßSTRAßE" << true << provider;
        QTest::addRow("ß is no ss") << "/is24/gross/expose/1"
                                    << "grossstrasse" << false << provider;
        QTest::addRow("word with brackets")
            << "/is24/gross/expose/1"
            << "(zur karte)" << true << "div[class^=\"address-block\"]";
        QTest::addRow("real-size exposé without provider")
            << "/is24/gross/expose/2"
            << "zwangsversteigerung" << false << provider;
        QTest::addRow("real-size result page") << "/is24/gross/seite-1"
                                               << "Exposé" << false << "a[href*=\"/expose/\"]";
        QTest::addRow("hidden text and long s do not count")
            << "/test/changing-links"
            << "zwangsversteigerung" << false << "[data-qa=\"firma\"]";
        // A selector the page cannot parse: the page and the default must still agree, and the
        // empty word counts as contained.
        QTest::addRow("selector the page cannot parse") << "/test/changing-links"
                                                        << "" << true << "a[href";
        // A plain-text page has no body, so even a word of its text is not contained.
        QTest::addRow("plain text: no body") << "/test/plain.txt"
                                             << "text" << false << "a";
        QTest::addRow("blank page: the empty word only") << "about:blank"
                                                         << "" << true << "h1";
    }

    void pageAnswersAgreeWithTheDefaults()
    {
        QFETCH(QString, path);
        QFETCH(QString, word);
        QFETCH(bool, contained);
        QFETCH(QString, selectors);
        QVERIFY(load(path));
        const auto document = m_browser->Document();

        // The possible override and IHTMLDocument2's own version must both give the expected
        // answer.
        QCOMPARE(document->bodyTextContains(word), contained);
        QCOMPARE(document->IHTMLDocument2::bodyTextContains(word), contained);

        const auto found = document->firstMatching(selectors);
        const auto selected = document->IHTMLDocument2::firstMatching(selectors);
        // Both find an element or neither does; when found, they must agree on its id and text.
        QCOMPARE(bool(found), bool(selected));
        if (found) {
            QCOMPARE(found->getAttribute(QStringLiteral("id")),
                     selected->getAttribute(QStringLiteral("id")));
            QCOMPARE(found->innerText(), selected->innerText());
        }
        // A page that does not change gives the same digest at every look.
        const QString digest =
            document->attributeDigest(QStringLiteral("a"), QStringLiteral("href"));
        // A second digest of an unchanged page must equal the first.
        QCOMPARE(document->attributeDigest(QStringLiteral("a"), QStringLiteral("href")), digest);
    }

    // The foreclosure rule reads the listing, not the portal's menu, breadcrumbs and footer
    // around it, which name foreclosures on every page; the page and the default agree.
    void foreclosureOfTheListingOnly_data()
    {
        // Each row is a page and whether its listing itself mentions a foreclosure.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("marked");
        QTest::addRow("word in the frame only") << "/test/rahmen" << false;
        QTest::addRow("word in the description too") << "/test/rahmen?termin" << true;
    }

    void foreclosureOfTheListingOnly()
    {
        QFETCH(QString, path);
        QFETCH(bool, marked);
        QVERIFY(load(path));
        const auto document = m_browser->Document();
        // The word appears somewhere in the body of both rows, so only leaving out the frame tells
        // the rows apart.
        QVERIFY(document->bodyTextContains(QStringLiteral("zwangsversteigerung")));

        // The rule must give the same answer as the default body search that leaves out header,
        // nav, breadcrumbs and footer.
        QCOMPARE(RowRules::mentionsForeclosure(*document), marked);
        const auto plain = [&document](const QString &word, const QString &without) {
            return document->IHTMLDocument2::bodyTextContains(word, without);
        };
        QCOMPARE(plain(QStringLiteral("zwangsversteigerung"),
                       QStringLiteral("header, nav, #is24-nav-breadcrumbs, #is24-footer")),
                 marked);
    }

    // Every change of links, of the body's text and of the elements a selector matches is
    // seen at the next look.
    void pageAnswersSeeEveryChange()
    {
        // Buttons on this page add and change links, change the body's text and mark an element;
        // each click must show at the very next look.
        QVERIFY(load(QStringLiteral("/test/changing-links")));
        const auto document = m_browser->Document();
        const auto press = [&document](const QString &button) {
            document->firstWithIdPrefix(QStringLiteral("button"), button)->click();
        };
        const auto links = [&document] {
            return document->attributeDigest(QStringLiteral("a"), QStringLiteral("href"));
        };
        const auto company = [&document] {
            const auto found = document->firstMatching(QStringLiteral("[data-qa=\"companyName\"]"));
            return found ? found->innerText() : QString();
        };
        const QString first = links();
        // An unchanged page gives the same digest twice, and each click changes it.
        QCOMPARE(links(), first);
        press(QStringLiteral("neuer-link"));
        const QString added = links();
        QVERIFY(added != first);
        QCOMPARE(links(), added);
        press(QStringLiteral("link-aendern"));
        QVERIFY(links() != added);

        QVERIFY(!document->bodyTextContains(QStringLiteral("Zwangsversteigerung")));
        press(QStringLiteral("text-aendern"));
        QVERIFY(document->bodyTextContains(QStringLiteral("Zwangsversteigerung")));

        // Two looks before the mark find nothing; after the mark the company element matches.
        QCOMPARE(company(), QString());
        QCOMPARE(company(), QString());
        press(QStringLiteral("markieren"));
        QCOMPARE(company(), QStringLiteral("Erste Firma"));

        // The same links on another document give the same digest.
        QVERIFY(load(QStringLiteral("/test/changing-links")));
        // Loading the same page again yields the first digest, so the digest depends on the hrefs,
        // not on which load of the document it came from.
        QCOMPARE(links(), first);
    }

    void realSizeExposeIsReadAsOnePage()
    {
        QVERIFY(load(QStringLiteral("/is24/gross/expose/1")));
        const auto document = m_browser->Document();
        const IHTMLDocument2::TagLook heading = document->firstOfTag(QStringLiteral("h1"));
        QCOMPARE(heading.length, 1);
        QVERIFY(heading.firstText.startsWith(QStringLiteral("Großes Exposé 1: ")));
        // More than 4500 elements, still read in one look: one heading and the provider div.
        QVERIFY(document->all()->length() > 4500);
        const auto provider = document->firstWithIdPrefix(
            QStringLiteral("div"), QStringLiteral("is24-expose-realtor-box-company-mame"));
        QVERIFY(provider);
        QCOMPARE(provider->innerText(), QStringLiteral("Großmakler 1 GmbH"));
    }

    void navigateLoadsTheAddressGivenAsText()
    {
        QVERIFY(load(QStringLiteral("/is24/suche/seite-1")));
        const QString target = address(QStringLiteral("/is24/gen/seite-2?pages=3&per=2"));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        // Navigate takes the address as text, and LocationURL gives it back as the same text once
        // the load has finished.
        m_browser->Navigate(target);
        QVERIFY(finished.wait(loadLimitMs));
        QCOMPARE(m_browser->LocationURL(), target);
        QCOMPARE(tagsOf(*m_browser, QStringLiteral("h1"))->item(0)->innerText(),
                 QStringLiteral("6 Eigentumswohnungen in Generierstadt (Seite 2 von 3)"));
    }

    void navigateRejectsWhatIsNoAddress_data()
    {
        QTest::addColumn<QString>("text");
        // An empty text and an address with a broken host both throw PageError instead of loading.
        QTest::addRow("empty") << "";
        QTest::addRow("broken host") << "http://[::1/is24";
    }

    void navigateRejectsWhatIsNoAddress()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(PageError, m_browser->Navigate(text));
    }

    void navigateCompletesAnAddressWithoutScheme()
    {
        const QString target = address(QStringLiteral("/is24/suche/seite-2"));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        m_browser->Navigate(target.mid(target.indexOf(QStringLiteral("127.0.0.1"))));
        QVERIFY(finished.wait(loadLimitMs));
        QCOMPARE(m_browser->LocationURL(), target);
    }

    void clickOnALinkNavigates()
    {
        QVERIFY(load(QStringLiteral("/is24/suche/seite-1")));
        const auto links = tagsOf(*m_browser, QStringLiteral("a"));
        // Member 6 of the result page's links is its next-page link, the seite-2 entry of the href
        // list checked above.
        const auto next = links->item(6);
        QCOMPARE(next->getAttribute(QStringLiteral("data-is24-qa")),
                 QStringLiteral("paging_bottom_next"));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        next->click();
        QVERIFY(finished.wait(loadLimitMs));
        QCOMPARE(m_browser->LocationURL(), address(QStringLiteral("/is24/suche/seite-2")));
        QCOMPARE(tagsOf(*m_browser, QStringLiteral("h1"))->item(0)->innerText(),
                 QStringLiteral("3 Eigentumswohnungen in Musterstadt (Seite 2)"));
    }

    void goBackShowsThePreviousPage()
    {
        QVERIFY(load(QStringLiteral("/immonet/suche")));
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230001")));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        // After two loads, GoBack shows the search page again, with its four links.
        m_browser->GoBack();
        QVERIFY(finished.wait(loadLimitMs));
        QCOMPARE(m_browser->LocationURL(), address(QStringLiteral("/immonet/suche")));
        QCOMPARE(tagsOf(*m_browser, QStringLiteral("a"))->length(), 4);
    }

    void documentAnswersFromThePageShownNow()
    {
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230001")));
        // The document is taken before the second load and still answers from the page shown now.
        const auto document = m_browser->Document();
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230002")));
        QCOMPARE(document->all()->tags(QStringLiteral("h1"))->item(0)->innerText(),
                 QStringLiteral("Vermietete Maisonette in ruhiger Lage"));
        // An absent id on the body reads as an empty QString.
        QCOMPARE(document->body()->getAttribute(QStringLiteral("id")), QString());
    }

    void elementOfAReplacedPageThrows()
    {
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230001")));
        const auto heading = tagsOf(*m_browser, QStringLiteral("h1"))->item(0);
        QCOMPARE(heading->innerText(), QStringLiteral("Gemütliche 3-Zimmer-Wohnung am Park"));
        // Reading the id here stores it in the element's snapshot; classname is never read before
        // the page is replaced.
        QCOMPARE(heading->getAttribute(QStringLiteral("id")), QStringLiteral("expose-headline"));
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230002")));
        // Once the page is replaced, text and clicks reach for the element in the page and throw
        // PageError.
        QVERIFY_THROWS_EXCEPTION(PageError, heading->innerText());
        QVERIFY_THROWS_EXCEPTION(PageError, heading->click());
        // The snapshot still answers what was read with it; what was not read asks the page,
        // which no longer has the element.
        QCOMPARE(heading->getAttribute(QStringLiteral("id")), QStringLiteral("expose-headline"));
        // Only what was read before the page changed is answered; classname was not read, so this
        // asks the page and throws.
        QVERIFY_THROWS_EXCEPTION(PageError, heading->getAttribute(QStringLiteral("classname")));
    }

    void elementOutlivesItsCollection()
    {
        QVERIFY(load(QStringLiteral("/immonet/angebot/41230001")));
        // The element is kept after its collection goes out of scope.
        std::shared_ptr<IHTMLElement> rooms;
        {
            const auto divs = tagsOf(*m_browser, QStringLiteral("div"));
            rooms = divs->item(7);
        }
        tagsOf(*m_browser, QStringLiteral("div")); // a later fetch leaves the earlier one alone
        // Fetching the divs again does not disturb the element kept earlier, which still answers
        // id kfrooms and text 3.
        QCOMPARE(rooms->getAttribute(QStringLiteral("id")), QStringLiteral("kfrooms"));
        QCOMPARE(rooms->innerText(), QStringLiteral("3"));
    }

    // Every call to the page and every navigation reaches the observer by its kind, with
    // what it asked of and what it answered; what was read before asks the page nothing.
    void observerIsToldOfEveryCall()
    {
        // started notes the kind of the open call; ended records "kind subject = answer", joins a
        // list answer with commas, and marks a call whose end does not match the last start.
        class Recorder : public PageCallObserver
        {
        public:
            void started(const PageCall &call) override { open = call.kind; }
            void ended(const PageCall &call, const QVariant &answer) override
            {
                const QString value = answer.typeId() == QMetaType::QVariantList
                                          ? answer.toStringList().join(QLatin1Char(','))
                                          : answer.toString();
                // The prefix stays empty when a call ends with the same kind it started with, so
                // the expected trace has no marks.
                calls << (open == call.kind ? QString() : QStringLiteral("(unpaired) ")) +
                             call.kind + QLatin1Char(' ') + call.subject + QStringLiteral(" = ") +
                             value;
            }
            QString open;
            QStringList calls;
        } recorder;
        QVERIFY(load(QStringLiteral("/immonet/suche")));
        // Only calls between setting and clearing the observer are recorded; title() after
        // clearing it adds nothing.
        m_browser->setCallObserver(&recorder);
        const auto document = m_browser->Document();
        document->readyState();
        const auto links = document->all()->tags(QStringLiteral("a"));
        // The expected trace holds one getAttribute call that answers the ids of all four links:
        // the upper-case "ID" is read as id, and the second read is answered from that answer
        // without a call.
        links->item(2)->getAttribute(QStringLiteral("ID"));
        links->item(3)->getAttribute(QStringLiteral("id"));
        document->querySelectorAll(QStringLiteral("h1"))->item(0)->innerText();
        const QString next = address(QStringLiteral("/immonet/angebot/41230001"));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        m_browser->Navigate(next);
        QVERIFY(finished.wait(loadLimitMs));
        m_browser->setCallObserver(nullptr);
        document->title();
        // readyState and innerText have an empty subject, querySelectorAll answers nothing, and
        // Navigate records its address with an empty answer.
        QCOMPARE(
            recorder.calls,
            QStringList({
                QStringLiteral("readyState  = complete"),
                QStringLiteral("tags a = 4"),
                QStringLiteral("getAttribute id = logo,lnkToDetails_41230001,"
                               "lnkToDetails_41230002,lnkToDetails_41230003"),
                QStringLiteral("querySelectorAll h1 = "),
                QStringLiteral("innerText  = 3 Angebote für Eigentumswohnungen in Musterstadt"),
                QStringLiteral("Navigate ") + next + QStringLiteral(" = "),
            }));
    }

    void pageWithoutHtmlHasNoElements_data()
    {
        // Pages that are not HTML: about:blank and a plain-text file.
        QTest::addColumn<QString>("address");
        QTest::addRow("blank page") << "about:blank";
        QTest::addRow("plain text") << "/test/plain.txt";
    }

    void pageWithoutHtmlHasNoElements()
    {
        QFETCH(QString, address);
        QVERIFY(load(address));
        const auto document = m_browser->Document();
        // Without HTML, collections are empty, and the body's text and attributes read as empty
        // strings instead of throwing.
        QCOMPARE(document->all()->length(), 0);
        QCOMPARE(document->all()->tags(QStringLiteral("a"))->length(), 0);
        QCOMPARE(document->body()->innerText(), QString());
        QCOMPARE(document->body()->getAttribute(QStringLiteral("classname")), QString());
    }

    void pageNeverLoadedHasNoElements()
    {
        // A page that never loaded anything: no elements, and an empty location text.
        QWebEnginePage page(m_profile);
        WebEngineBrowser browser(&page);
        QCOMPARE(browser.Document()->all()->tags(QStringLiteral("h1"))->length(), 0);
        QCOMPARE(browser.Document()->body()->innerText(), QString());
        QCOMPARE(browser.LocationURL(), QString());
    }

    void pageScriptsCannotReplaceThePageModel()
    {
        // This page runs its own scripts; the model must still see exactly its one link, read its
        // id and text, and follow it on click.
        QVERIFY(load(QStringLiteral("/test/page-overrides")));
        const auto links = tagsOf(*m_browser, QStringLiteral("a"));
        QCOMPARE(links->length(), 1);
        QCOMPARE(links->item(0)->getAttribute(QStringLiteral("id")), QStringLiteral("target"));
        QCOMPARE(links->item(0)->innerText(), QStringLiteral("Exposé"));
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        links->item(0)->click();
        QVERIFY(finished.wait(loadLimitMs));
        QCOMPARE(m_browser->LocationURL(), address(QStringLiteral("/is24/expose/90000101")));
    }

    void callsOnADestroyedPageThrow()
    {
        // This page has no parent, so deleting it while browser, document and element still point
        // at it is under the test's control.
        auto *page = new QWebEnginePage(m_profile);
        WebEngineBrowser browser(page);
        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        browser.Navigate(address(QStringLiteral("/immonet/suche")));
        QVERIFY(finished.wait(loadLimitMs));
        const auto document = browser.Document();
        const auto heading = document->all()->tags(QStringLiteral("h1"))->item(0);
        // After deletion, every call through the browser, the document or a fetched element must
        // throw PageError.
        delete page;
        QVERIFY_THROWS_EXCEPTION(PageError, document->all()->tags(QStringLiteral("h1")));
        QVERIFY_THROWS_EXCEPTION(PageError, heading->innerText());
        QVERIFY_THROWS_EXCEPTION(PageError, browser.LocationURL());
        QVERIFY_THROWS_EXCEPTION(PageError, browser.Navigate(address(QStringLiteral("/"))));
    }
};

int main(int argc, char *argv[])
{
    // Qt WebEngine needs this attribute set before the application object is built; a QApplication
    // is used because the test runs a web engine page.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebEngineBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webenginebrowser.moc"

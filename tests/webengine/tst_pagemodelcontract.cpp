// What the page model promises, checked row by row on the fake document of the unit tests and
// on the real one over Qt WebEngine, both showing the same small page.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "tests/fakes/FakeDocument.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <memory>
#include <vector>

namespace {

// One element of the page, in document order; parent is the position of the enclosing
// element (-1 for the body), always before it.
struct Node
{
    QString tag;
    // Attributes are kept in key order, as QMap keeps them, and html writes them in that order.
    QMap<QString, QString> attributes;
    QString text;
    // Must be the position of an earlier node, because fakePage looks it up among the elements
    // already added.
    int parent = -1;
};

// The one small page both models show. The expected values in the rows below are read off it, so
// changing a node changes them.
const std::vector<Node> &page()
{
    // Positions: 0 h1, 1 ul, 2 li in the ul, 3 the "weiter" link in the li, 4 the "lnk-1" link, 5
    // and 6 the divs, 7 the script.
    static const std::vector<Node> nodes = {
        {"h1", {{"id", "titel"}, {"class", "kopf gross"}}, "Wohnung am Park"},
        {"ul", {{"class", "pager"}}, {}},
        {"li", {{"class", "p-next"}}, {}, 1},
        {"a",
         {{"href", "http://127.0.0.1/expose/2"},
          {"id", "weiter"},
          {"aria-current", "page"},
          {"data-qa", "next"}},
         "Weiter",
         2},
        {"a",
         {{"href", "http://127.0.0.1/expose/1"},
          {"id", "lnk-1"},
          {"class", "treffer"},
          {"title", "Zum Exposé"}},
         "Exposé 1"},
        {"div", {{"id", "anbieter-box"}, {"data-qa", "companyName"}}, "Muster GmbH"},
        {"div", {{"class", "adresse"}, {"title", "Lage"}}, "Hauptstraße 5"},
        {"script", {{"type", "application/ld+json"}}, "{\"preis\": 249000}"},
    };
    return nodes;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The page as HTML; a script's text stands as it is (the page has no "<" in one).
QString html(int parent = -1)
{
    QString markup;
    const std::vector<Node> &nodes = page();
    // Writes, in page order, the nodes whose parent is parent, with each node's own text before
    // its children and a newline after each closing tag.
    for (int i = 0; i < int(nodes.size()); ++i) {
        const Node &node = nodes.at(size_t(i));
        if (node.parent != parent)
            continue;
        markup += QLatin1Char('<') + node.tag;
        for (auto it = node.attributes.cbegin(); it != node.attributes.cend(); ++it)
            markup += QStringLiteral(" %1=\"%2\"").arg(it.key(), escaped(it.value()));
        markup += QLatin1Char('>');
        // Script text must stay unescaped. Otherwise the browser would keep &quot; literally in
        // the source, and the script rows would differ between the two models.
        markup += node.tag == QLatin1String("script") ? node.text : escaped(node.text);
        markup += html(i) + QStringLiteral("</%1>\n").arg(node.tag);
    }
    return markup;
}

std::shared_ptr<FakeDocument> fakePage()
{
    auto document = std::make_shared<FakeDocument>();
    std::vector<std::shared_ptr<FakeElement>> added;
    // added grows in page order, so added[i] is node i's element and a parent's element exists
    // before its children. A parent listed after its child would make at() throw.
    for (const Node &node : page()) {
        added.push_back(node.parent < 0 ? document->add(node.tag, node.attributes, node.text)
                                        : document->child(added.at(size_t(node.parent)), node.tag,
                                                          node.attributes, node.text));
    }
    return document;
}

// An element as the rows name it: the value of one attribute and its text; "(none)" for none.
QString described(const std::shared_ptr<IHTMLElement> &element, const QString &name)
{
    // A null element, as returned when nothing matches, is named "(none)" so that rows can expect
    // it.
    if (!element)
        return QStringLiteral("(none)");
    // An absent attribute gives an empty part before the '|', as in the row "|Hauptstraße 5".
    return element->getAttribute(name) + QLatin1Char('|') + element->innerText();
}

} // namespace

// Runs every contract row twice, once on the fake document and once on a Qt WebEngine page loaded
// with the same markup, so both models must give the same answers.
class TestPageModelContract : public QObject
{
    Q_OBJECT

private:
    enum Model
    {
        Fake,
        Real
    };

    // Adds one row per document model, named "<model>: <name>".
    template <typename... Values> static void rows(const char *name, const Values &...values)
    {
        // model comes first and the values follow, so each _data function must add the "model"
        // column first and pass its values in column order and type.
        for (const int model : {Fake, Real}) {
            auto &row = QTest::addRow("%s: %s", model == Fake ? "fake" : "real", name) << model;
            (row << ... << values);
        }
    }

    // Usable only inside a data-driven test, since it fetches the current row's model. It then
    // picks the fake or asks the browser for the loaded page's document.
    std::shared_ptr<IHTMLDocument2> document()
    {
        QFETCH(int, model);
        if (model == Fake)
            return m_fake;
        return m_browser->Document();
    }

    // Built along with the test object and shared by every row; no test changes it.
    std::shared_ptr<FakeDocument> m_fake = fakePage();
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    std::unique_ptr<WebEngineBrowser> m_browser;

private slots:
    // Loads the page once before any test. The spy exists before setHtml, so that the loadFinished
    // signal cannot be missed.
    void initTestCase()
    {
        m_profile = new QWebEngineProfile(this); // off the record
        m_page = new QWebEnginePage(m_profile, m_profile);
        m_browser = std::make_unique<WebEngineBrowser>(m_page);
        QSignalSpy finished(m_page, &QWebEnginePage::loadFinished);
        m_page->setHtml(QStringLiteral("<!DOCTYPE html><html><head><title>Vertrag</title></head>"
                                       "<body>\n%1</body></html>")
                            .arg(html()),
                        QUrl(QStringLiteral("http://127.0.0.1/vertrag/")));
        QVERIFY(finished.wait(30000));
        QVERIFY(finished.last().at(0).toBool());
    }

    void cleanupTestCase()
    {
        // The browser goes first, as it was built on the page. The page is then deleted before its
        // parent profile, which goes with the test object later.
        m_browser.reset();
        delete m_page;
    }

    void firstOfTag_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("firstText");
        rows("one heading", QStringLiteral("h1"), 1, QStringLiteral("Wohnung am Park"));
        // The nested link comes first in document order even though it lies deeper than the other
        // one, and an upper-case tag still finds both links.
        rows("tag in upper case, nested first", QStringLiteral("A"), 2, QStringLiteral("Weiter"));
        // An absent tag gives a length of 0. The expected null text compares equal to an empty
        // one.
        rows("tag the page lacks", QStringLiteral("table"), 0, QString());
    }

    void firstOfTag()
    {
        QFETCH(QString, tag);
        QFETCH(int, length);
        QFETCH(QString, firstText);
        const IHTMLDocument2::TagLook look = document()->firstOfTag(tag);
        QCOMPARE(look.length, length);
        QCOMPARE(look.firstText, firstText);
    }

    void firstWithIdPrefix_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("idPrefix");
        QTest::addColumn<QString>("found"); // "<id>|<text>"
        rows("prefix of the second link", QStringLiteral("a"), QStringLiteral("lnk-"),
             QStringLiteral("lnk-1|Exposé 1"));
        // The prefix is case-sensitive and bound to the tag. An empty prefix matches the first
        // link, and "weiter" is a link's id, so the div row finds none.
        rows("empty prefix: the first member", QStringLiteral("a"), QString(),
             QStringLiteral("weiter|Weiter"));
        rows("prefix in other case: none", QStringLiteral("a"), QStringLiteral("LNK-"),
             QStringLiteral("(none)"));
        rows("id of another tag: none", QStringLiteral("div"), QStringLiteral("weiter"),
             QStringLiteral("(none)"));
    }

    void firstWithIdPrefix()
    {
        QFETCH(QString, tag);
        QFETCH(QString, idPrefix);
        QFETCH(QString, found);
        QCOMPARE(described(document()->firstWithIdPrefix(tag, idPrefix), QStringLiteral("id")),
                 found);
    }

    // The element found answers any attribute, as a member of querySelectorAll does.
    void firstMatching_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("selectors");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // "<value of name>|<text>"
        rows("data attribute", QStringLiteral("[data-qa=\"companyName\"]"),
             QStringLiteral("data-qa"), QStringLiteral("companyName|Muster GmbH"));
        rows("descendants, aria attribute", QStringLiteral("ul.pager li.p-next a"),
             QStringLiteral("aria-current"), QStringLiteral("page|Weiter"));
        // The list finds the link before the address div because the link comes first in the page.
        // The name TITLE shows that attribute names match in any case.
        rows("list, first in document order", QStringLiteral("div.adresse, a.treffer"),
             QStringLiteral("TITLE"), QStringLiteral("Zum Exposé|Exposé 1"));
        rows("absent attribute", QStringLiteral("div.adresse"), QStringLiteral("id"),
             QStringLiteral("|Hauptstraße 5"));
        rows("script element: its source", QStringLiteral("script"), QStringLiteral("type"),
             QStringLiteral("application/ld+json|{\"preis\": 249000}"));
        rows("nothing found", QStringLiteral("table"), QStringLiteral("id"),
             QStringLiteral("(none)"));
        // A selector the page cannot parse yields no element rather than an error.
        rows("selector the page cannot parse", QStringLiteral("a]"), QStringLiteral("id"),
             QStringLiteral("(none)"));
    }

    void firstMatching()
    {
        QFETCH(QString, selectors);
        QFETCH(QString, name);
        QFETCH(QString, found);
        const auto document = this->document();
        QCOMPARE(described(document->firstMatching(selectors), name), found);
        // Asked again on the unchanged page.
        QCOMPARE(described(document->firstMatching(selectors), name), found);
    }

    void bodyTextContains_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("contained");
        // Only a to z are folded: ß does not match ss, the script's source is not body text, and
        // the empty word counts as contained.
        rows("a to z in any case", QStringLiteral("muster GMBH"), true);
        rows("ß is no ss", QStringLiteral("hauptstrasse"), false);
        rows("a script's source is no text", QStringLiteral("preis"), false);
        rows("the empty word", QString(), true);
    }

    void bodyTextContains()
    {
        QFETCH(QString, word);
        QFETCH(bool, contained);
        QCOMPARE(document()->bodyTextContains(word), contained);
    }

    void attributeDigest_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("otherTag");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<bool>("same"); // whether the two lists of values are equal
        // Equal digests mean equal value lists of one attribute over a tag's elements. Tag and
        // name match in any case, and an element lacking the attribute gives one empty value.
        rows("name in other case", QStringLiteral("a"), QStringLiteral("class"),
             QStringLiteral("A"), QStringLiteral("CLASS"), true);
        rows("one empty value each", QStringLiteral("h1"), QStringLiteral("data-x"),
             QStringLiteral("script"), QStringLiteral("data-x"), true);
        rows("other values", QStringLiteral("a"), QStringLiteral("href"), QStringLiteral("a"),
             QStringLiteral("id"), false);
        // The divs give title values "" and "Lage" but data-qa values "companyName" and "". So the
        // lists differ, though each holds one empty value.
        rows("values of another attribute", QStringLiteral("div"), QStringLiteral("title"),
             QStringLiteral("div"), QStringLiteral("data-qa"), false);
        rows("other numbers of empty values", QStringLiteral("h1"), QStringLiteral("data-x"),
             QStringLiteral("div"), QStringLiteral("data-x"), false);
    }

    void attributeDigest()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QFETCH(QString, otherTag);
        QFETCH(QString, otherName);
        QFETCH(bool, same);
        const auto document = this->document();
        const QString digest = document->attributeDigest(tag, name);
        // Asked again on the unchanged page, the digest must not change.
        QCOMPARE(document->attributeDigest(tag, name), digest);
        QCOMPARE(document->attributeDigest(otherTag, otherName) == digest, same);
    }

    void querySelectorAll_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("selectors");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("divs"); // members that tags("div") keeps
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("member"); // "<value of name>|<text>" of member index
        rows("links in document order", QStringLiteral("a"), 2, 0, 0, QStringLiteral("href"),
             QStringLiteral("http://127.0.0.1/expose/2|Weiter"));
        // Members come in document order, not selector order: the two links, then the two divs. So
        // index 2 is the company div, and tags("DIV") keeps two.
        rows("list of two tags", QStringLiteral("a, div"), 4, 2, 2, QStringLiteral("data-qa"),
             QStringLiteral("companyName|Muster GmbH"));
        rows("attribute present", QStringLiteral("[title]"), 2, 1, 1, QStringLiteral("Title"),
             QStringLiteral("Lage|Hauptstraße 5"));
        // Asking for classname returns the class attribute's value.
        rows("classname", QStringLiteral("h1"), 1, 0, 0, QStringLiteral("classname"),
             QStringLiteral("kopf gross|Wohnung am Park"));
        rows("innerText of a script element", QStringLiteral("script"), 1, 0, 0,
             QStringLiteral("type"), QStringLiteral("application/ld+json|{\"preis\": 249000}"));
        rows("nothing found", QStringLiteral("table"), 0, 0, 0, QStringLiteral("id"),
             QStringLiteral("(none)"));
        rows("selector the page cannot parse", QStringLiteral("a]"), 0, 0, 0,
             QStringLiteral("id"), QStringLiteral("(none)"));
        // A bracket left open is closed at the end, as CSS parsing does, so both links with an
        // href match.
        rows("bracket left open: closed at the end", QStringLiteral("a[href"), 2, 0, 1,
             QStringLiteral("id"), QStringLiteral("lnk-1|Exposé 1"));
    }

    void querySelectorAll()
    {
        QFETCH(QString, selectors);
        QFETCH(int, length);
        QFETCH(int, divs);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, member);
        const auto document = this->document();
        // Each query is made twice, so a second call on the unchanged page must give the same
        // collection. item one past the end must be null.
        for (int look = 0; look < 2; ++look) {
            const auto members = document->querySelectorAll(selectors);
            QCOMPARE(members->length(), length);
            QCOMPARE(members->tags(QStringLiteral("DIV"))->length(), divs);
            QCOMPARE(described(members->item(index), name), member);
            QCOMPARE(members->item(length), nullptr);
        }
    }
};

int main(int argc, char *argv[])
{
    // Qt WebEngine needs this set before QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPageModelContract test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagemodelcontract.moc"

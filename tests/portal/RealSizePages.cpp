/*
 * Builds the large sample pages by joining strings: resultPage and expose each seed one Dice from
 * their page or exposé number, then pass it by reference through head, header, the body sections,
 * similarListings, chart and footer in a fixed order. Every helper draws from that one generator,
 * so the order of these calls decides every made-up word and number. Moving, adding or resizing a
 * call therefore changes all text that comes after it. The path helpers build the addresses under
 * Prefix that the result pages link to and that SamplePortalPages::realSizePage parses back.
 */
#include "tests/portal/RealSizePages.h"

#include <QStringList>

#include <algorithm>

namespace {

// A small deterministic generator, so the same page comes out every time.
class Dice
{
public:
    // The seed is spread by a multiply-add so that small neighbouring seeds, such as page numbers
    // 1 and 2, start from well separated states. Unsigned arithmetic wraps modulo 2^32 by the
    // language's rules.
    explicit Dice(quint32 seed) : m_state(seed * 2654435761u + 12345u) {}
    // Advances the linear congruential state once per call and maps it into 0..n-1. It takes the
    // state shifted right by eight bits, modulo n, because the lowest bits of such a generator
    // repeat with short periods. Callers pass a positive n, and each call shifts every later
    // value.
    int below(int n)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 8) % quint32(n));
    }

private:
    // The whole generator state, so one 32-bit seed fixes the entire sequence of draws.
    quint32 m_state;
};

// The vocabulary every made-up text picks from. The function-local static is built on first use
// and shared by all later calls. Its 24 words are indexed by below(size()).
const QStringList &words()
{
    static const QStringList list = {
        QStringLiteral("Wohnung"),     QStringLiteral("hell"),       QStringLiteral("ruhig"),
        QStringLiteral("Balkon"),      QStringLiteral("Altbau"),     QStringLiteral("saniert"),
        QStringLiteral("Lage"),        QStringLiteral("zentral"),    QStringLiteral("Parkett"),
        QStringLiteral("Einbauküche"), QStringLiteral("Keller"),     QStringLiteral("Aufzug"),
        QStringLiteral("vermietet"),   QStringLiteral("Rendite"),    QStringLiteral("Südwest"),
        QStringLiteral("Garten"),      QStringLiteral("Stellplatz"), QStringLiteral("Bad"),
        QStringLiteral("Fenster"),     QStringLiteral("Heizung"),    QStringLiteral("gepflegt"),
        QStringLiteral("Nähe"),        QStringLiteral("Bahnhof"),    QStringLiteral("Schule")};
    return list;
}

// Joins count words, chosen with the shared dice, with single spaces. A count of 0 gives an empty
// string. Each word costs one draw, so sentence(dice, 500) advances the generator 500 times.
QString sentence(Dice &dice, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << words().at(dice.below(int(words().size())));
    return parts.join(QLatin1Char(' '));
}

// Puts a point before each group of three digits, counted from the right. For 1234567 the loop
// inserts at index 4 ("1234.567") and then at index 1, giving "1.234.567". Values of three digits
// or fewer come back unchanged.
QString germanInt(long long value)
{
    QString digits = QString::number(value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

// The page's head: meta data, a style sheet, the page's data as one large script (read by
// nothing of ours, as on the portal), and the carousel script.
QString head(const QString &title, Dice &dice, const QString &dataName, int dataEntries)
{
    // The title is HTML-escaped so that any title text stays text inside the title element.
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head><meta charset=\"utf-8\">"
                       "<title>%1 - ImmobilienScout24</title>\n")
            .arg(title.toHtmlEscaped());
    // Sixteen meta tags pad the head. Each one costs four draws, so changing this count alters
    // every later word of the page.
    for (int i = 0; i < 16; ++i)
        out += QStringLiteral("<meta name=\"m%1\" content=\"%2\">\n").arg(i).arg(sentence(dice, 4));
    out += QStringLiteral("<style>\n");
    // 120 style rules of five draws each. The colour is formatted as six zero-padded hexadecimal
    // digits; a draw of 255 gives "0000ff".
    for (int i = 0; i < 120; ++i)
        out += QStringLiteral(".c%1 .x%2{margin:%3px;padding:%4px;color:#%5}\n")
                   .arg(i)
                   .arg(dice.below(900))
                   .arg(dice.below(20))
                   .arg(dice.below(20))
                   .arg(dice.below(0xffffff), 6, 16, QLatin1Char('0'));
    // dataName becomes a property of a global object that is created only if it does not exist
    // yet.
    out += QStringLiteral("</style>\n<script>\nvar IS24 = IS24 || {};\nIS24.%1 = {\"entries\": [\n")
               .arg(dataName);
    // The last argument puts a comma after every entry except the last, so the array stays valid
    // for any dataEntries; with 0 entries it is empty. Each entry costs 14 draws.
    for (int i = 0; i < dataEntries; ++i) {
        out += QStringLiteral("{\"id\": %1, \"price\": %2, \"livingSpace\": %3.%4, \"rooms\": %5, "
                              "\"title\": \"%6\", \"tags\": [\"%7\", \"%8\"]}%9\n")
                   .arg(100000000 + dice.below(9999999))
                   .arg(50000 + dice.below(900000))
                   .arg(20 + dice.below(180))
                   .arg(dice.below(100))
                   .arg(1 + dice.below(6))
                   .arg(sentence(dice, 6))
                   .arg(words().at(dice.below(int(words().size()))))
                   .arg(words().at(dice.below(int(words().size()))))
                   .arg(i + 1 < dataEntries ? QStringLiteral(",") : QString());
    }
    // The carousel script moves the sp-current class from one .sp-slide to the next every 2000 ms,
    // wrapping with the modulo. On pages without slides, such as result pages, each tick returns
    // at once. gallery marks slide 0 as the starting slide.
    out += QStringLiteral("]};\n</script>\n"
                          "<script>\n(function () {\n  var turn = 0;\n  setInterval(function () {\n"
                          "    var slides = document.querySelectorAll('.sp-slide');\n"
                          "    if (!slides.length) return;\n"
                          "    slides[turn % slides.length].classList.remove('sp-current');\n"
                          "    turn += 1;\n"
                          "    slides[turn % slides.length].classList.add('sp-current');\n"
                          "  }, 2000);\n})();\n</script>\n</head>\n<body>\n");
    return out;
}

// The portal's header: menus of links (about 900 elements).
QString header(Dice &dice)
{
    // Fourteen menus of 24 links each, every label two words long. The nested loop counts fix the
    // header's size.
    QString out = QStringLiteral("<header id=\"is24-header\"><a href=\"/\" id=\"is24-logo\">"
                                 "ImmobilienScout24</a>\n<nav class=\"main-navigation\"><ul>\n");
    for (int menu = 0; menu < 14; ++menu) {
        out += QStringLiteral("<li class=\"nav-menu\"><span class=\"nav-title\">%1</span><ul>\n")
                   .arg(sentence(dice, 2));
        for (int item = 0; item < 24; ++item)
            out += QStringLiteral("<li class=\"nav-item\"><a class=\"nav-link\" "
                                  "href=\"/wissen/%1/%2.html\"><span>%3</span></a></li>\n")
                       .arg(menu)
                       .arg(item)
                       .arg(sentence(dice, 2));
        out += QStringLiteral("</ul></li>\n");
    }
    out += QStringLiteral("</ul></nav></header>\n");
    return out;
}

// The footer: columns of links (about 650 elements).
QString footer(Dice &dice)
{
    // Ten columns of 30 links, each link labelled with a three-word sentence.
    QString out = QStringLiteral("<footer id=\"is24-footer\">\n");
    for (int column = 0; column < 10; ++column) {
        out +=
            QStringLiteral("<div class=\"footer-column\"><h4>%1</h4><ul>\n").arg(sentence(dice, 2));
        for (int item = 0; item < 30; ++item)
            out += QStringLiteral("<li><a href=\"/regional/%1/%2\">%3</a></li>\n")
                       .arg(column)
                       .arg(item)
                       .arg(sentence(dice, 3));
        out += QStringLiteral("</ul></div>\n");
    }
    out +=
        QStringLiteral("<p class=\"copyright\">Beispielseite, von Tessaly erzeugt</p></footer>\n");
    return out;
}

// An icon as the portal draws them (an svg of a few paths).
QString icon(Dice &dice)
{
    // Two straight path segments whose coordinates lie in 0..23, inside the 24-unit viewBox. Each
    // icon costs eight draws.
    return QStringLiteral("<svg class=\"icon\" viewBox=\"0 0 24 24\"><path d=\"M%1 %2L%3 %4Z\"/>"
                          "<path d=\"M%5 %6L%7 %8Z\"/></svg>")
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24))
        .arg(dice.below(24));
}

// Cards of other listings (about 38 elements each), linking to exposés on the real portal's
// pattern but under an address no search of ours collects (they carry a "#").
QString similarListings(Dice &dice, int cards)
{
    // Every card uses the same markup. Only the id and the drawn texts differ.
    QString out = QStringLiteral("<section class=\"similar-listings\"><h3>Ähnliche Objekte</h3>\n");
    for (int card = 0; card < cards; ++card) {
        // Ids come from 200000000 upwards, a range apart from the result hits and the 300000000
        // sponsored range. The id is used for the link and for both picture sources.
        const int id = 200000000 + dice.below(99999999);
        out += QStringLiteral(
                   "<div class=\"card\"><a class=\"card-link\" href=\"/expose/%1#similar\">"
                   "<div class=\"card-image\"><picture><source srcset=\"/bilder/%1-1.webp\">"
                   "<img src=\"/bilder/%1-1.jpg\" alt=\"%2\"></picture></div>"
                   "<div class=\"card-body\"><h5 class=\"card-title\">%2</h5><ul "
                   "class=\"card-facts\">")
                   .arg(id)
                   .arg(sentence(dice, 5));
        // Four facts per card, with values from 1.000 to 500.999 in dotted form.
        for (int fact = 0; fact < 4; ++fact)
            out += QStringLiteral("<li><span class=\"fact-value\">%1</span> <span "
                                  "class=\"fact-label\">%2</span></li>")
                       .arg(germanInt(1000 + dice.below(500000)))
                       .arg(sentence(dice, 1));
        // Two icons, a three-word caption and a button close each card and its link.
        out +=
            QStringLiteral("</ul>%1%2<div class=\"card-footer\"><span>%3</span><button "
                           "type=\"button\" class=\"fav\">Merken</button></div></div></a></div>\n")
                .arg(icon(dice), icon(dice), sentence(dice, 3));
    }
    out += QStringLiteral("</section>\n");
    return out;
}

// A price chart of small bars (about 500 elements).
QString chart(Dice &dice)
{
    // 400 bars, each in its own g element. x steps by 4 from 0 to 1596, y lies in 0..99 and height
    // in 100..199.
    QString out = QStringLiteral("<div class=\"price-trend\"><svg viewBox=\"0 0 1000 200\">\n");
    for (int bar = 0; bar < 400; ++bar)
        out += QStringLiteral("<g><rect x=\"%1\" y=\"%2\" width=\"3\" height=\"%3\"/></g>")
                   .arg(bar * 4)
                   .arg(dice.below(100))
                   .arg(100 + dice.below(100));
    out += QStringLiteral("\n</svg></div>\n");
    return out;
}

// Sixty slides whose picture names come from the exposé number and the slide index, e.g.
// "/bilder/3-7.webp". Only slide 0 gets sp-current, which is where the carousel script begins.
QString gallery(Dice &dice, int number)
{
    QString out = QStringLiteral("<div class=\"sp-slides\">\n");
    for (int slide = 0; slide < 60; ++slide)
        out += QStringLiteral("<div class=\"sp-slide%1\"><picture><source media=\"(min-width: "
                              "1024px)\" srcset=\"/bilder/%2-%3-gross.webp\"><source "
                              "srcset=\"/bilder/%2-%3.webp\"><img class=\"sp-image\" "
                              "src=\"/bilder/%2-%3.jpg\" alt=\"%4\"></picture><span "
                              "class=\"sp-caption\">%4</span></div>\n")
                   .arg(slide == 0 ? QStringLiteral(" sp-current") : QString())
                   .arg(number)
                   .arg(slide)
                   .arg(sentence(dice, 3));
    out += QStringLiteral("</div>\n");
    return out;
}

} // namespace

// startPath(3, 5) gives "/is24/gross/seite-1?pages=3&per=5". realSizePage reads pages and per back
// and clamps them to 1..100.
QString RealSizePages::startPath(int pages, int perPage)
{
    return QStringLiteral("%1seite-1?pages=%2&per=%3")
        .arg(QLatin1String(Prefix))
        .arg(pages)
        .arg(perPage);
}

QString RealSizePages::exposePath(int number)
{
    return QStringLiteral("%1expose/%2").arg(QLatin1String(Prefix)).arg(number);
}

// realSizePage compares the ohne value exactly: "h1" removes the heading but keeps the provider
// box, whatever the number.
QString RealSizePages::exposeWithoutHeadingPath(int number)
{
    return exposePath(number) + QStringLiteral("?ohne=h1");
}

// "anbieter" keeps the heading and removes the provider box, even for an odd number.
QString RealSizePages::exposeWithoutProviderPath(int number)
{
    return exposePath(number) + QStringLiteral("?ohne=anbieter");
}

QByteArray RealSizePages::resultPage(int page, int pages, int perPage)
{
    // The seed depends on the page number alone. pages and perPage change the list's length and
    // links, not the starting state.
    Dice dice(quint32(page) * 7919u);
    const QString title = QStringLiteral("Eigentumswohnungen in Großstadt, Seite %1").arg(page);
    QString out = head(title, dice, QStringLiteral("resultList"), 1400);
    out += header(dice);
    // The headline gives the walk's total, e.g. 3 pages of 5 reads "15 Eigentumswohnungen … (Seite
    // 2 von 3)".
    out += QStringLiteral("<div id=\"is24-main\"><h1 data-is24-qa=\"resultlist-headline\">%1 "
                          "Eigentumswohnungen in Großstadt (Seite %2 von %3)</h1>\n"
                          "<ul id=\"resultListItems\" class=\"result-list\">\n")
               .arg(pages * perPage)
               .arg(page)
               .arg(pages);
    // The hit number of the page's first entry: page 2 with perPage 5 gives 6, so the hits link
    // exposés 6 to 10.
    const int first = (page - 1) * perPage + 1;
    // Sponsored cards between the hits, with links that carry "#" (as the portal's "touchpoint"
    // cards do on this layout's pages), so the search walks past them.
    const int entries = std::max(perPage, 20);
    // With perPage 5, five hits are followed by 15 sponsored cards. With perPage 25 there are 25
    // hits and no sponsored card.
    for (int entry = 0; entry < entries; ++entry) {
        const bool hit = entry < perPage;
        // Sponsored addresses are numbered 300000000 plus the entry index. Both kinds are
        // HTML-escaped where they go into href attributes below.
        const QString address = hit ? exposePath(first + entry)
                                    : QStringLiteral("/expose/%1#werbung").arg(300000000 + entry);
        out += QStringLiteral("<li class=\"result-list__listing\"><article>"
                              "<div class=\"result-list-entry__gallery\">");
        // Twelve picture tiles per entry, named after first + entry, so sponsored entries continue
        // the numbering past the hits.
        for (int picture = 0; picture < 12; ++picture)
            out += QStringLiteral("<div class=\"gallery-item\"><img src=\"/bilder/l%1-%2.jpg\" "
                                  "alt=\"%3\"></div>")
                       .arg(first + entry)
                       .arg(picture)
                       .arg(sentence(dice, 2));
        out += QStringLiteral(
                   "</div><a href=\"%1\" class=\"result-list-entry__brand-title-container\">"
                   "<h5 class=\"result-list-entry__brand-title\">%2</h5></a>"
                   "<div class=\"result-list-entry__address\"><span>%3</span></div>"
                   "<dl class=\"result-list-entry__criteria\">")
                   .arg(address.toHtmlEscaped(), sentence(dice, 6), sentence(dice, 3));
        for (int criterion = 0; criterion < 6; ++criterion)
            out += QStringLiteral("<div class=\"criterion\"><dd class=\"font-highlight\">%1</dd>"
                                  "<dt class=\"font-s\">%2</dt></div>")
                       .arg(germanInt(1000 + dice.below(500000)))
                       .arg(sentence(dice, 1));
        out +=
            QStringLiteral("</dl><div class=\"result-list-entry__realtor\">%1<span>%2</span></div>"
                           "<ul class=\"tags\">")
                .arg(icon(dice), sentence(dice, 3));
        for (int tag = 0; tag < 5; ++tag)
            out += QStringLiteral("<li><span>%1</span></li>").arg(sentence(dice, 1));
        // The Details and contact links reuse the entry's address; the contact link appends a
        // fragment.
        out += QStringLiteral("</ul><a href=\"%1\">Details</a> <a href=\"%1#/basicContact/email\">"
                              "Kontakt</a> %2%3</article></li>\n")
                   .arg(address.toHtmlEscaped(), icon(dice), icon(dice));
    }
    out += QStringLiteral("</ul>\n<div id=\"pager\"><span>Seite %1 von %2</span>")
               .arg(page)
               .arg(pages);
    // "&amp;" is needed because the query is written inside an href attribute; a browser decodes
    // it back to "&".
    const QString query = QStringLiteral("?pages=%1&amp;per=%2").arg(pages).arg(perPage);
    // A previous link appears only from page 2, and a next link only before the last page. A
    // one-page walk has neither.
    if (page > 1)
        out += QStringLiteral(" <a data-is24-qa=\"paging_bottom_previous\" href=\"%1seite-%2%3\">"
                              "Vorherige Seite</a>")
                   .arg(QLatin1String(Prefix))
                   .arg(page - 1)
                   .arg(query);
    if (page < pages)
        out += QStringLiteral(" <a data-is24-qa=\"paging_bottom_next\" href=\"%1seite-%2%3\">"
                              "Nächste Seite</a>")
                   .arg(QLatin1String(Prefix))
                   .arg(page + 1)
                   .arg(query);
    out += QStringLiteral("</div>\n");
    // Forty similar cards here; the exposé uses 60.
    out += similarListings(dice, 40);
    out += chart(dice);
    out += QStringLiteral("</div>\n");
    out += footer(dice);
    out += QStringLiteral("</body>\n</html>\n");
    // Encoded as UTF-8 to match the charset declared in head, since the text contains umlauts and
    // "€".
    return out.toUtf8();
}

QByteArray RealSizePages::expose(const Expose &what)
{
    // Seeded from the exposé number alone, with a multiplier other than resultPage's, so the two
    // kinds of page start from different states.
    Dice dice(quint32(what.number) * 104729u);
    const int k = what.number;
    // The figures come from k by plain arithmetic, not from the dice. For k = 3: 23757 % 80 = 77,
    // so price = 505000; 111 % 90 = 21, so areaTenths = 610; monthlyRent = 610 * 10 / 10 = 610.
    const int price = 120000 + (k * 7919 % 80) * 5000;
    const int areaTenths = 400 + (k * 37 % 90) * 10;
    const int monthlyRent = areaTenths * (7 + k % 6) / 10;
    const QString title = QStringLiteral("Großes Exposé %1: %2").arg(k).arg(sentence(dice, 6));
    // 1350 data entries in the head's script.
    QString out = head(title, dice, QStringLiteral("expose"), 1350);
    out += header(dice);
    out += QStringLiteral("<div id=\"is24-content\"><ul class=\"breadcrumb\">");
    for (int crumb = 0; crumb < 8; ++crumb)
        out += QStringLiteral("<li><a href=\"/regional/b%1\"><span>%2</span></a></li>")
                   .arg(crumb)
                   .arg(sentence(dice, 1));
    out += QStringLiteral("</ul>\n");
    // The gallery's picture names use k.
    out += gallery(dice, k);
    out += QStringLiteral("<div class=\"criteriagroup\">\n");
    // Without a heading, a withdrawal message stands where the h1 would be.
    if (what.heading)
        out += QStringLiteral("<h1 id=\"expose-title\">%1</h1>\n").arg(title.toHtmlEscaped());
    else
        out += QStringLiteral("<div class=\"status-message\"><h3>Angebot wurde deaktiviert</h3>"
                              "<p>Dieses Angebot ist nicht mehr verfügbar.</p></div>\n");
    // k = 3 gives "Großstraße 3" and postcode 20003.
    out += QStringLiteral("<div class=\"address-block\"><div class=\"block\">Großstraße %1, "
                          "(zur Karte)</div><div class=\"zip-region-and-country\">%2 Großstadt"
                          "</div></div>\n")
               .arg(k)
               .arg(20000 + k % 70000);
    // The three-string arg fills %1 to %3 in a single pass, so a "%" inside a drawn text is not
    // substituted again. Only text is escaped; label and qa go in as given.
    const auto figure = [](const QString &qa, const QString &label, const QString &text) {
        return QStringLiteral("<dl class=\"grid\"><dt class=\"grid-item two-fifths\">%1</dt>"
                              "<dd class=\"is24qa-%2 grid-item three-fifths\">%3</dd></dl>\n")
            .arg(label, qa, text.toHtmlEscaped());
    };
    out += figure(QStringLiteral("kaufpreis"), QStringLiteral("Kaufpreis"),
                  germanInt(price) + QStringLiteral(" €"));
    // Price per m² = price * 10 / areaTenths, truncated. For k = 3 this is 5050000 / 610 = 8278,
    // shown as "8.278 €/m²".
    out += figure(QStringLiteral("kaufpreis-pro-m²"), QStringLiteral("Preis/m²"),
                  germanInt(price * 10 / areaTenths) + QStringLiteral(" €/m²"));
    out +=
        figure(QStringLiteral("mieteinnahmen-pro-monat"), QStringLiteral("Mieteinnahmen pro Monat"),
               germanInt(monthlyRent) + QStringLiteral(" €"));
    out += figure(QStringLiteral("provision"), QStringLiteral("Provision für Käufer"),
                  QStringLiteral("3,57 % inkl. MwSt."));
    out += figure(QStringLiteral("objektart"), QStringLiteral("Objektart"),
                  QStringLiteral("Etagenwohnung"));
    // Integer division drops the tenth: 610 shows as "61 m²".
    out += figure(QStringLiteral("wohnflaeche-ca"), QStringLiteral("Wohnfläche ca."),
                  QString::number(areaTenths / 10) + QStringLiteral(" m²"));
    out += figure(QStringLiteral("zimmer"), QStringLiteral("Zimmer"), QString::number(1 + k % 5));
    out += figure(QStringLiteral("baujahr"), QStringLiteral("Baujahr"),
                  QString::number(1950 + k * 17 % 70));
    out += figure(QStringLiteral("objektzustand"), QStringLiteral("Objektzustand"),
                  QStringLiteral("Gepflegt"));
    // Further rows no search reads, as the portal shows them.
    for (int row = 0; row < 16; ++row)
        out += figure(QStringLiteral("merkmal-%1").arg(row), sentence(dice, 2), sentence(dice, 3));
    out += QStringLiteral("</div>\n<div class=\"description\">\n");
    // Six sections of 500 words each make up most of the text, and each section costs 502 draws.
    for (int section = 0; section < 6; ++section)
        out += QStringLiteral("<h4>%1</h4><pre class=\"is24qa-beschreibung-%2\">%3</pre>\n")
                   .arg(sentence(dice, 2))
                   .arg(section)
                   .arg(sentence(dice, 500));
    out += QStringLiteral("</div>\n");
    // When shown, the provider's name and imprint link both use k % 7.
    if (what.provider)
        out += QStringLiteral(
                   "<div class=\"realtor-box\"><div id=\"is24-expose-realtor-box-company-mame\" "
                   "class=\"font-bold\">Großmakler %1 GmbH</div>\n<a id=\"is24-ex-imprint-link\" "
                   "href=\"/is24/anbieter/gross-%1/impressum\">Impressum</a></div>\n")
                   .arg(k % 7);
    out += QStringLiteral("<form class=\"contact-form\">");
    // Forty labelled inputs pad the contact form.
    for (int field = 0; field < 40; ++field)
        out +=
            QStringLiteral("<div class=\"form-row\"><label for=\"f%1\">%2</label><input id=\"f%1\" "
                           "name=\"f%1\" type=\"text\"></div>")
                .arg(field)
                .arg(sentence(dice, 1));
    out += QStringLiteral("</form>\n");
    out += similarListings(dice, 60);
    out += chart(dice);
    out += QStringLiteral("</div>\n");
    out += footer(dice);
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

/*
 * Answers the sample portal's GET targets with a Reply made of status, reason, content type and
 * body. get tries its rules in a fixed order: the status-page table, generated pages under
 * /is24/gen/, the large pages under RealSizePages::Prefix, the hostile result list, and then files
 * from the Qt resource folder, with "?pagenumber=N" mapped to a numbered file. Generated figures
 * follow from the exposé number by fixed arithmetic, so a test can compute the values it expects.
 * pageFrame wraps each generated body in one shared document skeleton.
 */
#include "tests/portal/SamplePortalPages.h"

#include "tests/portal/RealSizePages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>

namespace {

// Paths under this prefix are never looked up as files. An unmatched one gets a reply without a
// body.
const QString generatedPrefix = QStringLiteral("/is24/gen/");

// A whole number with points between thousands, as the portals write prices.
QString germanInt(long long value)
{
    // Formats the absolute value and adds the sign back afterwards, so a point never follows the
    // minus: -1234 gives "-1.234".
    QString digits = QString::number(value < 0 ? -value : value);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Tenths with a decimal comma, the ",0" left out: 855 gives "85,5", 540 gives "54".
QString germanTenths(int tenths)
{
    const QString whole = germanInt(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + QLatin1Char(',') + QString::number(tenths % 10);
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// Only the title is escaped; body goes in as given, so callers escape their own text. The
// two-string arg fills %1 and %2 in one pass, so a "%1" inside the title cannot pick up the body.
QByteArray pageFrame(const QString &title, const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head><meta charset=\"utf-8\">"
                           "<title>%1 - ImmobilienScout24</title></head>\n<body>\n"
                           "<header><a href=\"/\" id=\"is24-logo\">ImmobilienScout24</a></header>\n"
                           "%2</body>\n</html>\n")
                .arg(html(title), body))
        .toUtf8();
}

// A missing or non-numeric value fails toInt and returns fallback unclamped. A number is clamped:
// pages=0 becomes 1 and pages=500 becomes 100.
int queryInt(const QUrlQuery &query, const QString &key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = query.queryItemValue(key).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

// Only .txt and .png get their own types. Everything else, including the ".html" names that
// resourcePage adds, is served as UTF-8 HTML.
QByteArray contentTypeFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (suffix == QLatin1String("png"))
        return "image/png";
    return "text/html; charset=utf-8";
}

// Pages the portal answers with another status than 200, as it does: its bot check with 405
// (the self-clearing one with 202), the page of a gone listing with 404 or 410, and one
// failure of its own with 500. The two bot checks stand in for every page one folder below
// them.
struct StatusPage
{
    const char *path; // the page's path, or the folder of those it stands in for ("/"-ended)
    const char *page; // the resource page served; the path itself when null
    int status;
    // The reason phrase sent with status. All fields point at string literals, so the table owns
    // nothing.
    const char *reason;
};

// The first matching entry wins. A "/"-ended entry matches every path that starts with it:
// "/is24-pruefung/roboter/x" is answered with the resource "/is24-pruefung/roboter" and status
// 405.
const StatusPage statusPages[] = {
    {"/is24-pruefung/roboter/", "/is24-pruefung/roboter", 405, "Method Not Allowed"},
    {"/is24-pruefung/gleich/", "/is24-pruefung/gleich", 202, "Accepted"},
    {"/expose/93000004", nullptr, 404, "Not Found"},
    {"/expose/93000006", nullptr, 410, "Gone"},
    {"/expose/93000007", nullptr, 500, "Internal Server Error"},
};

} // namespace

SamplePortalPages::Reply SamplePortalPages::get(const QUrl &target)
{
    const QString path = target.path();
    for (const StatusPage &entry : statusPages) {
        const QString entryPath = QLatin1String(entry.path);
        // "/"-ended entries are compared as a prefix, all others as the exact path.
        if (entryPath.endsWith(QLatin1Char('/')) ? !path.startsWith(entryPath) : path != entryPath)
            continue;
        // The table's status and reason replace resourcePage's, even when the file is missing and
        // the body stays empty.
        Reply reply = resourcePage(entry.page ? QLatin1String(entry.page) : path);
        reply.status = entry.status;
        reply.reason = entry.reason;
        return reply;
    }
    if (path.startsWith(generatedPrefix)) {
        // The patterns allow one to three digits for a page and one to six for an exposé. As
        // statics they are compiled once.
        static const QRegularExpression resultPage(QStringLiteral("^/is24/gen/seite-(\\d{1,3})$"));
        static const QRegularExpression expose(QStringLiteral("^/is24/gen/expose/(\\d{1,6})$"));
        const QUrlQuery query(target);
        Reply reply;
        if (const auto match = resultPage.match(path); match.hasMatch()) {
            // Defaults are 3 pages of 7. cheaper 0 marks no exposé, since numbers start at 1.
            const int pages = queryInt(query, QStringLiteral("pages"), 3, 1, 100);
            const int perPage = queryInt(query, QStringLiteral("per"), 7, 1, 100);
            const int cheaper = queryInt(query, QStringLiteral("cheaper"), 0, 0, 1000000);
            const int page = match.captured(1).toInt();
            // A page outside 1..pages leaves the body empty, so the reply gets no 200.
            if (page >= 1 && page <= pages)
                reply.body = generatedResultPage(page, pages, perPage, cheaper);
        } else if (const auto match = expose.match(path); match.hasMatch()) {
            const int number = match.captured(1).toInt();
            if (number >= 1)
                reply.body =
                    generatedExpose(number, query.queryItemValue(QStringLiteral("guenstiger")) ==
                                                QLatin1String("1"));
        }
        // An unmatched or rejected generated path keeps the status and reason that Reply starts
        // with.
        if (!reply.body.isEmpty()) {
            reply.status = 200;
            reply.reason = "OK";
        }
        return reply;
    }
    if (path.startsWith(QLatin1String(RealSizePages::Prefix)))
        return realSizePage(target);
    if (path == QLatin1String("/hostile/texte/suche")) {
        Reply reply;
        reply.status = 200;
        reply.reason = "OK";
        reply.body = hostileTextResultPage(
            QUrlQuery(target).queryItemValue(QStringLiteral("lokal"), QUrl::FullyDecoded));
        return reply;
    }
    // Result lists paged by address: "?pagenumber=N" (N from 2) is the page "<path>-N".
    bool numbered = false;
    // "/liste?pagenumber=3" is served from "/liste-3". A value of 1, 0, a non-number or no value
    // at all serves the unnumbered path.
    const int pageNumber =
        QUrlQuery(target).queryItemValue(QStringLiteral("pagenumber")).toInt(&numbered);
    if (numbered && pageNumber >= 2)
        return resourcePage(path + QStringLiteral("-%1").arg(pageNumber));
    return resourcePage(path);
}

SamplePortalPages::Reply SamplePortalPages::realSizePage(const QUrl &target)
{
    static const QRegularExpression resultPage(QStringLiteral("^/is24/gross/seite-(\\d{1,3})$"));
    static const QRegularExpression expose(QStringLiteral("^/is24/gross/expose/(\\d{1,6})$"));
    const QString path = target.path();
    const QUrlQuery query(target);
    Reply reply;
    if (const auto match = resultPage.match(path); match.hasMatch()) {
        // The defaults here are 2 pages of 5, unlike the generated pages' 3 of 7.
        const int pages = queryInt(query, QStringLiteral("pages"), 2, 1, 100);
        const int perPage = queryInt(query, QStringLiteral("per"), 5, 1, 100);
        const int page = match.captured(1).toInt();
        if (page >= 1 && page <= pages)
            reply.body = RealSizePages::resultPage(page, pages, perPage);
    } else if (const auto match = expose.match(path); match.hasMatch()) {
        RealSizePages::Expose what;
        what.number = match.captured(1).toInt();
        const QString without = query.queryItemValue(QStringLiteral("ohne"));
        what.heading = without != QLatin1String("h1");
        // With no ohne, odd numbers show the provider and even ones do not. ohne=h1 shows it for
        // any number, ohne=anbieter hides it, and any other ohne value shows it with the heading.
        what.provider =
            without != QLatin1String("anbieter") && (query.hasQueryItem(QStringLiteral("ohne")) ||
                                                     RealSizePages::providerShownOn(what.number));
        // Number 0 gets no page and therefore no 200.
        if (what.number >= 1)
            reply.body = RealSizePages::expose(what);
    }
    if (!reply.body.isEmpty()) {
        reply.status = 200;
        reply.reason = "OK";
    }
    return reply;
}

SamplePortalPages::Reply SamplePortalPages::resourcePage(const QString &path)
{
    Reply reply;
    // Paths not starting with "/" or containing ".." are refused before any lookup, leaving the
    // reply empty.
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1String("..")))
        return reply;
    QString name = path == QLatin1String("/") ? QStringLiteral("/index") : path;
    // "/" becomes "/index.html" and "/expose/93000004" becomes "/expose/93000004.html". A name
    // with a suffix, such as "/a.txt", is kept as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1String(".html");
    // The ":/" prefix reads from Qt's compiled-in resources, not from disk.
    QFile file(QStringLiteral(":/sampleportal/pages") + name);
    if (!file.open(QIODevice::ReadOnly))
        return reply;
    reply.status = 200;
    reply.reason = "OK";
    reply.contentType = contentTypeFor(name);
    reply.body = file.readAll();
    return reply;
}

QByteArray SamplePortalPages::generatedResultPage(int page, int pages, int perPage, int cheaper)
{
    // The pager links repeat the walk's settings so every page keeps pages, per and cheaper,
    // written as "&amp;" inside href.
    QString query = QStringLiteral("?pages=%1&amp;per=%2").arg(pages).arg(perPage);
    if (cheaper > 0)
        query += QStringLiteral("&amp;cheaper=%1").arg(cheaper);
    QString body =
        QStringLiteral("<h1 data-is24-qa=\"resultlist-headline\">%1 Eigentumswohnungen "
                       "in Generierstadt (Seite %2 von %3)</h1>\n<ul id=\"resultListItems\">\n")
            .arg(pages * perPage)
            .arg(page)
            .arg(pages);
    // Page 2 with 7 per page lists exposés 8 to 14.
    const int first = (page - 1) * perPage + 1;
    for (int number = first; number < first + perPage; ++number) {
        // Only the exposé whose number equals cheaper links with "?guenstiger=1".
        const QString expose =
            QStringLiteral("/is24/gen/expose/%1%2")
                .arg(number)
                .arg(number == cheaper ? QStringLiteral("?guenstiger=1") : QString());
        // The title, Details and contact links of an entry share its address.
        body += QStringLiteral("<li class=\"result-list__listing\"><a href=\"%1\" "
                               "class=\"result-list-entry__brand-title-container\"><h5>Exposé "
                               "%2</h5></a> <a href=\"%1\">Details</a> "
                               "<a href=\"%1#/basicContact/email\">Kontakt</a></li>\n")
                    .arg(expose)
                    .arg(number);
    }
    body += QStringLiteral("</ul>\n<div id=\"pager\"><span>Seite %1 von %2</span>")
                .arg(page)
                .arg(pages);
    if (page > 1) {
        body += QStringLiteral(" <a data-is24-qa=\"paging_bottom_previous\" "
                               "href=\"/is24/gen/seite-%1%2\">Vorherige Seite</a>")
                    .arg(page - 1)
                    .arg(query);
    }
    if (page < pages) {
        body += QStringLiteral(" <a data-is24-qa=\"paging_bottom_next\" "
                               "href=\"/is24/gen/seite-%1%2\">Nächste Seite</a>")
                    .arg(page + 1)
                    .arg(query);
    }
    body += QStringLiteral("</div>\n");
    return pageFrame(QStringLiteral("Erzeugte Trefferliste, Seite %1").arg(page), body);
}

QByteArray SamplePortalPages::generatedExpose(int number, bool cheaper)
{
    static const QStringList kinds = {
        QStringLiteral("Etagenwohnung"), QStringLiteral("Erdgeschosswohnung"),
        QStringLiteral("Dachgeschoss"), QStringLiteral("Maisonette"), QStringLiteral("Apartment")};
    static const QStringList states = {QStringLiteral("Gepflegt"),
                                       QStringLiteral("Renoviert"),
                                       QStringLiteral("Modernisiert"),
                                       QStringLiteral("Neuwertig"),
                                       QStringLiteral("Renovierungsbedürftig"),
                                       QStringLiteral("Saniert")};
    static const QStringList providers = {
        QStringLiteral("Generiert Immobilien GmbH"), QStringLiteral("Beispiel & Söhne Makler"),
        QStringLiteral("Musterhaus Immobilien e.K."), QStringLiteral("Rechenwerk Wohnen KG")};

    // Varied but fixed figures, so every generated exposé has its own yield.
    const int k = number;
    // For k = 3: 23757 % 60 = 57, so price = 375000, or 365000 when cheaper. For k = 5: 39595 % 60
    // = 55, so price = 365000.
    const int price = 90000 + (k * 7919 % 60) * 5000 - (cheaper ? 10000 : 0);
    // For k = 3: 350 + 21 * 10 + 5 = 565, shown as "56,5".
    const int areaTenths = 350 + (k * 37 % 90) * 10 + (k % 2) * 5;
    const int rentPerM2 = 6 + (k * 3 % 7);
    // For k = 3, rentPerM2 = 6 + 9 % 7 = 8 and monthlyRent = 565 * 8 / 10 = 452.
    const int monthlyRent = areaTenths * rentPerM2 / 10;
    const int year = 1950 + (k * 17 % 70);
    // For k = 3 the rooms are 10 + 30 + 5 = 45, shown as "4,5".
    const int roomsTenths = 10 + (k % 5) * 10 + (k % 4 == 3 ? 5 : 0);
    QString provision;
    // k = 3 gives "provisionsfrei", k = 4 the percentage, and k = 5 gives 365000 / 40 = "9.125 €".
    switch (k % 3) {
    case 0:
        provision = QStringLiteral("provisionsfrei");
        break;
    case 1:
        provision = QStringLiteral("3,57 % inkl. MwSt.");
        break;
    default:
        provision = germanInt(price / 40) + QStringLiteral(" €");
        break;
    }
    // For k = 3 this gives "Erzeugtes Exposé 3: Maisonette, 4,5 Zimmer".
    const QString title = QStringLiteral("Erzeugtes Exposé %1: %2, %3 Zimmer")
                              .arg(k)
                              .arg(kinds.at(k % kinds.size()), germanTenths(roomsTenths));
    const QString provider = providers.at(k % providers.size());

    QString body = QStringLiteral("<h1 id=\"expose-title\">%1</h1>\n").arg(html(title));
    body += QStringLiteral(
                "<div class=\"address-block\"><div class=\"block\">Teststraße %1, (zur "
                "Karte)</div><div class=\"zip-region-and-country\">%2 Generierstadt</div></div>\n")
                .arg(k)
                .arg(10000 + k % 90000);
    // Only the value is escaped. Its qa class is what a reader of the page matches.
    const auto figure = [](const QString &qa, const QString &label, const QString &text) {
        return QStringLiteral("<dt>%1</dt><dd class=\"is24qa-%2 grid-item three-fifths\">%3</dd>\n")
            .arg(label, qa, html(text));
    };
    body += QStringLiteral("<dl>\n");
    body += figure(QStringLiteral("kaufpreis"), QStringLiteral("Kaufpreis"),
                   germanInt(price) + QStringLiteral(" €"));
    body +=
        figure(QStringLiteral("mieteinnahmen-pro-monat"), QStringLiteral("Mieteinnahmen pro Monat"),
               germanInt(monthlyRent) + QStringLiteral(" €"));
    body += figure(QStringLiteral("provision"), QStringLiteral("Provision für Käufer"), provision);
    body += figure(QStringLiteral("objektart"), QStringLiteral("Objektart"),
                   kinds.at(k % kinds.size()));
    body += figure(QStringLiteral("wohnflaeche-ca"), QStringLiteral("Wohnfläche ca."),
                   germanTenths(areaTenths) + QStringLiteral(" m²"));
    body += figure(QStringLiteral("zimmer"), QStringLiteral("Zimmer"), germanTenths(roomsTenths));
    body += figure(QStringLiteral("baujahr"), QStringLiteral("Baujahr"), QString::number(year));
    body += figure(QStringLiteral("objektzustand"), QStringLiteral("Objektzustand"),
                   states.at(k % states.size()));
    body += QStringLiteral("</dl>\n");
    // The same index, k % 4, picks both the provider's name and its imprint address.
    body += QStringLiteral(
                "<div class=\"realtor-box\"><div id=\"is24-expose-realtor-box-company-mame\" "
                "class=\"font-bold\">%1</div>\n<a id=\"is24-ex-imprint-link\" "
                "href=\"/is24/anbieter/generiert-%2/impressum\">Impressum</a></div>\n")
                .arg(html(provider))
                .arg(k % providers.size());
    return pageFrame(title, body);
}

// ---- Hostile pages --------------------------------------------------------------------------

QByteArray SamplePortalPages::hostileTextResultPage(const QString &localFolder)
{
    // The folder and the fixed file name are turned into a fully encoded file URL. Its path
    // contains "/expose/", like the other links.
    const QUrl localFile = QUrl::fromLocalFile(localFolder + QStringLiteral("/expose/lokal.html"));
    // Each link's address contains "/expose/", so the result walk takes it for an exposé.
    const QStringList links = {
        QStringLiteral("/hostile/texte/expose/lang"),
        QStringLiteral("javascript:document.getElementById('expose-title').textContent="
                       "'Skript der Trefferliste';void 0//expose/js"),
        QStringLiteral("/hostile/texte/expose/formel"),
        localFile.toString(QUrl::FullyEncoded),
        QStringLiteral("/hostile/texte/expose/zahlen"),
    };
    QString body = QStringLiteral("<h1 data-is24-qa=\"resultlist-headline\">Feindliche Texte</h1>\n"
                                  "<ul id=\"resultListItems\">\n");
    // Each address is escaped, so quotes in the script link cannot end the href attribute.
    for (const QString &link : links)
        body += QStringLiteral("<li><a href=\"%1\">Exposé</a></li>\n").arg(html(link));
    body += QStringLiteral("</ul>\n");
    return pageFrame(QStringLiteral("Feindliche Texte"), body);
}

#include "harvest/immonet/ImmonetHarvester.h"

#include "browser/ElementReaders.h"
#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/PageError.h"
#include "harvest/MessagePump.h"
#include "harvest/PageElements.h"
#include "harvest/RowRules.h"
#include "harvest/SearchGuard.h"
#include "harvest/SearchWindow.h"
#include "harvest/immonet/ImmonetRow.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/NumberText.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <utility>

namespace {

bool startsWith(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseSensitive);
}

} // namespace

ImmonetHarvester::ImmonetHarvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                                   ResultListModel &list)
    : m_browser(browser), m_pump(pump), m_window(window), m_list(list), m_waits(pump, window)
{
}

QString ImmonetHarvester::progressCaption(int gefunden)
{
    return QStringLiteral("Verarbeite... Gefunden: ") + QString::number(gefunden);
}

void ImmonetHarvester::run()
{
    SearchGuard guard(m_window);
    if (!guard.started())
        return;

    const QString savedCaption = m_window.caption();
    m_window.setBreakit(false);
    m_document.reset();
    m_lastTitle.clear();
    m_skipped = 0;

    openFirstListing();
    for (;;) {
        m_window.setCaption(progressCaption(m_list.count()));
        m_waits.PauseWithMessages(PageWaits::SettleMs);
        try {
            std::shared_ptr<IHTMLElementCollection> headings;
            if (!m_waits.WaitForHeading(m_browser, m_document, headings))
                break; // stopped while no heading showed
            const auto first = headings->item(0);
            if (!first)
                throw PageError(
                    QStringLiteral("Die erste Überschrift der Seite ließ sich nicht lesen."));
            m_lastTitle = first->innerText();
            readExpose();
        } catch (const PageError &) {
            // This exposé gives no row; the walk goes on from its next-listing control.
            ++m_skipped;
        }
        if (!clickNextListing() || m_window.breakit())
            break;
    }
    m_window.setCaption(Is24Harvester::closingCaption(savedCaption, m_skipped));
}

void ImmonetHarvester::openFirstListing()
{
    m_document = m_browser.Document();
    // Only this one link is ever clicked; without one, the listing cycles read whatever the
    // browser shows.
    if (const auto link = firstWithIdPrefix(*m_document, QStringLiteral("a"),
                                            QLatin1String(ExposeLinkIdPrefix))) {
        link->click();
        m_waits.PauseWithMessages(PageWaits::SettleMs);
        m_waits.WaitForNewHeading(*m_document, m_lastTitle);
    }
}

void ImmonetHarvester::readExpose()
{
    ImmonetExpose expose;
    expose.Titel = m_lastTitle;
    expose.Anbieter = findProvider();
    readFigures(expose);
    rowStep(expose);
}

QString ImmonetHarvester::findProvider()
{
    const auto box = PageWaits::WaitForIdPrefix(m_pump, *m_document, QStringLiteral("div"),
                                                QLatin1String(ProviderIdPrefix));
    return box ? box->innerText() : QString();
}

void ImmonetHarvester::readFigures(ImmonetExpose &expose)
{
    const QChar sep = m_list.decimalSeparator();
    // Every marker is tested on every element of its tag; the last match wins.
    forEachElement(*elementsOf(*m_document, QStringLiteral("div")), [&](IHTMLElement &div) {
        const QString id = div.getAttribute(QStringLiteral("id"));
        if (startsWith(id, "kfprice"))
            expose.Preis = NumberText::truncated(GetElementFloat(div, sep));
        if (startsWith(id, "kffirstarea"))
            expose.Wohnflaeche = GetElementFloat(div, sep);
        if (startsWith(id, "kfrooms"))
            expose.Zimmer = NumberText::truncated(GetElementFloat(div, sep));
    });
    forEachElement(*elementsOf(*m_document, QStringLiteral("span")), [&](IHTMLElement &span) {
        const QString id = span.getAttribute(QStringLiteral("id"));
        if (startsWith(id, "priceid_14"))
            expose.Miete = NumberText::truncated(GetElementFloat(span, sep));
        if (startsWith(id, "priceid_13"))
            expose.Garage = NumberText::truncated(GetElementFloat(span, sep));
        if (startsWith(id, "yearbuild"))
            expose.Baujahr = GetElementInt(span);
        if (startsWith(id, "objectstatecategoryValue"))
            expose.Zustand = span.innerText();
    });
}

void ImmonetHarvester::rowStep(const ImmonetExpose &expose)
{
    // The settings are read once, when the row is built.
    const HarvestSettings settings = m_window.settingsValues();
    // Everything is read before the row is added: a failing read gives no row.
    const QString locationUrl = m_browser.LocationURL();
    QString bodyText;
    if (const auto body = m_document->body())
        bodyText = body->innerText();
    m_list.addRow(ImmonetRow::listing(expose, settings, locationUrl,
                                      RowRules::mentionsForeclosure(bodyText)));
    m_list.sort();
}

bool ImmonetHarvester::clickNextListing()
{
    try {
        return clickNextListingControl();
    } catch (const PageError &) {
        // A page that does not answer shows no way on: the walk ends as after the last one.
        return false;
    }
}

bool ImmonetHarvester::clickNextListingControl()
{
    const auto control =
        firstElement(*elementsOf(*m_document, QStringLiteral("a")), [](IHTMLElement &link) {
            try {
                return startsWith(link.getAttribute(QStringLiteral("classname")),
                                  NextListingClassPrefix);
            } catch (const PageError &) {
                return false; // an element whose class cannot be read is not the control
            }
        });
    if (!control)
        return false;
    control->click();
    m_waits.PauseWithMessages(PageWaits::SettleMs);
    // The document held since the heading wait, not fetched again.
    m_waits.WaitForNewHeading(*m_document, m_lastTitle);
    return true;
}

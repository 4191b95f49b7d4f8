#include "harvest/is24/Is24Harvester.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/PageError.h"
#include "harvest/HeadingWatch.h"
#include "harvest/MessagePump.h"
#include "harvest/RowRules.h"
#include "harvest/SearchGuard.h"
#include "harvest/SearchWindow.h"
#include "harvest/is24/Is24ExposeReader.h"
#include "harvest/is24/Is24PageKind.h"
#include "harvest/is24/Is24ResultPager.h"
#include "harvest/is24/Is24Row.h"
#include "harvest/is24/Is24Terms.h"
#include "lists/ResultListModel.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// The page's kind; a page that cannot be asked counts as a listing still loading.
Is24PageKind::Kind kindOf(IHTMLDocument2 &document, bool hasHeading)
{
    try {
        return Is24PageKind::of(document, hasHeading);
    } catch (const PageError &) {
        return Is24PageKind::Kind::Listing;
    }
}

// The kind of the page the browser shows now, fetched afresh; heading tells whether it shows
// an "h1". A failing page call is not absorbed.
Is24PageKind::Kind kindShown(IWebBrowser2 &browser, bool &heading)
{
    const auto document = browser.Document();
    heading = document->all()->tags(QStringLiteral("h1"))->length() > 0;
    return Is24PageKind::of(*document, heading);
}

} // namespace

// Tells the heading wait what a page without a heading is: a bot check is waited out, a
// withdrawn or missing exposé ends the wait.
class Is24Harvester::PageWatch : public HeadingWatch
{
public:
    PageWatch(Is24Harvester &harvester, bool expose) : m_harvester(harvester), m_expose(expose) {}

    Verdict noHeading(IHTMLDocument2 &document) override
    {
        switch (kindOf(document, false)) {
        case Is24PageKind::Kind::BotCheck:
            m_harvester.waitOutBotCheck();
            return Verdict::Waited;
        case Is24PageKind::Kind::Withdrawn:
            return m_expose ? Verdict::Leave : Verdict::Wait;
        case Is24PageKind::Kind::Listing:
            break;
        }
        return Verdict::Wait;
    }

private:
    Is24Harvester &m_harvester;
    bool m_expose;
};

Is24Harvester::Is24Harvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                             ResultListModel &list)
    : m_browser(browser), m_pump(pump), m_window(window), m_list(list), m_waits(pump, window)
{
}

QString Is24Harvester::progressCaption(int gefunden, qint32 durchsucht, int step)
{
    return QStringLiteral("Verarbeite... Gefunden: %1; Durchsucht: %2 Status %3")
        .arg(gefunden)
        .arg(durchsucht)
        .arg(step);
}

QString Is24Harvester::closingCaption(const QString &caption, int skipped)
{
    if (skipped <= 0)
        return caption;
    return caption +
           (skipped == 1
                ? QStringLiteral(" – 1 Exposé nicht geladen, übersprungen")
                : QStringLiteral(" – %1 Exposés nicht geladen, übersprungen").arg(skipped));
}

QString Is24Harvester::withoutSkipNote(const QString &caption)
{
    static const QRegularExpression note(
        QStringLiteral(" – \\d+ Exposés? nicht geladen, übersprungen$"));
    QString plain = caption;
    plain.remove(note);
    return plain;
}

QString Is24Harvester::botCheckCaption()
{
    return QStringLiteral("Sicherheitsabfrage im Browser lösen, dann geht die Suche weiter");
}

void Is24Harvester::ShowProgress(int step)
{
    m_window.setCaption(progressCaption(m_list.count(), Durchsucht, step));
}

void Is24Harvester::run()
{
    const SearchGuard guard(m_window);
    if (!guard.started())
        return;

    // The search's own state; nothing of an earlier search is kept.
    ExposeLinks.clear();
    m_document.reset();
    m_data = ExposeData();
    Durchsucht = 0;
    m_skipped = 0;

    const QString savedCaption = withoutSkipNote(m_window.caption());
    m_window.setBreakit(false);

    if (walkResultPages()) {
        m_window.exposesFound(ExposeLinks.links());
        readExposes();
    }

    // End of search, also after a stop.
    m_window.setCaption(closingCaption(savedCaption, m_skipped));
    m_window.autosave();
    ExposeLinks.clear();
    m_document.reset();
}

bool Is24Harvester::walkResultPages()
{
    // The addresses of the result pages read so far: a later layout's paging that leads to
    // one of them again ends the walk.
    QSet<QString> shown;
    PageWatch resultWatch(*this, false);
    bool nextPage = false;
    do {
        nextPage = false;
        try {
            // The links as the cycle begins: its pause counts toward their steady time.
            const quint32 cycleStart = m_pump.tickCount();
            const QString linksAtStart = linkDigest();
            m_waits.PauseWithMessages(PageWaits::SettleMs);
            std::shared_ptr<IHTMLElementCollection> headings;
            if (waitForListingPage(false, headings) == PageWait::Stopped)
                return false;
            settleResultPage(linksAtStart, cycleStart);
            // m_document is the document the heading wait fetched last; it shows this page.
            const auto links = m_document->all()->tags(QStringLiteral("a"));
            // The later layouts' paging acts only where the first layout's control is missing.
            int laterControl = -1;
            bool laterPaging = false;
            QString address;
            if (!Is24ResultPager::hasFirstLayoutControl(*links)) {
                address = m_browser.LocationURL();
                if (shown.contains(address))
                    break;
                shown.insert(address);
                laterPaging = true;
                laterControl = Is24ResultPager::laterNextControl(*m_document, *links);
            }
            const int count = links->length();
            for (int i = 0; i < count; ++i) {
                const auto link = links->item(i);
                if (!link)
                    continue;
                ExposeLinks.collect(link->getAttribute(QStringLiteral("href")));
                try {
                    if (i == laterControl || link->getAttribute(QStringLiteral("data-is24-qa"))
                                                 .startsWith(QLatin1String("paging_bottom_next"))) {
                        nextPage = true;
                        link->click();
                        m_waits.PauseWithMessages(PageWaits::SettleMs);
                        // The document of this page, held: the title is still empty in the walk.
                        m_waits.WaitForNewHeading(*m_document, m_data.Titel, &resultWatch);
                        // Links after the next-page control are not collected.
                        break;
                    }
                } catch (const PageError &) {
                    // Not the next-page control, or its click failed; a flag set stays set.
                }
            }
            // The newest layout pages by address, once all links of the page are collected.
            if (laterPaging && laterControl < 0) {
                const auto position = Is24ResultPager::pageOfPages(*m_document, address);
                if (position && position->page < position->pages) {
                    const QString next =
                        Is24ResultPager::addressOfPage(address, position->page + 1);
                    if (!shown.contains(next)) {
                        nextPage = true;
                        m_browser.Navigate(next);
                        m_waits.PauseWithMessages(PageWaits::SettleMs);
                        m_waits.WaitForNewHeading(*m_document, m_data.Titel, &resultWatch);
                    }
                }
            }
        } catch (const PageError &) {
            // A result page that does not answer ends the walk; what was found is read.
            return true;
        }
    } while (nextPage && !m_window.breakit());
    return true;
}

QString Is24Harvester::linkDigest()
{
    return m_browser.Document()->attributeDigest(QStringLiteral("a"), QStringLiteral("href"));
}

bool Is24Harvester::anyExposeLink()
{
    const auto links = m_browser.Document()->all()->tags(QStringLiteral("a"));
    const int count = links->length();
    for (int i = 0; i < count; ++i) {
        const auto link = links->item(i);
        if (link && ExposeLinkList::isExposeAddress(link->getAttribute(QStringLiteral("href"))))
            return true;
    }
    return false;
}

void Is24Harvester::settleResultPage(QString linkDigest, quint32 steadySince)
{
    const quint32 headingAt = m_pump.tickCount();
    // Whether the links as last seen hold an exposé's address: read once for each set of
    // links, when it matters; every other look compares the small digest only.
    bool exposeKnown = false;
    bool anyExpose = false;
    for (;;) {
        const quint32 now = m_pump.tickCount();
        if (PageWaits::elapsed(headingAt, now) >= ResultSettleLimitMs || m_window.breakit())
            return;
        QString current = this->linkDigest();
        if (current != linkDigest) {
            linkDigest = std::move(current);
            steadySince = now;
            exposeKnown = false;
        }
        const quint32 steady = PageWaits::elapsed(steadySince, now);
        // A page without any exposé link yet is given the whole time: its list may come
        // from a script after the page has loaded.
        if (steady >= LinksSteadyMs && m_browser.loadState() != IWebBrowser2::LoadState::Loading) {
            if (!exposeKnown) {
                anyExpose = anyExposeLink();
                exposeKnown = true;
            }
            if (anyExpose)
                return;
        }
        // The next look at its time, however many events the page sends meanwhile.
        const quint32 sinceHeading = PageWaits::elapsed(headingAt, now);
        PageWaits::sleepUntil(m_pump, headingAt,
                              sinceHeading +
                                  std::min({PageWaits::PollIntervalMs * 2,
                                            steady < LinksSteadyMs ? LinksSteadyMs - steady
                                                                   : PageWaits::PollIntervalMs,
                                            ResultSettleLimitMs - sinceHeading}));
    }
}

void Is24Harvester::readExposes()
{
    Durchsucht = 0;
    // By index: the list does not change during the loop.
    for (qsizetype i = 0; i < ExposeLinks.links().size(); ++i) {
        // A stop during the walk ends the search before the first exposé.
        if (m_window.breakit())
            return;
        const QString link = ExposeLinks.links().at(i);
        ExposeOutcome outcome = ExposeOutcome::LoadFailed;
        try {
            outcome = readExpose(link);
            if (outcome == ExposeOutcome::LoadFailed) {
                outcome = m_waits.PauseUnlessStopped(RetryPauseMs) ? readExpose(link)
                                                                   : ExposeOutcome::Stopped;
            }
        } catch (const PageError &) {
            // The page did not answer within its time, or a stop broke off the call: this
            // exposé gives no row.
            outcome = m_window.breakit() ? ExposeOutcome::Stopped : ExposeOutcome::LoadFailed;
        }
        if (outcome == ExposeOutcome::Stopped)
            return;
        if (outcome == ExposeOutcome::LoadFailed)
            ++m_skipped;
    }
}

Is24Harvester::ExposeOutcome Is24Harvester::readExpose(const QString &link)
{
    m_browser.Navigate(link);
    m_waits.PauseWithMessages(PageWaits::SettleMs);
    if (!m_waits.WaitForLoad(m_browser, ExposeLoadLimitMs))
        return ExposeOutcome::Stopped;
    const IWebBrowser2::LoadState load = m_browser.loadState();
    // A failed load is judged by what it shows: the portal sends its bot check with 405
    // (or 403, 429) and a gone listing's page with 404 or 410, and these go on as they do
    // when sent with 200. Any other error page is never read as the exposé.
    if (load == IWebBrowser2::LoadState::Failed && !showsPortalNotice())
        return ExposeOutcome::LoadFailed;
    // The document held from the page before, not fetched again.
    PageWatch exposeWatch(*this, true);
    m_waits.WaitForNewHeading(*m_document, m_data.Titel, &exposeWatch);
    if (m_window.breakit())
        return ExposeOutcome::Stopped;
    if (load == IWebBrowser2::LoadState::Loading) {
        // Not loaded within its time: read only when the exposé's own heading shows already
        // (a page still fetching some part of it), never the page before.
        const auto headings = m_browser.Document()->all()->tags(QStringLiteral("h1"));
        const auto first = headings->length() > 0 ? headings->item(0) : nullptr;
        const QString title = first ? first->innerText() : QString();
        if (title.isEmpty() || title == m_data.Titel)
            return ExposeOutcome::LoadFailed;
    }
    ShowProgress(1);
    ++Durchsucht;
    m_waits.PauseWithMessages(PageWaits::SettleMs);
    std::shared_ptr<IHTMLElementCollection> headings;
    if (m_window.breakit())
        return ExposeOutcome::Stopped;
    const PageWait page = waitForListingPage(true, headings);
    if (page == PageWait::Stopped)
        return ExposeOutcome::Stopped;
    // A withdrawn or missing listing gives no row; nor does the page before, shown again
    // when the exposé showed no heading in time. Both count as searched.
    if (page == PageWait::NotListing)
        return ExposeOutcome::Read;
    ShowProgress(2);
    const auto heading = headings->item(0);
    m_data.Titel = heading ? heading->innerText() : QString();
    // The page's script data, read once when a step needs it.
    Is24ExposeReader::ScriptCache script;
    Is24ExposeReader::findProvider(*m_document, m_pump, m_data, script,
                                   [this] { return m_window.breakit(); });
    if (m_window.breakit())
        return ExposeOutcome::Stopped;
    ShowProgress(3);
    Is24ExposeReader::readAddress(*m_document, m_data, script);
    ShowProgress(4);
    const auto found =
        Is24ExposeReader::readFigures(*m_document, m_data, m_list.decimalSeparator());
    if (!found.rent || !found.price || !found.year || !found.livingArea || !found.rooms)
        Is24ExposeReader::fillFromScriptData(m_data, found,
                                             Is24ExposeReader::scriptOf(*m_document, script));
    // The exposé's terms: the script data's classification first, then the page's texts.
    Is24Terms::settle(m_data, Is24ExposeReader::scriptOf(*m_document, script),
                      m_list.searchAddress(), m_list.decimalSeparator());
    ShowProgress(5);
    Is24ExposeReader::readImprint(*m_document, m_data);
    ShowProgress(6);
    rowStep();
    return ExposeOutcome::Read;
}

Is24Harvester::PageWait
Is24Harvester::waitForListingPage(bool expose, std::shared_ptr<IHTMLElementCollection> &headings)
{
    PageWatch watch(*this, expose);
    bool wentBack = false;
    for (;;) {
        if (!m_waits.WaitForHeading(m_browser, m_document, headings, &watch))
            return PageWait::Stopped;
        wentBack = wentBack || m_waits.wentBack();
        if (m_waits.leftWithoutHeading())
            return PageWait::NotListing;
        switch (kindOf(*m_document, true)) {
        case Is24PageKind::Kind::BotCheck:
            waitOutBotCheck();
            if (m_window.breakit())
                return PageWait::Stopped;
            continue;
        case Is24PageKind::Kind::Withdrawn:
            if (expose)
                return PageWait::NotListing;
            break;
        case Is24PageKind::Kind::Listing:
            break;
        }
        return expose && wentBack ? PageWait::NotListing : PageWait::Listing;
    }
}

void Is24Harvester::waitOutBotCheck()
{
    const QString caption = m_window.caption();
    m_window.setCaption(botCheckCaption());
    m_window.alertUser();
    // The page is left alone (never reloaded) until the user has solved it or it has
    // cleared itself and the browser shows the page asked for.
    while (!m_window.breakit()) {
        m_waits.PauseWithMessages(BotCheckLookMs);
        try {
            bool heading = false;
            const auto kind = kindShown(m_browser, heading);
            if (kind != Is24PageKind::Kind::BotCheck &&
                (heading || kind == Is24PageKind::Kind::Withdrawn))
                break;
        } catch (const PageError &) {
            // A page on its way; look again.
        }
    }
    m_window.setCaption(caption);
}

bool Is24Harvester::showsPortalNotice()
{
    try {
        bool heading = false;
        return kindShown(m_browser, heading) != Is24PageKind::Kind::Listing;
    } catch (const PageError &) {
        // An error page that does not answer is no page of the portal's.
        return false;
    }
}

void Is24Harvester::rowStep()
{
    // Read now: a setting changed during the waits counts from this row on.
    const HarvestSettings settings = m_window.settingsValues();
    const Listing::RentSource rentSource = Is24Row::applyRentRule(m_data, settings);
    if (Is24Row::skippedByFilters(m_data, settings))
        return;
    const QString locationUrl = m_browser.LocationURL();
    // Of the body's text only this is read: the page answers it without sending the text.
    const bool foreclosure = RowRules::mentionsForeclosure(*m_document);
    m_list.addRow(Is24Row::listing(m_data, settings, locationUrl, foreclosure, rentSource));
    m_list.sort();
    ShowProgress(7);
}

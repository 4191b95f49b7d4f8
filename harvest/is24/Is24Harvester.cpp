#include "harvest/is24/Is24Harvester.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/PageError.h"
#include "harvest/BrowserEmulation.h"
#include "harvest/SearchGuard.h"
#include "harvest/SearchWindow.h"
#include "harvest/is24/Is24ExposeReader.h"
#include "harvest/is24/Is24ResultPager.h"
#include "harvest/is24/Is24Row.h"
#include "lists/ResultListModel.h"

#include <QSet>

#include <utility>

Is24Harvester::Is24Harvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                             ResultListModel &list, Registry &registry, QString programFileName)
    : m_browser(browser), m_pump(pump), m_window(window), m_list(list), m_registry(registry),
      m_programFileName(std::move(programFileName)), m_waits(pump, window)
{
}

QString Is24Harvester::progressCaption(int gefunden, qint32 durchsucht, int step)
{
    return QStringLiteral("Verarbeite... Gefunden: %1; Durchsucht: %2 Status %3")
        .arg(gefunden)
        .arg(durchsucht)
        .arg(step);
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

    writeBrowserEmulation(m_registry, m_programFileName);
    const QString savedCaption = m_window.caption();
    m_window.setBreakit(false);

    if (walkResultPages())
        readExposes();

    // End of search, also after a stop.
    m_window.setCaption(savedCaption);
    m_window.autosave();
    ExposeLinks.clear();
    m_document.reset();
}

bool Is24Harvester::walkResultPages()
{
    // The addresses of the result pages read so far: a later layout's paging that leads to
    // one of them again ends the walk.
    QSet<QString> shown;
    bool nextPage = false;
    do {
        m_waits.PauseWithMessages(1000);
        std::shared_ptr<IHTMLElementCollection> headings;
        if (!m_waits.WaitForHeading(m_browser, m_document, headings))
            return false;
        nextPage = false;
        m_document = m_browser.Document();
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
                    m_waits.PauseWithMessages(1000);
                    // The document of this page, held: the title is still empty in the walk.
                    m_waits.WaitForNewHeading(*m_document, m_data.Titel);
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
                const QString next = Is24ResultPager::addressOfPage(address, position->page + 1);
                if (!shown.contains(next)) {
                    nextPage = true;
                    m_browser.Navigate(next);
                    m_waits.PauseWithMessages(1000);
                    m_waits.WaitForNewHeading(*m_document, m_data.Titel);
                }
            }
        }
    } while (nextPage && !m_window.breakit());
    return true;
}

void Is24Harvester::readExposes()
{
    Durchsucht = 0;
    // By index: the list does not change during the loop.
    for (qsizetype i = 0; i < ExposeLinks.links().size(); ++i) {
        m_browser.Navigate(ExposeLinks.links().at(i));
        m_waits.PauseWithMessages(1000);
        // The document held from the page before, not fetched again.
        m_waits.WaitForNewHeading(*m_document, m_data.Titel);
        ShowProgress(1);
        ++Durchsucht;
        m_waits.PauseWithMessages(1000);
        std::shared_ptr<IHTMLElementCollection> headings;
        if (!m_waits.WaitForHeading(m_browser, m_document, headings))
            return;
        ShowProgress(2);
        const auto heading = headings->item(0);
        m_data.Titel = heading ? heading->innerText() : QString();
        // The page's script data, read once when a step needs it.
        Is24ExposeReader::ScriptCache script;
        Is24ExposeReader::findProvider(*m_document, m_pump, m_data, script);
        ShowProgress(3);
        Is24ExposeReader::readAddress(*m_document, m_data, script);
        ShowProgress(4);
        const auto found =
            Is24ExposeReader::readFigures(*m_document, m_data, m_list.decimalSeparator());
        if (!found.rent || !found.price || !found.year || !found.livingArea || !found.rooms)
            Is24ExposeReader::fillFromScriptData(m_data, found,
                                                 Is24ExposeReader::scriptOf(*m_document, script));
        ShowProgress(5);
        Is24ExposeReader::readImprint(*m_document, m_data);
        ShowProgress(6);
        rowStep();
        if (m_window.breakit())
            return;
    }
}

void Is24Harvester::rowStep()
{
    // Read now: a setting changed during the waits counts from this row on.
    const HarvestSettings settings = m_window.settingsValues();
    Is24Row::applyRentRule(m_data, settings);
    if (Is24Row::skippedByFilters(m_data, settings))
        return;
    const QString locationUrl = m_browser.LocationURL();
    const QString bodyText = m_document->body()->innerText();
    m_list.addRow(
        Is24Row::cells(m_data, settings, locationUrl, bodyText, m_list.decimalSeparator()));
    m_list.sort();
    ShowProgress(7);
}

/*
 * Implements SearchTab for one portal tab by driving that tab's browser, address edit and result
 * list. openAddress hands the work to the tab. openAndWait puts the address in the edit,
 * navigates, waits for the load and reports one outcome in Opened. findYields runs the stored
 * PortalSearch over the browser, a message pump and the list inside the error guard, then emits
 * searchEnded. Searches and waits use the pump set through setPump, or else a QtMessagePump made
 * for that call.
 */
#include "app/window/PortalSearchRun.h"

#include "app/platform/ErrorReport.h"
#include "app/window/PortalTab.h"
#include "browser/PageError.h"
#include "browser/webengine/PageAccessibilityPause.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "harvest/PageWaits.h"
#include "harvest/QtMessagePump.h"
#include "harvest/SearchWindow.h"
#include "lists/ResultListModel.h"

#include <QLineEdit>

#include <utility>

PortalSearchRun::PortalSearchRun(PortalTab &tab, SearchWindow &window, PortalSearch search,
                                 QObject *parent)
    : QObject(parent), m_tab(tab), m_window(window), m_search(std::move(search))
{
    setObjectName(tab.objectName());
}

void PortalSearchRun::openAddress()
{
    m_tab.openAddress();
}

SearchTab::Opened PortalSearchRun::openAndWait(const QString &address, quint32 limitMs)
{
    // Each path fills one outcome: error when Navigate throws or the load failed, stopped when the
    // wait returned false, loaded otherwise.
    Opened opened;
    WebEngineBrowser &browser = m_tab.browser();
    m_tab.controls().address->setText(address);
    try {
        browser.Navigate(address);
    } catch (const PageError &error) {
        opened.error = error.message();
        return opened;
    }
    // This pump is built on every call but is used only when setPump gave none.
    QtMessagePump programPump;
    PageWaits waits(m_pump ? *m_pump : programPump, m_window);
    if (!waits.WaitForLoad(browser, limitMs))
        opened.stopped = true;
    else if (browser.loadState() == IWebBrowser2::LoadState::Failed)
        opened.error = browser.loadError();
    else
        opened.loaded = true;
    return opened;
}

void PortalSearchRun::findYields()
{
    // The pump dispatches events during the search, so findYields can be entered again; the
    // previous flag is restored afterwards, so searching() stays true until the outermost call
    // returns.
    const bool nested = m_searching;
    m_searching = true;
    // The guard reports an escaping error, so the flag restore and searchEnded below still run
    // after a failed search.
    ErrorReport::guard(m_tab.dialogParent(), [&] {
        WebEngineBrowser &browser = m_tab.browser();
        m_tab.list().setSearchAddress(browser.LocationURL());
        // The exposés the search reads in passing get no accessibility tree; the page shown
        // at its end gets one again.
        const PageAccessibilityPause pause;
        QtMessagePump programPump;
        m_search(browser, m_pump ? *m_pump : programPump, m_tab.list());
    });
    m_searching = nested;
    emit searchEnded();
}

#pragma once

#include "harvest/PageWaits.h"
#include "harvest/is24/ExposeData.h"
#include "harvest/is24/ExposeLinkList.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class IHTMLDocument2;
class IHTMLElementCollection;
class IWebBrowser2;
class MessagePump;
class ResultListModel;
class SearchWindow;

// The search of the ImmobilienScout24 tab, run by its "Renditen finden" button: walks the
// result pages that the browser shows, collecting every exposé address, then reads each
// exposé and adds its row to the list. It waits only through the message pump and looks at
// breakit once per result page and once per exposé.
//
// A page is judged by what it shows, never by its status alone: the portal's bot check is
// waited out and a withdrawn or missing listing gives no row but counts as searched, also
// when their pages come with an error status (405, 404, 410). A page that fails or does not
// answer costs no more than its own row: an exposé whose load failed otherwise (another
// error page, network error, redirect loop, no end of the load within ExposeLoadLimitMs) is
// tried once more after RetryPauseMs, then skipped; an exposé whose page does not answer a
// call (PageError) is skipped; a result page that does not answer ends the walk, and the
// exposés found so far are read. Skipped exposés give no row; their number shows in the
// caption after the search. The caption and the autosave come at the end as always.
class Is24Harvester
{
public:
    Is24Harvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                  ResultListModel &list);

    // Runs a complete search and returns when it has ended. Starts nothing while another
    // search of the window runs (a press of "Renditen finden" during a wait).
    void run();

    // The longest wait for an exposé's load after the pause that follows Navigate, in ms.
    static constexpr quint32 ExposeLoadLimitMs = 20000;
    // The pause before a failed exposé is tried a second time, in ms.
    static constexpr quint32 RetryPauseMs = 3000;
    // A result page is read once it has loaded and its links have not changed for
    // LinksSteadyMs, counted from the start of its cycle; at most ResultSettleLimitMs after
    // its heading showed.
    static constexpr quint32 LinksSteadyMs = 1000;
    static constexpr quint32 ResultSettleLimitMs = 10000;

    // The progress caption of step k (1 to 7).
    static QString progressCaption(int gefunden, qint32 durchsucht, int step);
    // The caption after a search: the window's own, followed by the number of skipped
    // exposés when there were any.
    static QString closingCaption(const QString &caption, int skipped);
    // The window's caption without the note of skipped exposés of an earlier search.
    static QString withoutSkipNote(const QString &caption);

    // The exposés of the last run that gave no row because their page failed.
    int skipped() const { return m_skipped; }

    // How often the bot check is looked at while the user solves it, in ms.
    static constexpr quint32 BotCheckLookMs = 250;
    // The caption while the browser shows the portal's bot check.
    static QString botCheckCaption();

private:
    class PageWatch;
    // How waiting for a result page or an exposé ended.
    enum class PageWait
    {
        Listing,    // the page shows its heading
        NotListing, // a withdrawn or missing listing, or the heading wait went back
        Stopped,    // a stop ended the wait
    };
    // PauseWithMessages is the caller's; this is the heading wait with the bot check waited
    // out wherever it shows, and for an exposé a withdrawn or missing listing told apart.
    PageWait waitForListingPage(bool expose, std::shared_ptr<IHTMLElementCollection> &headings);
    // Shows the bot check caption, draws the user's attention and waits, sleeping, until
    // the browser shows a page with a heading that is no bot check (or a withdrawn
    // listing), or a stop; then puts the caption back.
    void waitOutBotCheck();
    // Whether the browser shows the portal's bot check or its page of a withdrawn or
    // missing listing, whatever status the page came with.
    bool showsPortalNotice();

    // The page cycles; false when a stop ended a heading wait, which ends the search.
    bool walkResultPages();
    // The exposé loop; returns when all are read, after a stop, or when a stop ended a
    // heading wait.
    void readExposes();
    enum class ExposeOutcome
    {
        Read,       // its row step ran
        LoadFailed, // worth a second try
        Stopped,    // a stop ended a wait: the search ends
    };
    // One visit of an exposé: load, waits, reading steps and row step.
    ExposeOutcome readExpose(const QString &link);
    // After a result page's heading: until the page has loaded and its links stayed the same
    // for LinksSteadyMs since steadySince (when links were last seen as linkDigest).
    void settleResultPage(QString linkDigest, quint32 steadySince);
    // What stands for the addresses of the page's links: it changes whenever they do.
    QString linkDigest();
    // Whether one of the page's links is an exposé's address.
    bool anyExposeLink();
    void rowStep();
    void ShowProgress(int step);

    IWebBrowser2 &m_browser;
    MessagePump &m_pump;
    SearchWindow &m_window;
    ResultListModel &m_list;
    PageWaits m_waits;

    // State of the running search.
    ExposeLinkList ExposeLinks;
    std::shared_ptr<IHTMLDocument2> m_document; // the current document
    ExposeData m_data;
    qint32 Durchsucht = 0;
    int m_skipped = 0;
};

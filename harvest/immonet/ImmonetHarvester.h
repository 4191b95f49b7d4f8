#pragma once

#include "harvest/PageWaits.h"
#include "harvest/immonet/ImmonetExpose.h"

#include <QChar>
#include <QString>

#include <memory>

class IHTMLDocument2;
class IHTMLElementCollection;
class IWebBrowser2;
class MessagePump;
class ResultListModel;
class SearchWindow;

// The search of the immonet tab: clicks the first exposé link of the result page the
// browser shows, then reads exposé after exposé, adding each one's row to the list and
// following the exposé page's next-listing control, until a page has none or the user
// stops. Writes no file.
class ImmonetHarvester
{
public:
    // Id prefix of the result page's exposé links; only the first one is ever clicked.
    static constexpr char ExposeLinkIdPrefix[] = "lnkToDetails_";
    // Class text with which the next-listing control of an exposé page begins.
    static constexpr char NextListingClassPrefix[] = "floatR btnPaging right showTooltip";
    // Id prefix of the provider's element on an exposé page.
    static constexpr char ProviderIdPrefix[] = "contactBrokerBtn";

    ImmonetHarvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                     ResultListModel &list);

    // The whole search, as "Renditen finden" of the immonet tab runs it.
    // Starts nothing while another search runs. An exposé whose page does not answer a call
    // (PageError) gives no row and is skipped: the walk goes on from its next-listing
    // control, and ends where that cannot be read or clicked. A PageError while the first
    // listing is opened ends the search at once and reaches the caller; the caption is then
    // not put back. After the search the caption is the window's own, followed by the number
    // of skipped exposés when there were any (Is24Harvester::closingCaption).
    void run();

    // The exposés of the last run that gave no row because their page failed.
    int skipped() const { return m_skipped; }

    // "Verarbeite... Gefunden: " followed by the number of rows in the list.
    static QString progressCaption(int gefunden);

private:
    void openFirstListing();
    void readExpose();
    QString findProvider();
    void readFigures(ImmonetExpose &expose);
    void rowStep(const ImmonetExpose &expose);
    // Clicks the page's next-listing control; false when it has none or does not answer.
    bool clickNextListing();
    // The same, but a page that does not answer throws PageError.
    bool clickNextListingControl();

    IWebBrowser2 &m_browser;
    MessagePump &m_pump;
    SearchWindow &m_window;
    ResultListModel &m_list;
    PageWaits m_waits;

    // State of the running search: the document the reads go through and the title of
    // the exposé read last (empty until the first listing cycle).
    std::shared_ptr<IHTMLDocument2> m_document;
    QString m_lastTitle;
    int m_skipped = 0;
};

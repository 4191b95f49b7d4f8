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
    // Starts nothing while another search runs. A PageError of a page read ends the search
    // at once and reaches the caller; the caption is then not put back, rows already
    // added stay.
    void run();

    // "Verarbeite... Gefunden: " followed by the number of rows in the list.
    static QString progressCaption(int gefunden);

private:
    void openFirstListing();
    void readExpose();
    QString findProvider();
    void readFigures(ImmonetExpose &expose);
    void rowStep(const ImmonetExpose &expose);
    bool clickNextListing();

    IWebBrowser2 &m_browser;
    MessagePump &m_pump;
    SearchWindow &m_window;
    ResultListModel &m_list;
    PageWaits m_waits;

    // State of the running search: the document the reads go through and the title of
    // the exposé read last (empty until the first listing cycle).
    std::shared_ptr<IHTMLDocument2> m_document;
    QString m_lastTitle;
};

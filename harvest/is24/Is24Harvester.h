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
class IWebBrowser2;
class MessagePump;
class Registry;
class ResultListModel;
class SearchWindow;

// The search of the ImmobilienScout24 tab, run by the window's BitBtn2Click: walks the
// result pages that the browser shows, collecting every exposé address, then reads each
// exposé and adds its row to the list. It waits only through the message pump and looks at
// breakit once per result page and once per exposé.
//
// A failing page operation outside the guarded waits ends the search at once: the
// PageError leaves run(), the caption is not put back and no autosave file is written;
// rows already added stay in the list.
class Is24Harvester
{
public:
    Is24Harvester(IWebBrowser2 &browser, MessagePump &pump, SearchWindow &window,
                  ResultListModel &list, Registry &registry, QString programFileName);

    // Runs a complete search and returns when it has ended. Starts nothing while another
    // search of the window runs (a press of "Renditen finden" during a wait).
    void run();

    // The progress caption of step k (1 to 7).
    static QString progressCaption(int gefunden, qint32 durchsucht, int step);

private:
    // The page cycles; false when a stop ended a heading wait, which ends the search.
    bool walkResultPages();
    // The exposé loop; returns when all are read, after a stop, or when a stop ended a
    // heading wait.
    void readExposes();
    void rowStep();
    void ShowProgress(int step);

    IWebBrowser2 &m_browser;
    MessagePump &m_pump;
    SearchWindow &m_window;
    ResultListModel &m_list;
    Registry &m_registry;
    QString m_programFileName;
    PageWaits m_waits;

    // State of the running search.
    ExposeLinkList ExposeLinks;
    std::shared_ptr<IHTMLDocument2> m_document; // the current document
    ExposeData m_data;
    qint32 Durchsucht = 0;
};

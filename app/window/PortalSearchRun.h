#pragma once

#include "app/searches/SearchTab.h"
#include "harvest/PortalSearch.h"

#include <QObject>

class MessagePump;
class PortalTab;
class SearchWindow;

// The search of one portal tab: "Renditen finden" runs it on the page the tab's browser
// shows, into the tab's list; the saved searches open their pages and run it through the same
// object (SearchTab). An error that escapes the search is shown in the general error report.
class PortalSearchRun : public QObject, public SearchTab
{
    Q_OBJECT

public:
    // tab: the browser and list searched. window: the stop flag that ends a wait. search: the
    // portal's harvester over them. The object takes the name of the tab's sheet ("TabSheet1").
    PortalSearchRun(PortalTab &tab, SearchWindow &window, PortalSearch search,
                    QObject *parent = nullptr);

    // The clock and event loop the searches run on; null (the default) is the program's own.
    // Not owned.
    void setPump(MessagePump *pump) { m_pump = pump; }

    // SearchTab
    void openAddress() override;
    Opened openAndWait(const QString &address, quint32 limitMs) override;
    // "Renditen finden": runs the search; searchEnded() follows.
    void findYields() override;

    // True while findYields() runs, also between its search's pages.
    bool searching() const { return m_searching; }

signals:
    // After every search, also one that ended with an error or started nothing.
    void searchEnded();

private:
    PortalTab &m_tab;
    SearchWindow &m_window;
    PortalSearch m_search;
    MessagePump *m_pump = nullptr;
    bool m_searching = false;
};

#pragma once

#include <QString>
#include <QtGlobal>

// What the saved searches do with the portal tab they open and run: the window's first tab.
class SearchTab
{
public:
    // How an address opened.
    struct Opened
    {
        bool loaded = false;  // the browser has loaded it
        bool stopped = false; // a stop ended the wait
        QString error;        // why it failed to load, when neither
    };

    // "Internetseite öffnen" on the address the tab's address edit holds.
    virtual void openAddress() = 0;
    // Shows address in the address edit, opens it and waits until the browser has loaded
    // it, at most limitMs, on the clock the tab's searches run on.
    virtual Opened openAndWait(const QString &address, quint32 limitMs) = 0;
    // "Renditen finden": runs the tab's search on the page the browser shows.
    virtual void findYields() = 0;

protected:
    ~SearchTab() = default;
};

#pragma once

#include <QObject>
#include <QString>

class PortalSearchRun;
class QPushButton;
class QWidget;
class SavedSearches;
class SearchWindow;

// One search at a time, however it starts: while a search or a run of the saved searches goes
// on (a run also while it waits for a saved search's page), the lock holds. "Renditen finden"
// of both tabs is disabled then, "Internetseite öffnen" of the tab searched (a run searches the
// first), and "Alle Suchen ausführen" with the saved searches of the menu (SavedSearches). The
// window's caption goes through the lock: while it holds, " – Suche läuft" stands behind the
// caption it began with, until a search's progress or a run's own caption takes its place.
class SearchLock : public QObject
{
    Q_OBJECT

public:
    // The buttons of the two tabs, as the window's form names them.
    struct Controls
    {
        QPushButton *BitBtn1; // "Internetseite öffnen", tab 1
        QPushButton *BitBtn2; // "Renditen finden", tab 1
        QPushButton *BitBtn5; // "Internetseite öffnen", tab 2
        QPushButton *BitBtn6; // "Renditen finden", tab 2
    };

    // window: shows the caption; searchWindow: tells whether a search runs; tab1, tab2: the
    // tabs' searches.
    SearchLock(QWidget &window, const SearchWindow &searchWindow, const Controls &controls,
               const PortalSearchRun &tab1, const PortalSearchRun &tab2, QObject *parent = nullptr);

    // The runs of the saved searches, on the first tab; none at first. Not owned.
    void setSavedSearches(SavedSearches *searches) { m_searches = searches; }

    // True while a search or a run of the saved searches goes on.
    bool holds() const;

    // The caption as SearchWindow sets and reads it, without the lock's note.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

public slots:
    // A search or a run began or ended: the controls and the caption follow.
    void update();

private:
    void showCaption();

    QWidget &m_window;
    const SearchWindow &m_searchWindow;
    Controls m_controls;
    const PortalSearchRun &m_tab1;
    const PortalSearchRun &m_tab2;
    SavedSearches *m_searches = nullptr;
    QString m_caption;
    QString m_captionAtStart; // when the lock began to hold
    bool m_held = false;
};

#include "app/window/SearchLock.h"

#include "app/searches/SavedSearches.h"
#include "app/window/PortalSearchRun.h"
#include "harvest/SearchWindow.h"

#include <QPushButton>
#include <QWidget>

SearchLock::SearchLock(QWidget &window, const SearchWindow &searchWindow, const Controls &controls,
                       const PortalSearchRun &tab1, const PortalSearchRun &tab2, QObject *parent)
    : QObject(parent), m_window(window), m_searchWindow(searchWindow), m_controls(controls),
      m_tab1(tab1), m_tab2(tab2)
{
}

bool SearchLock::holds() const
{
    return m_searchWindow.searchRunning() || (m_searches && m_searches->running());
}

void SearchLock::setCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
}

void SearchLock::showCaption()
{
    // The note stands only behind the caption the lock began with: a search's progress and a
    // run's own caption say what runs themselves.
    const bool note = m_held && m_caption == m_captionAtStart;
    m_window.setWindowTitle(note ? m_caption + QStringLiteral(" – Suche läuft") : m_caption);
}

void SearchLock::update()
{
    const bool held = holds();
    if (held != m_held) {
        m_held = held;
        m_captionAtStart = m_caption;
        showCaption();
    }
    const Controls &c = m_controls;
    for (QPushButton *search : {c.BitBtn2, c.BitBtn6})
        search->setEnabled(!held);
    // A run of the saved searches opens its pages in the first tab.
    const bool running = m_searches && m_searches->running();
    c.BitBtn1->setEnabled(!m_tab1.searching() && !running);
    c.BitBtn5->setEnabled(!m_tab2.searching());
    if (m_searches)
        m_searches->updateActions();
}

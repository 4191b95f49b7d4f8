#pragma once

#include "harvest/SearchWindow.h"

// Marks a search as running for as long as the guard lives. A search that finds another
// one running starts nothing (started() is false) and leaves the mark alone; the mark is
// cleared when the guard that set it ends, also when the search ends with an exception.
class SearchGuard
{
public:
    explicit SearchGuard(SearchWindow &window)
        : m_window(window), m_started(!window.searchRunning())
    {
        if (m_started)
            m_window.setSearchRunning(true);
    }
    ~SearchGuard()
    {
        if (m_started)
            m_window.setSearchRunning(false);
    }
    SearchGuard(const SearchGuard &) = delete;
    SearchGuard &operator=(const SearchGuard &) = delete;

    bool started() const { return m_started; }

private:
    SearchWindow &m_window;
    bool m_started;
};

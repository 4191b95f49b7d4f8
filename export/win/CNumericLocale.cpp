/*
 * Gives the calling thread C's numeric formatting for the object's lifetime through the C
 * runtime's per-thread locale. The destructor restores the category's previous name first and then
 * the thread's previous locale mode.
 */
#include "export/CNumericLocale.h"

#include <clocale>
#include <locale.h>
#include <string>

// The C runtime's per-thread locale: this thread alone switches its numeric category to C.
struct CNumericLocale::State
{
    int previousMode = -1;
    std::string previousName;
    bool active = false;
};

CNumericLocale::CNumericLocale() : m_state(std::make_unique<State>())
{
    // This returns the previous mode, or -1 on failure; the destructor then leaves the mode as it
    // is.
    m_state->previousMode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char *name = std::setlocale(LC_NUMERIC, nullptr))
        m_state->previousName = name;
    m_state->active = std::setlocale(LC_NUMERIC, "C") != nullptr;
}

CNumericLocale::~CNumericLocale()
{
    if (!m_state->previousName.empty())
        std::setlocale(LC_NUMERIC, m_state->previousName.c_str());
    if (m_state->previousMode != -1)
        _configthreadlocale(m_state->previousMode);
}

bool CNumericLocale::isActive() const
{
    return m_state->active;
}

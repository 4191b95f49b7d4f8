#include "export/CNumericLocale.h"

#include <locale.h>

// POSIX thread locales: a copy of the thread's current locale with C's numeric category.
struct CNumericLocale::State
{
    locale_t own = locale_t(0);
    locale_t previous = locale_t(0);
};

CNumericLocale::CNumericLocale() : m_state(std::make_unique<State>())
{
    const locale_t base = duplocale(uselocale(locale_t(0)));
    if (base == locale_t(0))
        return;
    const locale_t own = newlocale(LC_NUMERIC_MASK, "C", base);
    if (own == locale_t(0)) {
        freelocale(base); // newlocale leaves its base alone when it fails
        return;
    }
    m_state->own = own;
    m_state->previous = uselocale(own);
}

CNumericLocale::~CNumericLocale()
{
    if (m_state->own == locale_t(0))
        return;
    uselocale(m_state->previous);
    freelocale(m_state->own);
}

bool CNumericLocale::isActive() const
{
    return m_state->own != locale_t(0);
}

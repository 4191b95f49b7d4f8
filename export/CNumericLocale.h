#pragma once

#include <memory>

// While it lives, the calling thread writes and reads numbers with the C library in the C
// locale's format (a decimal point, no grouping), whatever LC_ALL or LC_NUMERIC say; its other
// locale categories stay as they are. Qt sets the process's locale from the environment at
// start, so a library that formats numbers with printf would otherwise write "85,5" under a
// German locale. Only this thread is affected, and the previous state returns at the end of
// the scope.
class CNumericLocale
{
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

    // False when the C library could not give this thread its own locale (out of memory);
    // numbers are then formatted as the process's locale says.
    bool isActive() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

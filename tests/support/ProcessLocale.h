#pragma once

// The process's C locale (LC_ALL) set for a scope, the previous one put back at its end: for
// the tests that write numbers under the German and the C locale.

#include <QByteArray>

#include <clocale>

namespace testsupport {

class ProcessLocale
{
public:
    explicit ProcessLocale(const char *name)
    {
        m_previous = std::setlocale(LC_ALL, nullptr);
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, m_previous.constData()); }
    ProcessLocale(const ProcessLocale &) = delete;
    ProcessLocale &operator=(const ProcessLocale &) = delete;
    // False when the system lacks the locale (scripts/setup.sh generates the German one).
    bool isActive() const { return m_active; }

private:
    QByteArray m_previous;
    bool m_active = false;
};

} // namespace testsupport

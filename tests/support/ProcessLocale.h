#pragma once

#include <QByteArray>

#include <clocale>

// The process's locale as Qt sets it from LC_ALL at start; the previous one comes back at the
// end of the scope.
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
    bool isActive() const { return m_active; }

private:
    QByteArray m_previous;
    bool m_active = false;
};

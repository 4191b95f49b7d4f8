#pragma once

#include <QString>

#include <stdexcept>

// A page operation that could not be answered (the page is gone, a script failed).
// Callers inside the guarded waits count it as "not loaded yet"; elsewhere it ends
// the running search and reaches the window's general error report.
class PageError : public std::runtime_error
{
public:
    explicit PageError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

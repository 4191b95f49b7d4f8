#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The program's general error report: an error that escapes an event handler is shown in a
// message box with its text, and the program goes on.
class ErrorReport
{
public:
    static void show(const QString &text, QWidget *parent = nullptr);
    // The text of the exception being handled; call only inside a catch block.
    static QString currentExceptionText();

    // Runs a handler; an exception leaving it is shown and swallowed.
    template <class Handler> static void guard(QWidget *parent, Handler &&handler)
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            show(currentExceptionText(), parent);
        }
    }
};

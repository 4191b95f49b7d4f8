/*
 * Catches any exception that escapes event delivery, shows its text over the active window and
 * reports the event as not handled.
 */
#include "app/TessalyApplication.h"

#include "app/ErrorReport.h"

TessalyApplication::TessalyApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TessalyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReport::show(ErrorReport::currentExceptionText(), activeWindow());
        return false;
    }
}

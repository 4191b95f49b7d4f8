/*
 * Starts the program. Floating-point faults are masked and the allocator is set before the
 * application object exists, the application is named, and the main window is shown until the
 * event loop ends.
 */
#include "app/AboutBoxUnit.h"
#include "app/FloatingPointMask.h"
#include "app/LargeBuffers.h"
#include "app/MainUnit.h"
#include "app/ShutdownRequests.h"
#include "app/TessalyApplication.h"

int main(int argc, char *argv[])
{
    maskFloatingPointFaults();
    keepLargeBuffersOutOfHeap();

    TessalyApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setWindowIcon(TMainForm::programIcon());

    TMainForm window;
    TAboutBox aboutBox(&window);
    window.setAboutBox(&aboutBox);
    // A signal or the end of the session closes the window as the user would.
    ShutdownRequests shutdownRequests;
    shutdownRequests.closeOnRequest(window);
    window.show();
    const int result = application.exec();
    // Locals are destroyed in reverse order, so the about box goes before the window; the window's
    // pointer to it is cleared first.
    window.setAboutBox(nullptr);
    return result;
}

/*
 * Runs the program from start to exit. It sets process-wide settings first, then the application
 * object with its names and icon, then clears a killed run's temporary files. Last come the main
 * window with its info dialog, shutdown handling and the optional hook, before the event loop
 * runs.
 */
#include "app/Startup.h"

#include "app/about/AboutBoxUnit.h"
#include "app/platform/FloatingPointMask.h"
#include "app/platform/LargeBuffers.h"
#include "app/platform/ShutdownRequests.h"
#include "app/platform/TessalyApplication.h"
#include "app/window/MainUnit.h"
#include "settings/CurrentUserRegistry.h"
#include "settings/ProgramDir.h"
#include "settings/SaveLeftovers.h"

int runTessaly(int &argc, char **argv, const std::function<void(TMainForm &)> &beforeShow)
{
    maskFloatingPointFaults();
    keepLargeBuffersOutOfHeap();

    // The application object must exist before any widget is created below.
    TessalyApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setWindowIcon(TMainForm::programIcon());
    removeKilledRunLeftovers();

    TMainForm window;
    TAboutBox aboutBox(&window);
    window.setAboutBox(&aboutBox);
    // A signal or the end of the session closes the window as the user would.
    ShutdownRequests shutdownRequests;
    shutdownRequests.closeOnRequest(window);
    if (beforeShow)
        beforeShow(window);
    window.show();
    const int result = application.exec();
    // The info dialog was declared after the window and so is destroyed first; clearing the
    // pointer leaves the window no pointer to it while the window is destroyed.
    window.setAboutBox(nullptr);
    return result;
}

void removeKilledRunLeftovers()
{
    removeSaveLeftovers(GetProgramDir(false), autosaveFileName());
    removeCurrentUserRegistryLeftovers();
}

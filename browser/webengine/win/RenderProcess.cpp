/*
 * Opens the process with the terminate right only, ends it with exit code 1 and closes the handle
 * whenever it was opened.
 */
#include "browser/webengine/RenderProcess.h"

#include <windows.h>

bool endRenderProcess(qint64 pid)
{
    if (pid <= 0)
        return false;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(pid));
    if (!process)
        return false;
    const bool ended = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return ended;
}

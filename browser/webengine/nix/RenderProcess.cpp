/*
 * Sends SIGKILL and refuses zero or negative pids, which kill reads as groups.
 */
#include "browser/webengine/RenderProcess.h"

#include <csignal>
#include <sys/types.h>

bool endRenderProcess(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

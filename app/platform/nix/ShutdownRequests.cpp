/*
 * Turns SIGTERM, SIGINT and SIGHUP into the requested signal through a socket pair. The handler
 * writes one byte, and a notifier on the other end wakes the event loop, which drains the bytes
 * and emits. The constructor keeps the earlier signal actions, and the destructor restores them
 * before closing the sockets.
 */
#include "app/platform/ShutdownRequests.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler's end of a socket pair; the other end wakes the event loop. Only
// async-signal-safe calls happen in the handler: one write().
int g_signalSocket = -1;

void onSignal(int)
{
    // errno is restored so that the interrupted code sees its own value.
    const int saved = errno;
    const char byte = 1;
    if (g_signalSocket >= 0)
        (void)!write(g_signalSocket, &byte, 1);
    errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

struct ShutdownRequests::Platform
{
    int sockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[3];
};

ShutdownRequests::ShutdownRequests(QObject *parent)
    : QObject(parent), m_platform(std::make_unique<Platform>())
{
    Platform &p = *m_platform;
    // Without the pair no handler is installed, and the destructor then does nothing.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, p.sockets) != 0)
        return;
    for (int fd : p.sockets) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        // Non-blocking, so a full socket drops a byte instead of blocking the handler, and the
        // drain loop ends once the socket is empty.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    g_signalSocket = p.sockets[0];
    p.notifier = std::make_unique<QSocketNotifier>(p.sockets[1], QSocketNotifier::Read);
    connect(p.notifier.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        // Several signals that arrive before the loop wakes give one request.
        while (read(m_platform->sockets[1], bytes, sizeof bytes) > 0) {
        }
        emit requested();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &action, &p.previous[i]);
}

ShutdownRequests::~ShutdownRequests()
{
    Platform &p = *m_platform;
    if (p.sockets[0] < 0)
        return;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &p.previous[i], nullptr);
    // Cleared before the sockets close so that a late signal writes nowhere.
    g_signalSocket = -1;
    p.notifier.reset();
    ::close(p.sockets[0]);
    ::close(p.sockets[1]);
}

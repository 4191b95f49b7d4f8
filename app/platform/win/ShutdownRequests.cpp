#include "app/platform/ShutdownRequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaObject>

#include <atomic>

#include <windows.h>

namespace {

// Longest time the program takes to close when the session ends or the console is closed;
// Windows ends it soon after in any case.
constexpr int kCloseLimitMs = 4500;

// Read by the console handler on its own thread.
std::atomic<ShutdownRequests *> g_requests{nullptr};
std::atomic<bool> g_windowsClosed{false};
HANDLE g_closedEvent = nullptr;

// Asks the UI thread to close and waits until its windows are closed or the limit passed.
// Runs on the thread the system gives the console handler.
BOOL WINAPI onConsoleEvent(DWORD type)
{
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        if (ShutdownRequests *requests = g_requests.load())
            QMetaObject::invokeMethod(requests, &ShutdownRequests::requested, Qt::QueuedConnection);
        if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT && g_closedEvent)
            WaitForSingleObject(g_closedEvent, kCloseLimitMs);
        return TRUE;
    default:
        return FALSE;
    }
}

// The end of the session reaches a window program as WM_QUERYENDSESSION and WM_ENDSESSION.
// Windows may end the process as soon as WM_ENDSESSION has been answered, so the close is
// carried out before that answer.
class SessionEndFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_ENDSESSION || msg->wParam == FALSE || m_handled)
            return false;
        m_handled = true;
        if (ShutdownRequests *requests = g_requests.load())
            emit requests->requested();
        const QDeadlineTimer deadline(kCloseLimitMs);
        while (!g_windowsClosed && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return false;
    }

private:
    bool m_handled = false;
};

} // namespace

struct ShutdownRequests::Platform
{
    SessionEndFilter filter;
};

ShutdownRequests::ShutdownRequests(QObject *parent)
    : QObject(parent), m_platform(std::make_unique<Platform>())
{
    g_requests = this;
    g_windowsClosed = false;
    g_closedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::lastWindowClosed, this, [] {
            g_windowsClosed = true;
            if (g_closedEvent)
                SetEvent(g_closedEvent);
        });
    }
    QCoreApplication::instance()->installNativeEventFilter(&m_platform->filter);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

ShutdownRequests::~ShutdownRequests()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(&m_platform->filter);
    if (g_closedEvent) {
        SetEvent(g_closedEvent);
        CloseHandle(g_closedEvent);
        g_closedEvent = nullptr;
    }
    g_requests = nullptr;
}

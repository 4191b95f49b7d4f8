#pragma once

#include "harvest/MessagePump.h"

#include <QElapsedTimer>

// The message pump of the running program: a monotonic millisecond clock and the
// application's event loop. Waits sleep in the event loop; they never spin.
class QtMessagePump : public MessagePump
{
public:
    // startTick is the tick count at construction (a test may start near the wrap).
    explicit QtMessagePump(quint32 startTick = 0);

    // Milliseconds since construction plus startTick, truncated to 32 bits.
    quint32 tickCount() override;
    // Handles the pending events of this thread and returns.
    void processMessages() override;
    // Sleeps in the event loop until at least one event has been handled or maxMs
    // have passed. maxMs 0 handles what is pending without sleeping.
    void waitForMessages(quint32 maxMs) override;

private:
    QElapsedTimer m_clock;
    quint32 m_startTick;
};

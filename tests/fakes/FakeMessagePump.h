#pragma once

#include "harvest/MessagePump.h"

#include <QtGlobal>

#include <functional>
#include <vector>

// A message pump on a virtual clock: no real time passes. Events are actions
// scheduled at a virtual time; the clock moves only through processMessages() and
// waitForMessages(), so a test of a wait runs in no time and always the same way.
class FakeMessagePump : public MessagePump
{
public:
    // startTick is the tick count at construction; a start near 0xFFFFFFFF lets a
    // test cross the counter's wrap-around.
    explicit FakeMessagePump(quint32 startTick = 1000);

    // Virtual milliseconds, wrapping modulo 2^32.
    quint32 tickCount() override;
    // Runs the events that are due, then advances the clock by 1 ms, so a loop that
    // only spins on it still ends.
    void processMessages() override;
    // Jumps to the earliest scheduled event or to the deadline, whichever comes first,
    // and runs what is due then. When nothing is due and maxMs is 0 the clock still
    // advances by 1 ms.
    void waitForMessages(quint32 maxMs) override;

    // Schedules an action delayMs of virtual time from now. Actions due at the same
    // time run in the order they were scheduled.
    void schedule(quint32 delayMs, std::function<void()> action);
    // Runs the events that are due now without moving the clock or counting a call.
    void runDue();
    // Moves the clock forward by ms, running every event on the way at its time.
    void advance(quint64 ms);

    // Virtual milliseconds since construction (does not wrap).
    quint64 elapsed() const { return m_elapsed; }
    int processCalls() const { return m_processCalls; }
    int waitCalls() const { return m_waitCalls; }

private:
    struct Event
    {
        quint64 due;
        quint64 order;
        std::function<void()> action;
    };

    quint32 m_startTick;
    quint64 m_elapsed = 0;
    quint64 m_nextOrder = 0;
    int m_processCalls = 0;
    int m_waitCalls = 0;
    std::vector<Event> m_events;
};

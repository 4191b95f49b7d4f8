/*
 * Runs a virtual clock: m_elapsed counts milliseconds since construction and moves only in
 * processMessages, waitForMessages and advance. Scheduled events wait in an unsorted vector and
 * run once due, earliest first, with ties in scheduling order.
 */
#include "tests/fakes/FakeMessagePump.h"

#include <algorithm>
#include <utility>

FakeMessagePump::FakeMessagePump(quint32 startTick) : m_startTick(startTick) {}

quint32 FakeMessagePump::tickCount()
{
    // Wraps at 32 bits: a start of 4294967290 plus 10 elapsed gives 4.
    return quint32(m_startTick + m_elapsed);
}

void FakeMessagePump::processMessages()
{
    ++m_processCalls;
    runDue();
    // What is already due runs first, then one millisecond passes.
    m_elapsed += 1;
}

void FakeMessagePump::waitForMessages(quint32 maxMs)
{
    ++m_waitCalls;
    // Jumps to the earlier of now plus maxMs and the next event's due time, with overdue events
    // counting as now. At 100 with maxMs 50 and an event due at 120, the clock goes to 120 and
    // that event runs.
    quint64 target = m_elapsed + maxMs;
    for (const Event &event : m_events)
        target = std::min(target, std::max(event.due, m_elapsed));
    // A zero wait with nothing due still lets time pass, so a polling loop ends.
    if (target == m_elapsed && std::none_of(m_events.begin(), m_events.end(),
                                            [this](const Event &e) { return e.due <= m_elapsed; }))
        target += 1;
    m_elapsed = target;
    runDue();
}

void FakeMessagePump::schedule(quint32 delayMs, std::function<void()> action)
{
    m_events.push_back(Event{m_elapsed + delayMs, m_nextOrder++, std::move(action)});
}

void FakeMessagePump::runDue()
{
    for (;;) {
        auto next = m_events.end();
        for (auto it = m_events.begin(); it != m_events.end(); ++it) {
            // Chooses the lowest due time, then the lowest order, among events already due.
            if (it->due <= m_elapsed && (next == m_events.end() || it->due < next->due ||
                                         (it->due == next->due && it->order < next->order)))
                next = it;
        }
        if (next == m_events.end())
            return;
        // The action may schedule further events, so it is taken out before it runs.
        std::function<void()> action = std::move(next->action);
        m_events.erase(next);
        action();
    }
}

void FakeMessagePump::advance(quint64 ms)
{
    const quint64 end = m_elapsed + ms;
    // Steps from event to event instead of jumping straight to the end, so events scheduled by
    // actions inside the window also run. Advancing 500 from 0 with a load at 200 that schedules
    // another 200 later runs both, at 200 and at 400.
    for (;;) {
        quint64 next = end;
        for (const Event &event : m_events)
            next = std::min(next, std::max(event.due, m_elapsed));
        m_elapsed = next;
        runDue();
        if (m_elapsed == end)
            return;
    }
}

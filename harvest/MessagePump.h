#pragma once

#include <QtGlobal>

// The clock and the window's event processing as a search sees them. The real
// pump sleeps in the event loop; tests use a virtual clock that advances at once.
class MessagePump
{
public:
    virtual ~MessagePump() = default;

    // Milliseconds since some start, wrapping modulo 2^32. Elapsed times are always
    // the difference of two tick counts in unsigned 32-bit arithmetic.
    virtual quint32 tickCount() = 0;
    // Handles the events that are pending now and returns without waiting.
    virtual void processMessages() = 0;
    // Handles events, sleeping until at least one arrives or maxMs have passed,
    // whichever comes first. Never spins.
    virtual void waitForMessages(quint32 maxMs) = 0;
};

#include "harvest/QtMessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <limits>

QtMessagePump::QtMessagePump(quint32 startTick) : m_startTick(startTick)
{
    m_clock.start();
}

quint32 QtMessagePump::tickCount()
{
    return quint32(m_startTick + quint64(m_clock.elapsed()));
}

void QtMessagePump::processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtMessagePump::waitForMessages(quint32 maxMs)
{
    if (maxMs == 0) {
        processMessages();
        return;
    }
    // The deadline is itself an event: processEvents blocks until some event has been
    // handled, at the latest this timer's.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(int(std::min<quint32>(maxMs, std::numeric_limits<int>::max())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

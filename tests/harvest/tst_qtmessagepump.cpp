/*
 * Checks the Qt-backed message pump. processMessages and waitForMessages(0) run queued calls that
 * are already posted. A wait returns once a timer fires or a posted event is waiting. With no
 * events at all, repeated waits still let the tick count pass a deadline. A tick count that starts
 * near the 32-bit top wraps to a small value while the unsigned difference keeps counting.
 * waitUntil repeats short waits, so a test ends at its own check rather than hanging.
 */
#include "harvest/QtMessagePump.h"

#include <QtTest>

namespace {

// Waits in steps of stepMs until done() or until a generous number of steps ran.
template <typename Done> void waitUntil(QtMessagePump &pump, quint32 stepMs, Done done)
{
    // The cap of 100000 steps bounds the loop if done() never holds; the check that follows each
    // call then reports the failure.
    for (int step = 0; step < 100000 && !done(); ++step)
        pump.waitForMessages(stepMs);
}

} // namespace

class TestQtMessagePump : public QObject
{
    Q_OBJECT

private slots:
    void processMessagesHandlesPendingEvents();
    void waitReturnsAfterTimerEvent();
    void waitReturnsByDeadlineWithoutEvents();
    void tickCountWraps();
};

void TestQtMessagePump::processMessagesHandlesPendingEvents()
{
    QtMessagePump pump;
    bool handled = false;
    QMetaObject::invokeMethod(
        this, [&] { handled = true; }, Qt::QueuedConnection);
    QVERIFY(!handled);
    pump.processMessages();
    QVERIFY(handled);

    handled = false;
    QMetaObject::invokeMethod(
        this, [&] { handled = true; }, Qt::QueuedConnection);
    pump.waitForMessages(0);
    QVERIFY(handled);
}

void TestQtMessagePump::waitReturnsAfterTimerEvent()
{
    QtMessagePump pump;
    QStringList order;
    QTimer::singleShot(10, this, [&] { order << "timer"; });
    waitUntil(pump, 50, [&] { return !order.isEmpty(); });
    order << "returned";
    QCOMPARE(order, (QStringList{"timer", "returned"}));

    // An event already posted ends the wait at once.
    QMetaObject::invokeMethod(
        this, [&] { order << "posted"; }, Qt::QueuedConnection);
    pump.waitForMessages(50);
    QCOMPARE(order.last(), QString("posted"));
}

void TestQtMessagePump::waitReturnsByDeadlineWithoutEvents()
{
    QtMessagePump pump;
    const quint32 start = pump.tickCount();
    pump.waitForMessages(30);
    // The first wait may return early, so short waits go on. Taking the quint32 difference from
    // start keeps the elapsed count right even if the tick count wraps.
    waitUntil(pump, 30, [&] { return quint32(pump.tickCount() - start) >= 30; });
    QVERIFY(quint32(pump.tickCount() - start) >= 30);
}

void TestQtMessagePump::tickCountWraps()
{
    // If the count starts at 0xFFFFFFF0, then 0x20 elapsed ticks carry it past 0xFFFFFFFF to about
    // 0x10, which is smaller than start; the last check relies on this.
    QtMessagePump pump(0xFFFFFFF0u);
    const quint32 start = pump.tickCount();
    waitUntil(pump, 10, [&] { return quint32(pump.tickCount() - start) >= 0x20; });
    QVERIFY(quint32(pump.tickCount() - start) >= 0x20);
    QVERIFY(pump.tickCount() < start);
}

QTEST_GUILESS_MAIN(TestQtMessagePump)
#include "tst_qtmessagepump.moc"

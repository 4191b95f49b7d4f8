#pragma once

// The meter of a whole search in the real browser (bench_harvest): the pump the search waits on
// and the observer of every call to its page.

#include "browser/webengine/PageCallObserver.h"
#include "harvest/MessagePump.h"
#include "harvest/PageWaits.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace bench {

// Meters one search from both sides it acts through: as the pump it waits on (wrapping the
// real one) and as the observer of every call to the page. A pause starts where the pump is
// asked to wait the full 1000 ms (only a pause asks that) and ends at the tick that shows
// 1000 ms passed. After a pause the search always waits for a heading; that wait lasts until
// the search does anything but look at headings (navigate, click, read other elements, set a
// caption). Also keeps the page's first "complete" answer to readyState. With
// TESSALY_BENCH_PROFILE=1, print() gives the time of every page call by its kind and the time
// from each action (or pause) to the next, summed by what began it.
class SearchMeter : public MessagePump, public PageCallObserver
{
public:
    explicit SearchMeter(MessagePump &inner) : m_inner(inner) { m_clock.start(); }

    quint32 tickCount() override
    {
        const quint32 tick = m_inner.tickCount();
        const qint64 now = m_clock.nsecsElapsed();
        if (m_inPause && quint32(tick - m_pauseTick) >= PageWaits::SettleMs) {
            m_inPause = false;
            ++pauses;
            pauseNs += now - m_pauseStartNs;
        }
        m_lastTick = tick;
        m_lastTickNs = now;
        return tick;
    }
    void processMessages() override { m_inner.processMessages(); }
    void waitForMessages(quint32 maxMs) override
    {
        if (!m_inPause && maxMs == PageWaits::SettleMs) {
            mark("(pause and the waits after it)");
            m_inPause = true;
            m_pauseTick = m_lastTick;
            m_pauseStartNs = m_lastTickNs;
            if (!m_inWaits) {
                m_inWaits = true;
                m_waitsStartNs = m_lastTickNs;
            }
        }
        m_inner.waitForMessages(maxMs);
    }

    // Every call but the looks of the heading waits and the reads of elements in hand begins
    // an action.
    void started(const PageCall &call) override
    {
        static const QStringList looks = {
            QStringLiteral("title"),     QStringLiteral("readyState"),   QStringLiteral("GoBack"),
            QStringLiteral("innerText"), QStringLiteral("getAttribute"), QStringLiteral("release")};
        const bool headings =
            (call.kind == QLatin1String("tags") || call.kind == QLatin1String("firstOfTag")) &&
            call.subject.compare(QLatin1String("h1"), Qt::CaseInsensitive) == 0;
        if (!looks.contains(call.kind) && !headings)
            onAction(label(call));
        m_callClock.start();
    }
    void ended(const PageCall &call, const QVariant &answer) override
    {
        if (call.kind == QLatin1String("readyState") && m_loadedNs < 0 &&
            answer.toString() == QLatin1String("complete"))
            m_loadedNs = m_clock.nsecsElapsed();
        if (!m_profile)
            return;
        auto &entry = m_calls[label(call)];
        ++entry.first;
        entry.second += m_callClock.nsecsElapsed();
    }

    // The search did something other than wait for a page's heading.
    void onAction(const std::string &label)
    {
        mark(label);
        if (!m_inWaits)
            return;
        m_inWaits = false;
        waitsNs += m_clock.nsecsElapsed() - m_waitsStartNs;
    }

    // Forgets the page's "complete" answer; msSinceLoaded() is negative until the next one.
    void forgetLoad() { m_loadedNs = -1; }
    double msSinceLoaded() const
    {
        return m_loadedNs < 0 ? -1.0 : double(m_clock.nsecsElapsed() - m_loadedNs) / 1e6;
    }

    void print()
    {
        mark(std::string());
        if (!m_profile)
            return;
        std::printf("%-40s %8s %10s %10s\n", "page model call", "calls", "ms", "ms/call");
        for (const auto &[name, entry] : m_calls)
            std::printf("%-40s %8d %10.1f %10.3f\n", name.c_str(), entry.first,
                        double(entry.second) / 1e6, double(entry.second) / 1e6 / entry.first);
        std::printf("%-40s %10s\n", "time from each action to the next", "ms");
        for (const auto &[label, ns] : m_segmentNs)
            std::printf("%-40s %10.1f\n", label.c_str(), double(ns) / 1e6);
    }

    int pauses = 0;
    qint64 pauseNs = 0; // real length of the pauses
    qint64 waitsNs = 0; // real length of pauses and heading waits together

private:
    static std::string label(const PageCall &call)
    {
        return (call.kind + QLatin1Char(' ') + call.subject.left(24)).toStdString();
    }
    void mark(const std::string &label)
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (!m_segmentLabel.empty())
            m_segmentNs[m_segmentLabel] += now - m_segmentStartNs;
        m_segmentLabel = label;
        m_segmentStartNs = now;
    }

    MessagePump &m_inner;
    const bool m_profile = qEnvironmentVariableIntValue("TESSALY_BENCH_PROFILE") != 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_callClock;
    std::map<std::string, std::pair<int, qint64>> m_calls; // calls and ns by kind
    std::map<std::string, qint64> m_segmentNs;
    std::string m_segmentLabel;
    qint64 m_segmentStartNs = 0;
    quint32 m_lastTick = 0;
    qint64 m_lastTickNs = 0;
    bool m_inPause = false;
    quint32 m_pauseTick = 0;
    qint64 m_pauseStartNs = 0;
    bool m_inWaits = false;
    qint64 m_waitsStartNs = 0;
    qint64 m_loadedNs = -1;
};

} // namespace bench

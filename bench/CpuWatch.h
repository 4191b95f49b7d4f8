#pragma once

// The CPU time a benchmark spends, in this process and in another one (the browser's page
// process), over a stretch of wall time. POSIX only: getrusage and /proc.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// User plus system time of this process, in seconds.
inline double cpuSecondsOfSelf()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// User plus system time of another process from /proc, in seconds; -1 when it cannot be read.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // Fields 14 and 15 of the line; the list starts at field 3.
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

// CPU of this process and of the page's render process over a stretch of wall time.
struct CpuFigures
{
    double wallMs = 0;
    double selfMs = 0;
    double pageMs = -1; // -1 where the page process could not be read

    double selfPercent() const { return 100.0 * selfMs / wallMs; }
    double pagePercent() const { return pageMs < 0 ? -1 : 100.0 * pageMs / wallMs; }
};

// Watches the CPU of this process and of the page process pagePid from its making to stop().
class CpuWatch
{
public:
    explicit CpuWatch(qint64 pagePid)
        : m_pid(pagePid), m_self(cpuSecondsOfSelf()), m_page(cpuSecondsOf(pagePid))
    {
        m_wall.start();
    }
    CpuFigures stop() const
    {
        CpuFigures figures;
        figures.wallMs = double(m_wall.nsecsElapsed()) / 1e6;
        figures.selfMs = (cpuSecondsOfSelf() - m_self) * 1e3;
        const double page = cpuSecondsOf(m_pid);
        if (m_page >= 0 && page >= 0)
            figures.pageMs = (page - m_page) * 1e3;
        return figures;
    }

private:
    qint64 m_pid;
    double m_self;
    double m_page;
    QElapsedTimer m_wall;
};

} // namespace bench

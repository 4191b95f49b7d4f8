#pragma once

// A console reporter for Google Benchmark that also keeps the wall time per iteration of
// every run, so that a benchmark can print its summary table (figure, baseline, ratio,
// goal) after all its runs have taken place side by side in one process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// The per-run lines are printed only when TESSALY_BENCH_DETAILS is set; ./bench shows the
// summary tables alone.
class KeepingReporter : public benchmark::ConsoleReporter
{
public:
    KeepingReporter() : m_details(std::getenv("TESSALY_BENCH_DETAILS") != nullptr) {}

    bool ReportContext(const Context &context) override
    {
        return m_details ? benchmark::ConsoleReporter::ReportContext(context) : true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        if (m_details)
            benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            // Over repetitions the fastest counts: the least disturbed by other work.
            keepFastest(m_ns, run.run_name.str(),
                        run.real_accumulated_time * 1e9 / double(run.iterations));
            keepFastest(m_cpuNs, run.run_name.str(),
                        run.cpu_accumulated_time * 1e9 / double(run.iterations));
        }
    }

    // Wall time per iteration in ns of the run named name ("BM_Foo/1000"); -1 when absent.
    double ns(const std::string &name) const
    {
        const auto found = m_ns.find(name);
        return found == m_ns.end() ? -1.0 : found->second;
    }

    // The CPU time of the measuring thread per iteration in ns, as ns() gives the wall time;
    // on a machine that other work keeps busy it tells the work apart from the waits for a core.
    double cpuNs(const std::string &name) const
    {
        const auto found = m_cpuNs.find(name);
        return found == m_cpuNs.end() ? -1.0 : found->second;
    }

private:
    static void keepFastest(std::map<std::string, double> &kept, const std::string &name, double ns)
    {
        auto found = kept.find(name);
        if (found == kept.end())
            kept.emplace(name, ns);
        else
            found->second = std::min(found->second, ns);
    }

    bool m_details;
    std::map<std::string, double> m_ns;
    std::map<std::string, double> m_cpuNs;
};

// Prints a summary table: one line per figure.
class SummaryTable
{
public:
    explicit SummaryTable(const char *title) { std::printf("\n== %s ==\n", title); }

    void header(const char *columns) { std::printf("%s\n", columns); }
    template <typename... Args> void line(const char *format, Args... args)
    {
        std::printf(format, args...);
        std::printf("\n");
    }
    void goal(const char *what, bool held)
    {
        std::printf("goal: %-62s %s\n", what, held ? "HELD" : "MISSED");
    }
};

// Result list growth: n rows added one at a time, each followed by sort(), through the
// ResultListModel alone and through the list widget the window shows (the model in a
// ResultListView, shown offscreen). Baseline: the rows in a plain list, sorted in full with
// std::stable_sort by the compare rule (ListView1Compare) after every row.

#include "BenchTable.h"
#include "SampleRows.h"

#include "app/resultlist/ResultListView.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QChar Comma = QLatin1Char(',');
std::vector<Listing> rows; // made once

void addAll(ResultListModel &model, int n, bool eventsAfterEachRow)
{
    for (int k = 0; k < n; ++k) {
        model.addRow(rows[size_t(k)]);
        model.sort();
        if (eventsAfterEachRow)
            QCoreApplication::processEvents();
    }
}

void BM_Model(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            ResultListModel model(ResultColumns::is24Captions(), Comma);
            state.ResumeTiming();
            addAll(model, n, false);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Model)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// eventsAfterEachRow: the event loop runs after every row, as during a search, so the view
// lays out and paints between rows; otherwise it catches up once after the last row.
void widget(benchmark::State &state, bool eventsAfterEachRow)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            ResultListModel model(ResultColumns::is24Captions(), Comma);
            ResultListView view;
            view.setModel(&model);
            view.setColumnWidths(ResultColumns::is24Widths());
            view.resize(900, 143);
            view.show();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            addAll(model, n, eventsAfterEachRow);
            QCoreApplication::processEvents();
            state.PauseTiming();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Widget(benchmark::State &state)
{
    widget(state, false);
}
BENCHMARK(BM_Widget)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

void BM_WidgetEvents(benchmark::State &state)
{
    widget(state, true);
}
BENCHMARK(BM_WidgetEvents)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_StableSortBaseline(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto before = [](const Listing &a, const Listing &b) {
        return ResultListModel::ListView1Compare(a, b) < 0;
    };
    for (auto _ : state) {
        QList<Listing> list;
        for (int k = 0; k < n; ++k) {
            list.append(rows[size_t(k)]);
            std::stable_sort(list.begin(), list.end(), before);
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_StableSortBaseline)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (int k = 0; k < 50000; ++k)
        rows.push_back(SampleRows::row(k));

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ms = [&](const char *name) { return reporter.ns(name) / 1e6; };
    const int sizes[] = {1000, 10000, 50000};
    const double base1k = ms("BM_StableSortBaseline/1000/iterations:1/repeats:1");
    const double base2k = ms("BM_StableSortBaseline/2000/iterations:1/repeats:1");
    // Grows like n^p; p from the two measured sizes, carried on to 10,000.
    const double power = std::log(base2k / base1k) / std::log(2.0);
    const double base10k = base2k * std::pow(5.0, power);

    SummaryTable table(
        "Result list growth: n rows, sort() after each (model and widget: fastest of 3"
        " repetitions; widget with events after each row, 1,000 rows only: 1 run)");
    table.header("rows      model ms   widget ms  widget/model   widget+events ms  w+e/model"
                 "   baseline ms (stable_sort each row)");
    double model10k = 0;
    double widget10k = 0;
    double widgetRatioMax = 0;
    for (const int n : sizes) {
        const std::string arg = std::to_string(n);
        const double model = ms(("BM_Model/" + arg + "/repeats:3").c_str());
        const double view = ms(("BM_Widget/" + arg + "/repeats:3").c_str());
        const double events = ms(("BM_WidgetEvents/" + arg + "/iterations:1/repeats:1").c_str());
        double baseline = -1;
        const char *note = "";
        if (n == 1000) {
            baseline = base1k;
            note = " (measured)";
        } else if (n == 10000) {
            baseline = base10k;
            note = " (estimated)";
            model10k = model;
            widget10k = view;
        }
        widgetRatioMax = std::max(widgetRatioMax, view / model);
        char withEvents[48] = "               -          -";
        if (events >= 0)
            std::snprintf(withEvents, sizeof withEvents, "%16.1f %10.1f", events, events / model);
        char base[48] = "             -";
        if (baseline >= 0)
            std::snprintf(base, sizeof base, "%14.0f%s", baseline, note);
        table.line("%-7d %10.2f %11.2f %13.1f   %s %s", n, model, view, view / model, withEvents,
                   base);
    }
    table.line("baseline measured at 2,000 rows: %.0f ms; growth 1,000 -> 2,000 as n^%.2f, carried"
               " on to 10,000",
               base2k, power);
    table.line("model faster than the baseline at 10,000 rows: x%.0f", base10k / model10k);
    table.goal("10,000 rows through the model in at most 100 ms", model10k <= 100.0);
    table.goal("at 10,000 rows at least 100 x faster than the baseline",
               base10k / model10k >= 100.0);
    table.goal("widget path at most 10 x the model's (every n)", widgetRatioMax <= 10.0);
    (void)widget10k;
    return 0;
}

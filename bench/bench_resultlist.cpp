// Result list growth: n rows added one at a time, each followed by sort(), through the
// ResultListModel alone and through the list widget the window shows (the model in a
// ResultListView, shown offscreen). Baseline: the rows in a plain list, sorted in full with
// std::stable_sort by the compare rule (ListView1Compare) after every row.
// The view sorted by a column: 10,000 rows with the calculation's columns, a click on the
// header of a figure ("Preis", "Cashflow/Monat") or a text ("Titel") until the view has
// painted, and the sort of the view's model alone. Baseline: the rows' list positions sorted
// with std::stable_sort, each comparison reading both figures from the records.

#include "BenchTable.h"
#include "SampleRows.h"

#include "app/resultlist/ResultListSortModel.h"
#include "app/resultlist/ResultListView.h"
#include "calc/CalcColumns.h"
#include "calc/Calculation.h"
#include "lists/ListingCalc.h"
#include "lists/ListingFigures.h"
#include "lists/ListingText.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CalcSample.h"

#include <QHeaderView>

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

constexpr int SortRows = 10000;
// The first calculation column and "Cashflow/Monat" among them.
constexpr int CalcFirst = ResultColumns::Is24Count;
constexpr int CashFlow = CalcFirst + 5;
const CalcAssumptions targets = sampleCalcTargets();
const CalcContext calcContext = sampleCalcContext();

// SortRows rows in the list's order with the calculation's columns, as the window shows them.
ResultListModel &sortList()
{
    static ResultListModel *list = [] {
        auto *model = new ResultListModel(ResultColumns::is24Captions(), Comma);
        model->setExtraColumns(
            CalcColumns::captions(), [](const Listing &listing, const QString &searchAddress) {
                return ListingFigures::extraRow(listing, searchAddress, targets, calcContext);
            });
        addAll(*model, SortRows, false);
        return model;
    }();
    return *list;
}

// The view's model sorted by a column, its keys worked out afresh.
void BM_SortModel(benchmark::State &state)
{
    ResultListModel &list = sortList();
    const int column = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            ResultListSortModel sorted(&list);
            state.ResumeTiming();
            sorted.sort(column, Qt::DescendingOrder);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortModel)
    ->Arg(ResultColumns::Preis)
    ->Arg(CashFlow)
    ->Arg(ResultColumns::Titel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(10);

// A click on a header of the shown list until the view has painted the sorted rows.
void BM_SortClick(benchmark::State &state)
{
    ResultListModel &list = sortList();
    const int column = int(state.range(0));
    ResultListView view;
    view.setList(&list);
    view.setColumnWidths(ResultColumns::is24Widths());
    view.resize(900, 400);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        view.setList(&list); // the list's own order, no keys worked out yet
        view.repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        emit view.header()->sectionClicked(column);
        view.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SortClick)
    ->Arg(ResultColumns::Preis)
    ->Arg(CashFlow)
    ->Arg(ResultColumns::Titel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(10);

// Baseline: the list positions sorted by the records' figures, read at each comparison.
void BM_SortBaseline(benchmark::State &state)
{
    ResultListModel &list = sortList();
    for (auto _ : state) {
        std::vector<int> order(size_t(list.count()));
        for (int k = 0; k < list.count(); ++k)
            order[size_t(k)] = k;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ListingText::figure(list.listing(a), ResultColumns::Preis) >
                   ListingText::figure(list.listing(b), ResultColumns::Preis);
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortBaseline)->Unit(benchmark::kMillisecond)->Repetitions(3);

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

    SummaryTable sortTable("The view sorted by a column: 10,000 rows with the calculation's"
                           " columns (fastest of 10 repetitions of 3 sorts; wall time and this"
                           " thread's CPU time)");
    sortTable.header("column            click until painted ms (wall / CPU)"
                     "   view's model sort ms (wall / CPU)");
    const std::pair<int, const char *> columns[] = {{ResultColumns::Preis, "Preis"},
                                                    {CashFlow, "Cashflow/Monat"},
                                                    {ResultColumns::Titel, "Titel (text)"}};
    const auto cpuMs = [&](const std::string &name) { return reporter.cpuNs(name) / 1e6; };
    double slowestWall = 0;
    double slowestCpu = 0;
    for (const auto &[column, caption] : columns) {
        const std::string runs = "/iterations:3/repeats:10";
        const std::string click = "BM_SortClick/" + std::to_string(column) + runs;
        const std::string model = "BM_SortModel/" + std::to_string(column) + runs;
        if (column != ResultColumns::Titel) {
            slowestWall = std::max(slowestWall, ms(click.c_str()));
            slowestCpu = std::max(slowestCpu, cpuMs(click));
        }
        sortTable.line("%-17s %21.2f / %6.2f %27.2f / %6.2f", caption, ms(click.c_str()),
                       cpuMs(click), ms(model.c_str()), cpuMs(model));
    }
    sortTable.line("baseline: positions by \"Preis\" with std::stable_sort, figures read at each"
                   " comparison: %.2f / %.2f ms",
                   ms("BM_SortBaseline/repeats:3"), cpuMs("BM_SortBaseline/repeats:3"));
    sortTable.goal("sorting 10,000 rows by a figure (click until painted) in at most 50 ms wall",
                   slowestWall <= 50.0);
    sortTable.goal("the same in at most 50 ms of CPU time (the work, without waits for a core)",
                   slowestCpu <= 50.0);
    return 0;
}

// The investor's calculation of 10,000 listings: every figure (Land, side costs, total
// investment, factor, net yield, cash flow, return on equity, the first year's tax and the
// cash flow after it, the ten-year table with the sale and its IRR, the four target prices) through
// Calculation::compute, against the same formulas the plain way, in double precision with
// hash tables for the post codes and rates and no rounding to the cent.

#include "BenchTable.h"

#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/PostCodeTable.h"
#include "calc/TransferTaxTable.h"
#include "tests/support/CalcSample.h"

#include <QCoreApplication>
#include <QHash>

#include <vector>

namespace {

constexpr int Listings = 10000;

std::vector<CalcListing> listings;
CalcContext context;

// Listings of every kind: real post codes and some without one, rents given or not, areas
// and years missing now and then, flats, houses and others, a commission in some exposés.
void makeListings()
{
    std::vector<QString> codes;
    for (int number = 0; number < 100000; ++number) {
        const QString code = QString::number(number).rightJustified(5, QLatin1Char('0'));
        if (PostCodeTable::builtIn().lookup(code).land != Land::None)
            codes.push_back(code);
    }
    for (int k = 0; k < Listings; ++k) {
        CalcListing l;
        l.priceEuro = 60000 + (k * 7919) % 900000;
        l.garagePriceEuro = k % 9 == 0 ? 15000 : 0;
        if (k % 3 != 0)
            l.coldRentCents = l.priceEuro * (3 + k % 4) / 12; // 3 to 6 % a year
        l.livingAreaCentiSqm = k % 17 == 0 ? 0 : 3000 + (k * 131) % 20000;
        l.yearBuilt = k % 11 == 0 ? 0 : 1880 + k % 146;
        l.overrides.degressiveAfa = k % 2 == 0; // counts for buildings from 2023 only
        l.type = ObjectType(k % 3);
        if (k % 5 == 0)
            l.commission = Commission::ofRate(Rate::percent(2.38));
        if (k % 13 != 0)
            l.postCode = codes[(size_t(k) * 4099) % codes.size()];
        listings.push_back(l);
    }
}

void BM_CalcAll(benchmark::State &state)
{
    const CalcAssumptions a = state.range(0) ? sampleCalcTargets() : CalcAssumptions();
    for (auto _ : state) {
        for (const CalcListing &l : listings)
            benchmark::DoNotOptimize(Calculation::compute(l, a, context));
    }
}
BENCHMARK(BM_CalcAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(10);

// What the calculation window and the PDF add for one listing: its steps and ten years.
void BM_StepsAndYears(benchmark::State &state)
{
    const CalcAssumptions a = sampleCalcTargets();
    const CalcResult r = Calculation::compute(listings[1], a, context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcSteps::lines(r, a));
        benchmark::DoNotOptimize(Calculation::years(r, a));
    }
}
BENCHMARK(BM_StepsAndYears)->Unit(benchmark::kMicrosecond)->Repetitions(10);

// The plain way: the same figures in double, post code and Land through hash tables.
struct PlainFigures
{
    double side, total, factor, net, cash, roe;
};

void BM_PlainDoubles(benchmark::State &state)
{
    QHash<QString, int> lands;
    for (int number = 0; number < 100000; ++number) {
        const QString code = QString::number(number).rightJustified(5, QLatin1Char('0'));
        const Land land = PostCodeTable::builtIn().lookup(code).land;
        if (land != Land::None)
            lands.insert(code, int(land));
    }
    QHash<int, double> taxes;
    for (int key = 1; key <= Laender::Count; ++key)
        taxes.insert(
            key,
            TransferTaxTable::builtIn().on(Laender::fromKey(key), context.day)->rate.units / 1e5);
    for (auto _ : state) {
        for (const CalcListing &l : listings) {
            PlainFigures f{};
            const double p = double(l.priceEuro + l.garagePriceEuro);
            const double tax = taxes.value(lands.value(l.postCode), 0.035);
            const double commission = l.commission.isProportional() ? l.commission.rate.units / 1e5
                                      : l.type == ObjectType::Other ? 0.0714
                                                                    : 0.0357;
            f.side = p * (tax + 0.02 + commission);
            f.total = p + f.side;
            const double area = l.livingAreaCentiSqm / 100.0;
            const double rent = l.coldRentCents ? *l.coldRentCents / 100.0 : 10.0 * area;
            const int age = l.yearBuilt ? context.day.year() - l.yearBuilt : 99;
            const double costs = area * (age >= 32   ? 18.62
                                         : age >= 22 ? 14.58
                                                     : 11.5) +
                                 (l.type == ObjectType::Flat ? 439 : 367) + rent * 12 * 0.02;
            f.factor = p / (rent * 12);
            f.net = (rent * 12 - costs) / f.total;
            const double rate = p * 0.8 * 0.056 / 12;
            f.cash = rent - costs / 12 - rate;
            f.roe = (f.cash + p * 0.8 * 0.02 / 12) * 12 / (p * 0.2 + f.side);
            benchmark::DoNotOptimize(f);
        }
    }
}
BENCHMARK(BM_PlainDoubles)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    context = sampleCalcContext();
    makeListings();

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double all = reporter.ns("BM_CalcAll/0/repeats:10") / 1e6;
    const double targets = reporter.ns("BM_CalcAll/1/repeats:10") / 1e6;
    const double targetsCpu = reporter.cpuNs("BM_CalcAll/1/repeats:10") / 1e6;
    const double steps = reporter.ns("BM_StepsAndYears/repeats:10") / 1e3;
    const double plain = reporter.ns("BM_PlainDoubles/repeats:10") / 1e6;
    SummaryTable table("Calculation: every figure of 10,000 listings (fastest of 10 repetitions)");
    table.header("figure                                                   ms");
    table.line("Calculation::compute, no targets                  %10.3f", all);
    table.line("Calculation::compute, four targets (prices)       %10.3f", targets);
    table.line("  the same, CPU time of the measuring thread        %10.3f", targetsCpu);
    table.line("baseline: the same formulas in double, hash tables %9.3f", plain);
    table.line("ratio calculation with targets / baseline          %9.2f", targets / plain);
    table.line("one listing's steps and ten years, us              %9.2f", steps);
    table.goal("every figure of 10,000 listings, ten years and IRR included, in at most 10 ms",
               targets <= 10.0);
    return 0;
}

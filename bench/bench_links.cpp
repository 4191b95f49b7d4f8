// Link collection of a result walk: n link addresses as the walk meets them (every exposé
// linked twice, plus its contact link with a "#" and some links that are no exposé) through
// the harvester's duplicate test, against comparing each with every entry of the list.

#include "BenchTable.h"
#include "ScanningLinkCollector.h"

#include <QString>
#include <QStringList>

namespace {

// n addresses in the order of a result page: per exposé its title link, its details link
// (the same address) and its contact link; after every 20 exposés a paging link.
QStringList walkLinks(int n)
{
    QStringList links;
    links.reserve(n);
    int expose = 0;
    while (links.size() < n) {
        const QString address =
            QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(100000000 + expose);
        links << address << address << address + QStringLiteral("#/basicContact/email");
        if (++expose % 20 == 0)
            links << QStringLiteral(
                         "https://www.immobilienscout24.de/Suche/de/wohnung-kaufen?pagenumber=%1")
                         .arg(expose / 20 + 1);
    }
    links.resize(n);
    return links;
}

template <typename Collector> void collectAll(benchmark::State &state)
{
    const QStringList links = walkLinks(int(state.range(0)));
    qsizetype kept = 0;
    for (auto _ : state) {
        Collector collector;
        for (const QString &link : links)
            collector.collect(link);
        kept = collector.links().size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
}

void BM_HashedLinks(benchmark::State &state)
{
    collectAll<ExposeLinkList>(state);
}
BENCHMARK(BM_HashedLinks)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_ScanningLinks(benchmark::State &state)
{
    collectAll<ScanningLinkCollector>(state);
}
BENCHMARK(BM_ScanningLinks)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double hashed10 = reporter.ns("BM_HashedLinks/10000/repeats:3") / 1e6;
    const double hashed20 = reporter.ns("BM_HashedLinks/20000/repeats:3") / 1e6;
    const double scan10 = reporter.ns("BM_ScanningLinks/10000/iterations:1/repeats:3") / 1e6;
    const double scan20 = reporter.ns("BM_ScanningLinks/20000/iterations:1/repeats:3") / 1e6;
    SummaryTable table("Link collection: the search's ExposeLinkList, a list with a hash set beside"
                       " it (fastest of 3 repetitions)");
    table.header("links     hash set ms   baseline (scan every entry) ms   baseline / hash set");
    table.line("10,000   %12.3f   %31.2f   %19.0f", hashed10, scan10, scan10 / hashed10);
    table.line("20,000   %12.3f   %31.2f   %19.0f", hashed20, scan20, scan20 / hashed20);
    table.line("growth 10,000 -> 20,000: hash set x%.2f, baseline x%.2f", hashed20 / hashed10,
               scan20 / scan10);
    table.goal("linear growth: time(20,000) <= 2.5 x time(10,000)", hashed20 <= 2.5 * hashed10);
    return 0;
}

// The cost of one GetElementFloat on a typical price text, without the browser: the reader's
// text conversion against QString::toDouble on the text already cleaned by hand.

#include "BenchTable.h"

#include "browser/ElementReaders.h"

#include <QString>

namespace {

const QString PriceText = QStringLiteral("1.234.567,89 €");
const QString CleanedText = QStringLiteral("1234567.89");

void BM_floatFromText(benchmark::State &state)
{
    const QString text = PriceText;
    for (auto _ : state)
        benchmark::DoNotOptimize(ElementReaders::floatFromText(text, QLatin1Char(',')));
}
BENCHMARK(BM_floatFromText)->Repetitions(3);

void BM_toDoubleCleaned(benchmark::State &state)
{
    const QString text = CleanedText;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toDouble());
}
BENCHMARK(BM_toDoubleCleaned)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (ElementReaders::floatFromText(PriceText, QLatin1Char(',')) != CleanedText.toDouble()) {
        std::fprintf(stderr, "floatFromText does not read the price text as toDouble does\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double reader = reporter.ns("BM_floatFromText/repeats:3");
    const double plain = reporter.ns("BM_toDoubleCleaned/repeats:3");
    SummaryTable table(
        "Readers: one price text \"1.234.567,89 \xe2\x82\xac\" (fastest of 3 repetitions)");
    table.header("figure                                         ns per call");
    table.line("GetElementFloat text step (floatFromText)      %10.1f", reader);
    table.line("baseline: QString::toDouble on \"1234567.89\"    %10.1f", plain);
    table.line("ratio reader / baseline                        %10.2f", reader / plain);
    return 0;
}

// The cost of one GetElementFloat on a typical price text, without the browser: the reader's
// text conversion against QString::toDouble on the text already cleaned by hand. And the
// reading of a page's script data of 5 MB, with 100,000 keys or with a bracket that never
// closes after every key, against a plain JSON parse of the same size.

#include "BenchTable.h"

#include "browser/ElementReaders.h"
#include "harvest/is24/Is24ScriptData.h"

#include <QJsonDocument>
#include <QString>
#include <QStringList>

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

constexpr int ScriptKeys = 100000;

// About 5 MB of script data: the key values with ScriptKeys keys, unquoted, so that the whole
// object is read the long way, and the exposé's figures after them.
QString manyKeysScript()
{
    QString text = QStringLiteral("var keyValues = {");
    for (int i = 0; i < ScriptKeys; ++i)
        text += QStringLiteral("obj_merkmal%1: '%2', ")
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(QString(30, QLatin1Char('x')));
    text += QStringLiteral("obj_livingSpace: 61.5, obj_yearConstructed: 1965};\n"
                           "IS24.expose = {purchasePrice: 189000, baseRent: 640.55};");
    return text;
}

// About 5 MB where every key the reader looks for opens a bracket that never closes.
QString openBracketsScript()
{
    QString text = QStringLiteral("var IS24 = IS24 || {};\n");
    for (int i = 0; i < ScriptKeys; ++i)
        text += QStringLiteral("IS24.expose.purchasePrice = {contactData: [") +
                QString(8, QLatin1Char(' '));
    return text;
}

// The same amount of data as strict JSON, for the plain parse.
QByteArray manyKeysJson()
{
    QByteArray json = "{";
    for (int i = 0; i < ScriptKeys; ++i)
        json += "\"merkmal" + QByteArray::number(i).rightJustified(6, '0') + "\": \"" +
                QByteArray(30, 'x') + "\", ";
    return json + "\"purchasePrice\": 189000}";
}

void readScriptData(benchmark::State &state, const QString &script)
{
    for (auto _ : state) {
        const Is24ScriptData data = Is24ScriptData::fromTexts({script}, {});
        benchmark::DoNotOptimize(data.purchasePrice());
        benchmark::DoNotOptimize(data.livingSpace());
        benchmark::DoNotOptimize(data.baseRent());
        benchmark::DoNotOptimize(data.companyName());
        benchmark::DoNotOptimize(data.locationAddress());
    }
}

void BM_scriptDataManyKeys(benchmark::State &state)
{
    readScriptData(state, manyKeysScript());
}
BENCHMARK(BM_scriptDataManyKeys)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_scriptDataOpenBrackets(benchmark::State &state)
{
    readScriptData(state, openBracketsScript());
}
BENCHMARK(BM_scriptDataOpenBrackets)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

void BM_plainJsonParse(benchmark::State &state)
{
    const QByteArray json = manyKeysJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
}
BENCHMARK(BM_plainJsonParse)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    if (ElementReaders::floatFromText(PriceText, QLatin1Char(',')) != CleanedText.toDouble()) {
        std::fprintf(stderr, "floatFromText does not read the price text as toDouble does\n");
        return 1;
    }
    const Is24ScriptData large = Is24ScriptData::fromTexts({manyKeysScript()}, {});
    if (large.livingSpace() != 61.5 || large.purchasePrice() != 189000.0) {
        std::fprintf(stderr, "the script data of 100,000 keys is not read whole\n");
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

    const double manyKeys = reporter.ns("BM_scriptDataManyKeys/iterations:3/repeats:3") / 1e6;
    const double openBrackets =
        reporter.ns("BM_scriptDataOpenBrackets/iterations:3/repeats:3") / 1e6;
    const double json = reporter.ns("BM_plainJsonParse/iterations:3/repeats:3") / 1e6;
    SummaryTable script("Script data: a page's scripts of 5 MB read for every figure (fastest of "
                        "3 repetitions)");
    script.header("figure                                                 ms");
    script.line("100,000 keys                                   %10.1f", manyKeys);
    script.line("a bracket never closed after each of 100,000   %10.1f", openBrackets);
    script.line("baseline: QJsonDocument::fromJson, 100,000 keys %9.1f", json);
    script.line("ratio 100,000 keys / baseline                  %10.2f", manyKeys / json);
    script.goal("5 MB of script data read in at most 500 ms",
                manyKeys <= 500.0 && openBrackets <= 500.0);
    return 0;
}

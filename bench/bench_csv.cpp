// Writing a result list of 10,000 rows of 29 columns as a CSV file with CsvWriter, against
// writing the same bytes, built beforehand, with a plain QFile.

#include "BenchTable.h"
#include "SampleRows.h"

#include "export/CsvWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Rows = 10000;

// Both point at locals of main, which outlive every benchmark run; they are null until main sets
// them.
QTemporaryDir *folder = nullptr;
ResultListModel *list = nullptr;
// Built in main from the sorted list; the baseline writes exactly these bytes, and main compares
// the writer's file against them.
QByteArray expectedBytes;

QString fileName(const char *name)
{
    return folder->filePath(QString::fromLatin1(name));
}

// What the window's SaveCSV does: the list as it stands to the file, replacing it.
void BM_CsvWriterWrite(benchmark::State &state)
{
    // The same file is replaced on every iteration; main reads back the last one written.
    const QString name = fileName("autosave.csv");
    for (auto _ : state) {
        // Any result other than Written marks the run as failed instead of timing it.
        if (CsvWriter::write(name, *list) != CsvWriter::Result::Written)
            state.SkipWithError("CsvWriter::write failed");
    }
}
BENCHMARK(BM_CsvWriterWrite)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Part of the above: the file's bytes only, no file.
void BM_CsvWriterBytes(benchmark::State &state)
{
    // Rows and captions are gathered once outside the timed loop, so only CsvWriter::bytes is
    // measured.
    QList<QStringList> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->cells(i));
    const QStringList captions = list->captions();
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvWriter::bytes(captions, rows));
}
BENCHMARK(BM_CsvWriterBytes)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Baseline: the same bytes, built beforehand, through a plain QFile.
void BM_PlainQFileWrite(benchmark::State &state)
{
    const QString name = fileName("plain.csv");
    for (auto _ : state) {
        // Opening with Truncate each iteration replaces the file. A short write counts as a
        // failure, just as a failed open does.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(expectedBytes) != expectedBytes.size())
            state.SkipWithError("QFile write failed");
        file.close();
    }
}
BENCHMARK(BM_PlainQFileWrite)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    ResultListModel model(ResultColumns::is24Captions(), QLatin1Char(','));
    for (int k = 0; k < Rows; ++k)
        model.addRow(SampleRows::row(k));
    // Sorted before the rows are taken and before list points at the model, so the expected bytes
    // and the writer see the same row order.
    model.sort();
    list = &model;
    QList<QStringList> rows;
    for (int i = 0; i < model.count(); ++i)
        rows.append(model.cells(i));
    expectedBytes = CsvWriter::bytes(model.captions(), rows);

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // If BM_CsvWriterWrite did not run, the file is missing, the open fails, and same is false.
    QFile written(fileName("autosave.csv"));
    const bool same = written.open(QIODevice::ReadOnly) && written.readAll() == expectedBytes;

    const double writer = reporter.ns("BM_CsvWriterWrite/repeats:3") / 1e6;
    const double bytes = reporter.ns("BM_CsvWriterBytes/repeats:3") / 1e6;
    const double plain = reporter.ns("BM_PlainQFileWrite/repeats:3") / 1e6;
    SummaryTable table("CSV: 10,000 rows of 29 columns to a file (fastest of 3 repetitions)");
    table.line("file size %lld bytes; writer's file equals the baseline's bytes: %s",
               static_cast<long long>(expectedBytes.size()), same ? "yes" : "NO");
    table.header("figure                                              ms per file");
    table.line("CsvWriter::write (list -> file, as SaveCSV)         %10.2f", writer);
    table.line("  of which CsvWriter::bytes (text and encoding)     %10.2f", bytes);
    table.line("baseline: plain QFile write of the prebuilt bytes   %10.2f", plain);
    table.line("ratio writer / baseline                             %10.1f", writer / plain);
    table.goal("10,000 rows written in at most 50 ms", writer <= 50.0);
    // The exit status is 1 when the writer's file differs from the baseline's bytes.
    return same ? 0 : 1;
}

// Restoring the saved settings at the start, as the window does (FormStorage::restore on the
// INI store), from the program's own small store and from a 10 MB store that is not one the
// program wrote; against reading the same file's bytes with a plain QFile.

#include "BenchTable.h"

#include "settings/FormStorage.h"
#include "settings/nix/IniRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Paths inside main's temporary directory, set before any benchmark runs and read by the benchmark
// functions.
QString ownStore;
QString largestStore;
QString hugeStore;

// A window that takes any placement.
class BenchWindow : public WindowPlacement
{
public:
    // Fixed answers and apply methods that do nothing keep the timed work to what restore does
    // with the store.
    PlacementData placement() const override { return {}; }
    int pixelsPerInch() const override { return 96; }
    QSize primaryScreenSize() const override { return {1920, 1080}; }
    void applyPlacement(const PlacementData &) override {}
    void applyShowState(ShowState) override {}
};

void restoreFrom(benchmark::State &state, const QString &path)
{
    // Registry, window, settings and storage are made anew on each iteration, so no state left by
    // one restore carries into the next timing; DoNotOptimize keeps restore's result from being
    // dropped.
    for (auto _ : state) {
        IniRegistry registry(path);
        BenchWindow window;
        StoredSettings settings;
        // The same name and separator as the setup in main, so restore looks for the section that
        // save wrote.
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        benchmark::DoNotOptimize(storage.restore(window, settings));
    }
}

void BM_RestoreOwnStore(benchmark::State &state)
{
    restoreFrom(state, ownStore);
}
BENCHMARK(BM_RestoreOwnStore)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_RestoreLargestStore(benchmark::State &state)
{
    restoreFrom(state, largestStore);
}
BENCHMARK(BM_RestoreLargestStore)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_RestoreHugeStore(benchmark::State &state)
{
    restoreFrom(state, hugeStore);
}
BENCHMARK(BM_RestoreHugeStore)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Baseline: the 10 MB file's bytes read with a plain QFile.
void BM_PlainReadHugeStore(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(hugeStore);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the store");
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_PlainReadHugeStore)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The directory and the three stores in it are removed when main returns.
    QTemporaryDir dir;
    ownStore = dir.filePath(QStringLiteral("own.ini"));
    largestStore = dir.filePath(QStringLiteral("largest.ini"));
    hugeStore = dir.filePath(QStringLiteral("huge.ini"));
    {
        IniRegistry registry(ownStore);
        BenchWindow window;
        StoredSettings settings;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        // Restoring from the file that does not yet exist and then saving writes a store the way
        // the program writes one; its bytes begin both larger files.
        storage.restore(window, settings);
        storage.save(window, settings, false);
        // Our own section, then other sections and values up to the size.
        QFile own(ownStore);
        own.open(QIODevice::ReadOnly);
        const QByteArray ownBytes = own.readAll();
        const auto fill = [&ownBytes](const QString &path, qint64 size) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(ownBytes);
            const QByteArray line = "Wert=ein langer Text, der nichts bedeutet\n";
            // The 40 bytes stand in for the next section header (29 bytes plus the digits of i),
            // so a block is written only while it ends below size; with a four-digit i a block is
            // 29 + 4 + 42 = 75 bytes.
            for (int i = 0; file.size() + 40 + line.size() < size; ++i)
                file.write("[Software\\andere\\Schluessel" + QByteArray::number(i) + "]\n" + line);
            return true;
        };
        // The largest store that is read, and one of 10 MB.
        if (!fill(largestStore, IniRegistry::MaxFileBytes) || !fill(hugeStore, 10 * 1024 * 1024))
            return 1;
    }

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Each figure is the reporter's nanoseconds for a name with the "/repeats:3" suffix that
    // Repetitions(3) adds, divided by 1e6 into milliseconds.
    const double own = reporter.ns("BM_RestoreOwnStore/repeats:3") / 1e6;
    const double largest = reporter.ns("BM_RestoreLargestStore/repeats:3") / 1e6;
    const double huge = reporter.ns("BM_RestoreHugeStore/repeats:3") / 1e6;
    const double plain = reporter.ns("BM_PlainReadHugeStore/repeats:3") / 1e6;
    SummaryTable table("Saved settings at the start: FormStorage::restore on the INI store "
                       "(fastest of 3 repetitions)");
    table.header("figure                                              ms per start");
    table.line("own store (%5lld bytes)                             %10.3f",
               static_cast<long long>(QFile(ownStore).size()), own);
    table.line("largest store read (256 KiB, 5,000 sections)        %10.3f", largest);
    table.line("store of 10 MB (told as damaged, defaults used)     %10.3f", huge);
    table.line("baseline: plain QFile read of the 10 MB file        %10.3f", plain);
    // The goal holds only if all three restores take at most 100 ms; the plain read is a
    // comparison and is not part of it.
    table.goal("a store of any size restored in at most 100 ms",
               own <= 100 && largest <= 100 && huge <= 100);
    return 0;
}

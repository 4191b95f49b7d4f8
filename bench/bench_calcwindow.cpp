// The calculation window following a selection: one listing's figures, steps and ten years
// computed, its own figures and price history read from the history store, the window's
// lists and table filled and the window painted (offscreen), two listings taken in turn. The
// baseline shows the same steps and table as one plain text in a QPlainTextEdit, painted.

#include "BenchTable.h"

#include "app/calc/CalcWindow.h"
#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "history/HistoryStore.h"
#include "history/ListingKey.h"
#include "tests/support/CalcSample.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWindow>

#include <array>

namespace {

// Shared by both benchmarks; makeSubjects sets its day and a target rent of 1000 cents per square
// metre before any run.
CalcContext context;
// The two listings a run alternates between, so every iteration changes the subject.
std::array<CalcSubject, 2> subjects;

// The subjects differ on purpose. The first has a garage of 15000 euros and no given rent. The
// second costs 289000 euros, has 77.50 square metres, was built 60 years earlier and carries a
// cold rent of 91000 cents.
void makeSubjects()
{
    context.day = QDate(2026, 6, 1);
    context.targetRentPerSqmCents = 1000;
    for (int k = 0; k < 2; ++k) {
        CalcSubject &s = subjects[size_t(k)];
        s.listing.priceEuro = 250000 + k * 39000;
        s.listing.garagePriceEuro = k ? 0 : 15000;
        s.listing.livingAreaCentiSqm = 6550 + k * 1200;
        s.listing.yearBuilt = 1995 - k * 60;
        if (k)
            s.listing.coldRentCents = 91000;
        s.listing.postCode = k ? QStringLiteral("80331") : QStringLiteral("50667");
        s.title = QStringLiteral("Wohnung %1").arg(k + 1);
        s.address = QStringLiteral("Musterweg %1, Musterstadt").arg(k + 1);
        s.link = QStringLiteral("https://www.immobilienscout24.de/expose/%1").arg(4711 + k);
        // The key comes from the link, so the link must be set first; the store's overrides are
        // filed under this key.
        s.key = ListingKey::fromLink(s.link);
    }
}

// Shows the widget and waits until it is on screen, so a repaint paints.
void shown(QWidget &widget)
{
    widget.show();
    // At most 100 rounds of up to 10 ms each, so the wait gives up after about a second.
    for (int round = 0; round < 100 && !widget.windowHandle()->isExposed(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Aborts rather than timing repaints of a window that is not exposed.
    if (!widget.windowHandle()->isExposed())
        qFatal("the widget is not on screen");
}

void BM_WindowFollowsSelection(benchmark::State &state)
{
    // The store's file lives in the temporary folder. The store is declared after the folder, so
    // it is destroyed before the folder is removed.
    QTemporaryDir dir;
    HistoryStore store;
    store.open(dir.filePath(QStringLiteral("history.sqlite")));
    CalcOverrides own;
    own.coldRentCents = 70000;
    // Only the first subject has its own rent of 70000 cents, so the window reads stored overrides
    // for one of the two listings in turn.
    store.setOverrides(subjects[0].key, own);
    CalcWindow window;
    // The store is attached before the window is shown and before the first setSubject.
    window.setStore(&store);
    shown(window);
    const CalcAssumptions a = sampleCalcTargets(2500);
    size_t k = 0;
    for (auto _ : state) {
        // k % 2 alternates 0, 1, 0, …, and repaint() paints at once instead of queueing an update.
        window.setSubject(subjects[k++ % 2], a, context);
        window.repaint();
    }
}
BENCHMARK(BM_WindowFollowsSelection)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_PlainText(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.resize(980, 680);
    shown(edit);
    const CalcAssumptions a = sampleCalcTargets(2500);
    size_t k = 0;
    for (auto _ : state) {
        // The baseline computes on a fresh copy of the shared context on every iteration.
        CalcContext c = context;
        const CalcResult r = Calculation::compute(subjects[k++ % 2].listing, a, c);
        QStringList lines = CalcSteps::lines(r, a);
        // One unformatted line per year: its year, balance, interest and repayment, all in cents.
        for (const CalcYear &year : Calculation::years(r, a))
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(year.year)
                         .arg(year.balanceCents)
                         .arg(year.interestCents)
                         .arg(year.repaymentCents);
        // setPlainText replaces the whole text, so each iteration lays out and paints everything
        // again.
        edit.setPlainText(lines.join(QLatin1Char('\n')));
        edit.repaint();
    }
}
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Chosen before QApplication exists, because the platform plugin is picked when it is
    // constructed; a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    makeSubjects();

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The run names end in repeats:3 to match Repetitions(3); nanoseconds divided by 1e6 give
    // milliseconds.
    const double window = reporter.ns("BM_WindowFollowsSelection/repeats:3") / 1e6;
    const double plain = reporter.ns("BM_PlainText/repeats:3") / 1e6;
    SummaryTable table("Calculation window: one selection (fastest of 3 repetitions)");
    table.header("figure                                                   ms");
    table.line("CalcWindow::setSubject + repaint                  %10.3f", window);
    table.line("baseline: steps and years as plain text, painted  %10.3f", plain);
    table.line("ratio window / baseline                            %9.2f", window / plain);
    // 16 ms is the goal for the window to update after a selection.
    table.goal("the window updates within 16 ms of a selection", window <= 16.0);
    return 0;
}

// The Excel export of 10,000 listings with the calculation sheets ("Annahmen", "Kalkulation",
// "Zehn Jahre": every figure a live formula with its stored result), against the list alone and against the
// plain way: the calculation sheet's cells written as plain numbers straight with libxlsxwriter.

#include "BenchTable.h"
#include "SampleRows.h"

#include "calc/Calculation.h"
#include "export/XlsxWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CalcSample.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

constexpr int Listings = 10000;
constexpr int CalcColumns = 46; // the columns of the sheet "Kalkulation"

QTemporaryDir *folder = nullptr;
ResultListModel *list = nullptr; // the listings of the calculation, list 1 of the window
CalcSheetWriter::Input calculation;

QString fileName(const char *name)
{
    return folder->filePath(QString::fromLatin1(name));
}

// Listings of every kind: post codes of several Länder and none, rents given or not, missing
// areas and years, flats, houses and others, a commission in some exposés; all three targets.
void makeListings()
{
    const char *const codes[] = {"80331", "50667", "01067", "14715", "20095", "99084", ""};
    calculation.assumptions = sampleCalcTargets();
    calculation.context = sampleCalcContext();
    const CalcAssumptions &a = calculation.assumptions;
    for (int k = 0; k < Listings; ++k) {
        CalcListing l;
        l.priceEuro = 60000 + (k * 7919) % 900000;
        l.garagePriceEuro = k % 9 == 0 ? 15000 : 0;
        if (k % 3 != 0)
            l.coldRentCents = l.priceEuro * (3 + k % 4) / 12;
        l.livingAreaCentiSqm = k % 17 == 0 ? 0 : 3000 + (k * 131) % 20000;
        l.yearBuilt = k % 11 == 0 ? 0 : 1880 + k % 146;
        l.type = ObjectType(k % 3);
        if (k % 5 == 0)
            l.commission = Commission::ofRate(Rate::percent(2.38));
        l.postCode = QString::fromLatin1(codes[k % 7]);
        calculation.listings.push_back({l, Calculation::compute(l, a, calculation.context), k});
        list->addRow(SampleRows::row(k));
    }
}

// What the window's export does with the calculation: the list and the three calculation sheets.
void BM_XlsxWithCalculation(benchmark::State &state)
{
    const QString name = fileName("kalkulation.xlsx");
    for (auto _ : state) {
        if (XlsxWriter::write(name, *list, &calculation) != XlsxWriter::Result::Written)
            state.SkipWithError("XlsxWriter::write failed");
    }
}
BENCHMARK(BM_XlsxWithCalculation)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The list alone, as before.
void BM_XlsxListOnly(benchmark::State &state)
{
    const QString name = fileName("liste.xlsx");
    for (auto _ : state) {
        if (XlsxWriter::write(name, *list) != XlsxWriter::Result::Written)
            state.SkipWithError("XlsxWriter::write failed");
    }
}
BENCHMARK(BM_XlsxListOnly)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Baseline: a sheet of the calculation's size, every cell a plain number, written straight
// with libxlsxwriter.
void BM_PlainNumbers(benchmark::State &state)
{
    const QByteArray name = fileName("plain.xlsx").toUtf8();
    for (auto _ : state) {
        lxw_workbook *workbook = workbook_new(name.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Kalkulation");
        for (lxw_row_t r = 1; r <= Listings; ++r) {
            for (lxw_col_t c = 0; c < CalcColumns; ++c)
                worksheet_write_number(sheet, r, c, r * 1.25 + c, nullptr);
        }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
}
BENCHMARK(BM_PlainNumbers)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    ResultListModel model(ResultColumns::is24Captions(), QLatin1Char(','));
    list = &model;
    makeListings();

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double withCalc = reporter.ns("BM_XlsxWithCalculation/repeats:3") / 1e6;
    const double listOnly = reporter.ns("BM_XlsxListOnly/repeats:3") / 1e6;
    const double plain = reporter.ns("BM_PlainNumbers/repeats:3") / 1e6;
    SummaryTable table("Excel: 10,000 listings with the calculation sheets (fastest of 3)");
    table.line("file sizes: with calculation %lld bytes, list alone %lld bytes",
               static_cast<long long>(QFileInfo(fileName("kalkulation.xlsx")).size()),
               static_cast<long long>(QFileInfo(fileName("liste.xlsx")).size()));
    table.header("figure                                                       ms per file");
    table.line("XlsxWriter::write, list + the calculation sheets (formulas) %10.1f", withCalc);
    table.line("XlsxWriter::write, the list alone                           %10.1f", listOnly);
    table.line("baseline: 10,000 x 46 plain numbers with libxlsxwriter      %10.1f", plain);
    table.line("ratio with calculation / baseline                           %10.1f",
               withCalc / plain);
    table.goal("the xlsx with formulas for 10,000 listings in at most 1 s", withCalc <= 1000.0);
    return 0;
}

// The table of the investor's figures as a contract: for the hand-checked listings, every
// figure of the table is the same in every view that shows it. The result list's and the
// history window's cells (both made from the listing record), the calculation's own value and
// the sheet "Kalkulation" as LibreOffice recalculates it agree, figure by figure, to the cent;
// and the list's cells of the first listing are the hand-checked texts written below.

#include "calc/CalcColumns.h"
#include "calc/CalcFigures.h"
#include "calc/Calculation.h"
#include "export/XlsxWriter.h"
#include "history/HistoryListModel.h"
#include "lists/ListingCalc.h"
#include "lists/ListingFigures.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CalcSample.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString BavariaSearch =
    QStringLiteral("https://www.immobilienscout24.de/Suche/de/bayern/wohnung-kaufen");

// A listing record as a search of list 1 makes it; rent yearly in whole euro, 0 for none.
::Listing record(qint32 price, qint32 yearlyRent, double area, qint32 yearBuilt, const char *type,
                 const char *postCode)
{
    ::Listing l;
    l.Preis = price;
    l.rentSource = yearlyRent > 0 ? ::Listing::RentSource::Actual : ::Listing::RentSource::None;
    l.MieteIst = yearlyRent;
    if (yearlyRent > 0)
        l.rentMonthCents = qint64(yearlyRent) * 100 / 12; // the page's rent a month, to the cent
    l.Wohnflaeche = area;
    l.Baujahr = yearBuilt;
    l.Objektart = QString::fromUtf8(type);
    l.PLZ = QString::fromLatin1(postCode);
    l.Titel = QStringLiteral("Angebot %1").arg(postCode);
    return l;
}

// The listings of the hand-checked calculation (tests/calc/tst_calculation.cpp) as records,
// one without a post code whose Land comes from the search's address, and two with the
// exposé's own terms.
QList<::Listing> records()
{
    ::Listing garage = record(249000, 10680, 85.5, 1972, "Mehrfamilienhaus", "");
    garage.Garage = 15000;
    // The exposé's own terms: the Leipzig flat with a commission of 5.950 € and its rent to
    // the cent (655,33 € a month), and the multi-family house of four estimated units whose
    // commission is two monthly rents plus VAT (1.500,17 € a month).
    ::Listing amount = record(150025, 7864, 72.5, 1990, "Etagenwohnung", "04109");
    amount.rentMonthCents = 65533;
    amount.commission = Commission::ofAmount(595000);
    ::Listing house = record(450025, 18002, 300.25, 1965, "Mehrfamilienhaus", "80331");
    house.rentMonthCents = 150017;
    house.commission = Commission::ofMonthlyRents(200, true);
    house.kind = ObjectType::Other;
    house.units = 4;
    house.unitsEstimated = true;
    // A Leipzig flat whose exposé states a Hausgeld of 250 € a month.
    ::Listing hausgeld = record(150000, 7200, 60, 1995, "Etagenwohnung", "04109");
    hausgeld.hausgeldCents = 25000;
    // The same without a living area: its costs are the Hausgeld's share and the rent loss,
    // 100 € × 12 + 2 % of 7.200 € = 1.344 € a year, in the program and in the sheet alike.
    ::Listing hausgeldNoArea = record(150000, 7200, 0, 1995, "Etagenwohnung", "04109");
    hausgeldNoArea.hausgeldCents = 25000;
    return {
        record(200000, 8400, 60, 2010, "Etagenwohnung", "80331"),
        record(250000, 0, 65.5, 1995, "Etagenwohnung", "50667"),
        record(600000, 36000, 400, 1965, "Mehrfamilienhaus", "44135"),
        record(150000, 0, 0, 2000, "Etagenwohnung", "80331"),
        record(0, 8400, 60, 2010, "Etagenwohnung", "80331"),
        record(180000, 7200, 0, 1980, "Etagenwohnung", "50667"),
        record(300000, 10800, 75, 2000, "Etagenwohnung", "14715"),
        garage,
        amount,
        house,
        // No rent and no Kreis (no post code): the panel's target rent although the level is
        // chosen.
        record(250000, 0, 65.5, 1995, "Etagenwohnung", ""),
        hausgeld,
        // The AfA by the year built: a new build of 2024 (3 %), an Altbau of 1898 (2,5 %).
        record(320000, 12600, 80, 2024, "Etagenwohnung", "04109"),
        record(190000, 9000, 95, 1898, "Etagenwohnung", "04109"),
        hausgeldNoArea,
    };
}

// The sample's targets, the Kreis's level with 20 % for listings without a rent and 40 % of
// a flat's Hausgeld for its costs.
CalcAssumptions assumptions()
{
    CalcAssumptions a = sampleCalcTargets();
    a.kreisLevelMarkup = Rate::percent(20);
    a.hausgeldShare = Rate::percent(40);
    return a;
}

// The figure's value as the recalculated sheet holds it; invalid for an empty cell.
QVariant sheetValue(const CalcFigures::Figure &figure, const CalcFigures::Value &value)
{
    if (value.number)
        return CalcFigures::sheetNumber(value.kind.value_or(figure.kind), *value.number);
    return value.text.isEmpty() ? QVariant() : QVariant(value.text);
}

} // namespace

class TestCalcFigures : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    CalcAssumptions m_assumptions = assumptions();
    CalcContext m_context = sampleCalcContext();
    QList<::Listing> m_records = records();
    ResultListModel m_list{ResultColumns::is24Captions(), QLatin1Char(',')};
    HistoryListModel m_history;
    QJsonArray m_sheet; // the rows of "Kalkulation", recalculated

    // The calculation of the listing at row k of the list, with its search's Land.
    CalcResult resultOf(int k, CalcListing &input, CalcContext &context) const
    {
        input = calcListingOf(m_records.at(k));
        context = m_context;
        context.searchLand = Laender::fromSearchAddress(BavariaSearch);
        return Calculation::compute(input, m_assumptions, context);
    }

private slots:
    void initTestCase();
    void tableIsWhole();
    void everyViewShowsTheSameFigures();
    void listCellsAreTheHandCheckedTexts();
};

void TestCalcFigures::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/soffice")),
             "LibreOffice missing: scripts/setup.sh installs libreoffice-calc-nogui");
    // The result list as the window fills it: its rows in the order added (no sort asked),
    // the calculation's cells beside them, made from each record.
    m_list.setExtraColumns(
        CalcColumns::captions(), [this](const ::Listing &listing, const QString &searchAddress) {
            return ListingFigures::extraRow(listing, searchAddress, m_assumptions, m_context);
        });
    m_list.setSearchAddress(BavariaSearch);
    QList<ListingSummary> summaries;
    for (const ::Listing &l : std::as_const(m_records)) {
        m_list.addRow(l);
        ListingSummary summary;
        summary.id = summaries.size() + 1;
        summary.title = l.Titel;
        summary.figures = l;
        summary.searchAddress = BavariaSearch;
        summaries << summary;
    }
    m_history.setListings(summaries);
    m_history.setCalculation(m_assumptions, m_context);

    CalcSheetWriter::Input in;
    in.assumptions = m_assumptions;
    in.context = m_context;
    for (int k = 0; k < m_records.size(); ++k) {
        CalcListing input;
        CalcContext context;
        const CalcResult result = resultOf(k, input, context);
        in.listings.push_back({input, result, k});
    }
    // The sheet's Land of a listing without a post code is the program's: its search's.
    const QString file = m_dir.filePath(QStringLiteral("liste.xlsx"));
    QCOMPARE(XlsxWriter::write(file, m_list, &in), XlsxWriter::Result::Written);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(RECALCULATE_SCRIPT), m_dir.path(),
                  QStringLiteral("/usr/bin/soffice"), file});
    QVERIFY(python.waitForFinished(300000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    m_sheet = QJsonDocument::fromJson(python.readAllStandardOutput())
                  .object()
                  .value(QStringLiteral("recalculated"))
                  .toArray()
                  .at(0)
                  .toArray();
    QCOMPARE(m_sheet.size(), m_records.size());
}

// Keys and captions once each, every formula names only keys of rows before its own, and the
// lists show as many figures as their columns count.
void TestCalcFigures::tableIsWhole()
{
    QSet<QByteArray> keys;
    QSet<QString> captions;
    for (const CalcFigures::Figure &figure : CalcFigures::all()) {
        QVERIFY2(!keys.contains(figure.key), figure.key);
        QVERIFY2(!captions.contains(figure.caption), figure.key);
        QVERIFY2(figure.value, figure.key);
        for (qsizetype at = figure.formula.indexOf('{'); at >= 0;
             at = figure.formula.indexOf('{', at + 1)) {
            const QByteArray named =
                figure.formula.mid(at + 1, figure.formula.indexOf('}', at) - at - 1);
            QVERIFY2(keys.contains(named), figure.key + QByteArray(" reads ") + named);
        }
        keys.insert(figure.key);
        captions.insert(figure.caption);
    }
    QCOMPARE(CalcFigures::shownIn(CalcFigures::List).size(), CalcFigures::ListCount);
    QCOMPARE(HistoryListModel().columnCount(),
             HistoryListModel::CalcFirstColumn + CalcFigures::ListCount);
}

void TestCalcFigures::everyViewShowsTheSameFigures()
{
    const int listFirst = int(ResultColumns::is24Captions().size());
    for (int k = 0; k < m_records.size(); ++k) {
        CalcListing input;
        CalcContext context;
        const CalcResult result = resultOf(k, input, context);
        const CalcFigures::Source source{input, result, m_assumptions, context};
        const QJsonObject sheetRow = m_sheet.at(k).toObject();
        int listed = 0;
        for (const CalcFigures::Figure &figure : CalcFigures::all()) {
            const CalcFigures::Value value = figure.value(source);

            // The recalculated sheet: numbers to a millionth of their unit (the IRR, which the
            // spreadsheet solves on its own, to the hundredth of a per cent it is shown in),
            // words as written.
            const QJsonValue cell = sheetRow.value(figure.caption);
            const QVariant expected = sheetValue(figure, value);
            const QByteArray what = QByteArray("listing ") + QByteArray::number(k) + ", " +
                                    figure.key + ": sheet " +
                                    QJsonDocument(QJsonArray{cell}).toJson(QJsonDocument::Compact) +
                                    ", program " + expected.toString().toUtf8();
            const double tolerance = qstrcmp(figure.key, "Irr") == 0 ? 1e-4 + 1e-9 : 1e-6;
            if (!expected.isValid())
                QVERIFY2(cell.isNull() || cell.isUndefined() || cell.toString().isEmpty(),
                         what.constData());
            else if (expected.typeId() == QMetaType::QString)
                QVERIFY2(cell.toString() == expected.toString(), what.constData());
            else
                QVERIFY2(cell.isDouble() &&
                             std::abs(cell.toDouble() - expected.toDouble()) <= tolerance,
                         what.constData());

            if (!(figure.shown & CalcFigures::List))
                continue;
            // The result list and the history window: the same text and tooltip.
            const CalcFigures::Cell own = CalcFigures::cell(figure, source);
            QCOMPARE(own.text, CalcFigures::text(figure, value));
            const QModelIndex inList = m_list.index(k, listFirst + listed);
            const QModelIndex inHistory =
                m_history.index(k, HistoryListModel::CalcFirstColumn + listed);
            QCOMPARE(m_list.headerData(listFirst + listed, Qt::Horizontal).toString(),
                     figure.caption);
            QCOMPARE(
                m_history.headerData(HistoryListModel::CalcFirstColumn + listed, Qt::Horizontal)
                    .toString(),
                figure.caption);
            QVERIFY2(inList.data().toString() == own.text, what.constData());
            QVERIFY2(inHistory.data().toString() == own.text, what.constData());
            QVERIFY2(inList.data(Qt::ToolTipRole).toString() == own.note, what.constData());
            QVERIFY2(inHistory.data(Qt::ToolTipRole).toString() == own.note, what.constData());
            ++listed;
        }
        QCOMPARE(listed, CalcFigures::ListCount);
    }
}

// München 80331, 200.000 €, 700 € rent, 60 m², built 2010, all three targets (by hand in
// tests/calc/tst_calculation.cpp): side costs 18.140 €, total 218.140 €, factor 23,81, net
// yield 3,26 %, cash flow −154,75 €, return on equity 2,31 %, target price 158.551 €. After
// tax: loan 160.000 €, rate 746,67 € (5,6 % / 12); interest of the twelve months, each
// rounded (480,00 + 479,20 + 478,40 …) 5.706,67 €, balance left 156.746,63 €; AfA 2 % of
// 75 % of 218.140 € = 163.605 € → 3.272,10 €; taxable 8.400 − 1.297 − 5.706,67 − 3.272,10 =
// −1.875,77 €; tax effect 42 % of 1.875,77 = 787,82 €, a month 65,65 €: cash flow after tax
// −154,75 + 65,65 = −89,10 €. And the listing without a post code: Bayern from its search's
// address, as the sheet has it.
void TestCalcFigures::listCellsAreTheHandCheckedTexts()
{
    const int first = int(ResultColumns::is24Captions().size());
    const QStringList expected{"Bayern",    "18.140 €", "218.140 €", "23,81",   "3,26 %",
                               "-154,75 €", "2,31 %",   "158.551 €", "-89,10 €"};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(m_list.index(0, first + i).data().toString(), expected.at(i));
        QCOMPARE(m_sheet.at(0).toObject().value(CalcColumns::captions().at(i)).isNull(), false);
    }
    QCOMPARE(m_sheet.at(0).toObject().value(QStringLiteral("Kaufnebenkosten")).toDouble(), 18140.0);
    QCOMPARE(m_sheet.at(0).toObject().value(QStringLiteral("Zielpreis")).toDouble(), 158551.0);
    QCOMPARE(m_sheet.at(0).toObject().value(QStringLiteral("Cashflow n. St./Monat")).toDouble(),
             -89.10);
    QCOMPARE(m_list.index(7, first).data().toString(), QStringLiteral("Bayern"));

    // The local rent level. München (Kreisfreie Stadt) 12,89 € per m²; 700 € / 60 m² =
    // 11,666 = 11,67 € per m²; (11,67 − 12,89) / 12,89 = −9,46 % = −9 %.
    const int level = first + CalcFigures::ListCount - 2;
    QCOMPARE(m_list.index(0, level).data().toString(), QStringLiteral("12,89 €"));
    QCOMPARE(m_list.index(0, level + 1).data().toString(), QStringLiteral("-9 %"));
    QCOMPARE(m_sheet.at(0).toObject().value(QStringLiteral("Ist zu Niveau")).toDouble(), -0.09);
    // Köln 9,39 € per m², no rent: 9,39 × 1,2 = 11,268 = 11,27 € per m², × 65,5 m² = 738,185
    // = 738,19 € a month in the sheet's own formula; no rent of its own: nothing against it.
    const QJsonObject cologne = m_sheet.at(1).toObject();
    QCOMPARE(cologne.value(QStringLiteral("Mietniveau Kreis")).toDouble(), 9.39);
    QCOMPARE(cologne.value(QStringLiteral("Kaltmiete/Monat")).toDouble(), 738.19);
    QCOMPARE(m_list.index(1, level + 1).data().toString(), QString());
    // No post code: no Kreis, the target rent 10 € × 65,5 m² = 655 €.
    QCOMPARE(m_sheet.at(10).toObject().value(QStringLiteral("Kaltmiete/Monat")).toDouble(), 655.0);
    QCOMPARE(m_list.index(10, level).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Kein Kreis zur PLZ: kein Mietniveau"));
    // The Hausgeld: 40 % of 250 € = 100 € a month; 1.200 + 144 (2 % of 7.200 €) = 1.344 € a
    // year instead of the estimate, in the sheet's own formula.
    const QJsonObject hausgeld = m_sheet.at(11).toObject();
    QCOMPARE(hausgeld.value(QStringLiteral("Nicht umlegbar/Jahr")).toDouble(), 1344.0);
    QCOMPARE(hausgeld.value(QStringLiteral("Verwaltung/Jahr")).toDouble(), 0.0);
    const QJsonObject noArea = m_sheet.at(14).toObject();
    QCOMPARE(noArea.value(QStringLiteral("Nicht umlegbar/Jahr")).toDouble(), 1344.0);
    // 600 € − 112 € − the rate of 120.000 € at 5,6 % (560 €) = −72 € a month.
    QCOMPARE(noArea.value(QStringLiteral("Cashflow/Monat")).toDouble(), -72.0);
    QCOMPARE(m_sheet.at(7).toObject().value(QStringLiteral("Land")).toString(),
             QStringLiteral("Bayern"));
}

QTEST_GUILESS_MAIN(TestCalcFigures)
#include "tst_calcfigures.moc"

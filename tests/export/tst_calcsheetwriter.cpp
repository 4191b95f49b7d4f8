// The calculation sheets of the Excel export recalculated by a real spreadsheet program
// (LibreOffice, headless): every figure of every row equals the program's own to the cent,
// for workbooks written under the C locale and a German one; the stored results equal them
// too; and an assumption changed in the workbook changes the figures as the program would.

#include "calc/Calculation.h"
#include "export/XlsxWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "tests/support/CalcSample.h"
#include "tests/support/ProcessLocale.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

CalcListing listing(qint64 price, std::optional<qint64> rentCents, qint64 areaCentiSqm,
                    int yearBuilt, const char *postCode, ObjectType type = ObjectType::Flat)
{
    CalcListing l;
    l.priceEuro = price;
    l.coldRentCents = rentCents;
    l.livingAreaCentiSqm = areaCentiSqm;
    l.yearBuilt = yearBuilt;
    l.postCode = QString::fromLatin1(postCode);
    l.type = type;
    return l;
}

// Listings of the hand-checked calculation, and one whose tax is half a cent over a whole
// cent (6,5 % of 250.001 € = 16.250,065 €) with a garage and a unit count of its own.
std::vector<CalcListing> listings()
{
    std::vector<CalcListing> all;
    all.push_back(listing(200000, 70000, 6000, 2010, "80331"));
    CalcListing cologne = listing(250000, std::nullopt, 6550, 1995, "50667");
    cologne.commission = Commission::ofRate(Rate::percent(2.38));
    all.push_back(cologne);
    all.push_back(listing(600000, 300000, 40000, 1965, "44135", ObjectType::Other));
    all.push_back(listing(150000, std::nullopt, 0, 2000, "80331"));
    all.push_back(listing(0, 70000, 6000, 2010, "80331"));
    all.push_back(listing(120000, 45000, 5000, 1893, "90402"));
    CalcListing halfCent = listing(250001, std::nullopt, 7333, 0, "", ObjectType::Other);
    halfCent.garagePriceEuro = 12000;
    halfCent.units = 3;
    halfCent.overrides.land = Land::NordrheinWestfalen;
    all.push_back(halfCent);
    // A flat in Leipzig of 150.025 € (tax 8.251,375 €), rent 655,33 € a month, with each
    // form of the commission an exposé states; the last with the user's own rate.
    for (const Commission &c :
         {Commission::ofRate(Rate{3570}), Commission::ofRate(Rate{3000}, true),
          Commission::ofAmount(595000), Commission::ofAmount(500000, true),
          Commission::ofMonthlyRents(238), Commission::ofMonthlyRents(200, true),
          Commission::none(), Commission()}) {
        CalcListing leipzig = listing(150025, 65533, 7250, 1990, "04109");
        leipzig.commission = c;
        all.push_back(leipzig);
    }
    CalcListing own = listing(150025, 65533, 7250, 1990, "04109");
    own.commission = Commission::ofAmount(595000);
    own.overrides.commission = Rate{2500};
    all.push_back(own);
    // Monthly rents without any rent (and no living area for a target rent): the default of
    // a multi-family house, with four estimated units; then the prices of the hand-checked
    // half cents.
    CalcListing house = listing(450025, std::nullopt, 0, 1965, "80331", ObjectType::Other);
    house.commission = Commission::ofMonthlyRents(300);
    house.units = 4;
    house.unitsEstimated = true;
    all.push_back(house);
    all.push_back(listing(180050, 72567, 7225, 1990, "80331"));
    all.push_back(listing(450025, 150017, 30025, 1965, "80331", ObjectType::Other));
    // New builds of 2024: the linear 3 %, and the degressive 5 % the user chose; an Altbau
    // of 1898 whose building is 60 % of its price by the user's own figure.
    all.push_back(listing(320000, 105000, 8000, 2024, "04109"));
    CalcListing degressive = listing(320000, 105000, 8000, 2024, "04109");
    degressive.overrides.degressiveAfa = true;
    all.push_back(degressive);
    CalcListing altbau = listing(190000, 75000, 9500, 1898, "04109");
    altbau.overrides.buildingShare = Rate::percent(60);
    all.push_back(altbau);
    return all;
}

// The assumptions of the workbooks written: the sample's (under C and under de_DE.UTF-8), and
// with a repayment of 12 % a year, which pays the loans off within the ten years (the balance
// stays at 0, the year of the last rate pays interest for its months only).
CalcAssumptions assumptionsOf(int file)
{
    CalcAssumptions a = sampleCalcTargets();
    if (file == 2)
        a.repayment = Rate::percent(12);
    return a;
}

QString titleOf(size_t k)
{
    return QStringLiteral("Wohnung Nr. %1").arg(k + 1);
}

CalcSheetWriter::Input input(const CalcAssumptions &a)
{
    CalcSheetWriter::Input in;
    in.assumptions = a;
    in.context = sampleCalcContext();
    const std::vector<CalcListing> all = listings();
    for (size_t k = 0; k < all.size(); ++k) {
        // The list shows them in reverse order.
        const int listRow = int(all.size() - 1 - k);
        in.listings.push_back({all[k], Calculation::compute(all[k], a, in.context), listRow});
    }
    return in;
}

// List 1 with a row for each listing of the input, in the order of their list rows, known by
// their titles.
void fillList(ResultListModel &list, const CalcSheetWriter::Input &in)
{
    QList<::Listing> rows(int(in.listings.size()));
    for (size_t k = 0; k < in.listings.size(); ++k)
        rows[in.listings[k].listRow].Titel = titleOf(k);
    for (const ::Listing &row : rows)
        list.addRow(row);
}

QVariant euro(qint64 cents)
{
    return double(cents) / 100.0;
}

template <typename T> QVariant scaled(const std::optional<T> &value, double unit)
{
    return value ? QVariant(double(*value) / unit) : QVariant();
}

QVariant targetOf(const TargetPrice &t)
{
    switch (t.status) {
    case TargetPrice::Status::Price:
        return double(t.euro);
    case TargetPrice::Status::Unreachable:
        return QStringLiteral("bei keinem Preis erreicht");
    case TargetPrice::Status::NoLimit:
        return QStringLiteral("bei jedem Preis erreicht");
    default:
        return QVariant();
    }
}

// The program's figures of one row by the captions of "Kalkulation"; an invalid value is an
// empty cell.
QList<QPair<QString, QVariant>> programFigures(const CalcSheetWriter::Listing &one,
                                               const QString &title)
{
    const CalcResult &r = one.result;
    QList<QPair<QString, QVariant>> f{
        {QStringLiteral("Titel"), title},
        {QStringLiteral("Land"), r.land == Land::None ? QVariant() : Laender::name(r.land)}};
    const bool price = !r.has(CalcGap::NoPrice);
    const bool rent = price && r.rentBasis != RentBasis::None;
    const bool net = rent && r.areaCentiSqm > 0;
    const auto add = [&f](const char *caption, const QVariant &value) {
        f.append({QString::fromUtf8(caption), value});
    };
    const auto when = [](bool has, const QVariant &value) { return has ? value : QVariant(); };
    add("Kaufpreis mit Garage", when(price, euro(r.purchaseCents)));
    add("Grunderwerbsteuer",
        scaled(r.sideCostsCents ? std::optional(r.taxCents) : std::nullopt, 100));
    add("Notar und Grundbuch", when(price, euro(r.notaryCents)));
    add("Provision", when(price, euro(r.commissionCents)));
    add("Provision %", when(price, double(r.commissionRate.units) / Rate::Whole));
    add("Kaufnebenkosten", scaled(r.sideCostsCents, 100));
    add("Kaufnebenkosten %",
        r.sideCostsRate ? QVariant(double(r.sideCostsRate->units) / Rate::Whole) : QVariant());
    add("Gesamtinvestition", scaled(r.totalInvestmentCents, 100));
    add("Eigenkapital", when(price, euro(r.equityCents)));
    add("Darlehen", when(price, euro(r.loanCents)));
    add("Rate/Monat", when(price, euro(r.monthlyRateCents)));
    add("Tilgung 1. Monat", when(price, euro(r.firstRepaymentCents)));
    add("Kaltmiete/Monat", when(rent, euro(r.monthlyRentCents)));
    add("Instandhaltung/Jahr", when(price && r.areaCentiSqm > 0, euro(r.maintenanceCents)));
    add("Verwaltung/Jahr", when(price, euro(r.managementCents)));
    add("Mietausfall/Jahr", when(rent, euro(r.rentLossCents)));
    add("Nicht umlegbar/Monat", when(net, euro(r.costsMonthlyCents)));
    add("Faktor", scaled(r.priceFactorHundredths, 100));
    add("Nettorendite", scaled(r.netYieldBasisPoints, 10000));
    add("Cashflow/Monat", scaled(r.cashFlowCents, 100));
    add("EK-Rendite", scaled(r.equityReturnBasisPoints, 10000));
    add("Zielpreis Nettorendite", targetOf(r.targetNetYield));
    add("Zielpreis Cashflow", targetOf(r.targetCashFlow));
    add("Zielpreis Faktor", targetOf(r.targetPriceFactor));
    add("Zielpreis", targetOf(r.targetPrice));
    add("Cashflow n. St./Monat", scaled(r.cashFlowAfterTaxCents, 100));
    add("Rendite 10 J. (IRR)", scaled(r.tenYearIrrBasisPoints, 10000));
    return f;
}

// Empty texts and absent values are both an empty cell.
bool isEmptyCell(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() || value.toString() == QString();
}

// Every program figure in the sheet's row, to a millionth of its unit.
void compareRow(const QJsonObject &row, const CalcSheetWriter::Listing &one, const QString &title)
{
    for (const auto &[caption, expected] : programFigures(one, title)) {
        const QJsonValue actual = row.value(caption);
        const QByteArray what = caption.toUtf8() + ": " +
                                QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact);
        if (!expected.isValid()) {
            QVERIFY2(isEmptyCell(actual), what.constData());
        } else if (expected.typeId() == QMetaType::QString) {
            QVERIFY2(actual.toString() == expected.toString(), what.constData());
        } else {
            // The IRR, which the spreadsheet solves on its own, to the hundredth of a per cent
            // it is shown in; every other figure to a millionth of its unit.
            const double tolerance =
                caption == QStringLiteral("Rendite 10 J. (IRR)") ? 1e-4 + 1e-9 : 1e-6;
            QVERIFY2(actual.isDouble(), what.constData());
            QVERIFY2(std::abs(actual.toDouble() - expected.toDouble()) <= tolerance,
                     what.constData());
        }
    }
}

} // namespace

class TestCalcSheetWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QJsonObject m_sheets;

private slots:
    void initTestCase();
    void figuresEqualTheProgramsOwn_data();
    void figuresEqualTheProgramsOwn();
    void tenYearsEqualTheProgramsOwn_data();
    void tenYearsEqualTheProgramsOwn();
    void changedAssumptionChangesTheFigures();
    void assumptionsAreNamed();
};

void TestCalcSheetWriter::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/soffice")),
             "LibreOffice missing: scripts/setup.sh installs libreoffice-calc-nogui");
    QStringList files;
    for (const char *locale : {"C", "de_DE.UTF-8", "C"}) {
        const CalcSheetWriter::Input in = input(assumptionsOf(int(files.size())));
        const ProcessLocale processLocale(locale);
        QVERIFY2(processLocale.isActive(), locale);
        files << m_dir.filePath(QStringLiteral("liste-%1.xlsx").arg(files.size()));
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        fillList(list, in);
        QCOMPARE(XlsxWriter::write(files.last(), list, &in), XlsxWriter::Result::Written);
    }
    const QString script = QStringLiteral(RECALCULATE_SCRIPT);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{script, m_dir.path(), QStringLiteral("/usr/bin/soffice")} + files);
    QVERIFY(python.waitForFinished(300000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    m_sheets = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QVERIFY(!m_sheets.isEmpty());
}

void TestCalcSheetWriter::figuresEqualTheProgramsOwn_data()
{
    QTest::addColumn<QString>("kind"); // "stored" or "recalculated"
    QTest::addColumn<int>("file");     // written under C, under de_DE.UTF-8
    for (const char *kind : {"stored", "recalculated"}) {
        QTest::addRow("%s, C", kind) << QString::fromLatin1(kind) << 0;
        QTest::addRow("%s, de_DE.UTF-8", kind) << QString::fromLatin1(kind) << 1;
        QTest::addRow("%s, loans paid off", kind) << QString::fromLatin1(kind) << 2;
    }
}

void TestCalcSheetWriter::figuresEqualTheProgramsOwn()
{
    QFETCH(QString, kind);
    QFETCH(int, file);
    const CalcSheetWriter::Input in = input(assumptionsOf(file));
    const QJsonArray rows = m_sheets.value(kind).toArray().at(file).toArray();
    QCOMPARE(size_t(rows.size()), in.listings.size());
    for (size_t k = 0; k < in.listings.size(); ++k) {
        compareRow(rows.at(int(k)).toObject(), in.listings[k], titleOf(k));
        if (QTest::currentTestFailed())
            qWarning() << "listing" << k;
    }
}

void TestCalcSheetWriter::tenYearsEqualTheProgramsOwn_data()
{
    figuresEqualTheProgramsOwn_data();
}

// "Zehn Jahre": the loan left at each year's end, and the payments whose IRR the sheet
// solves: the capital paid in, each year's cash flow after tax, the last with the sale's
// proceeds, all to the cent as the program's years have them.
void TestCalcSheetWriter::tenYearsEqualTheProgramsOwn()
{
    QFETCH(QString, kind);
    QFETCH(int, file);
    const CalcAssumptions a = assumptionsOf(file);
    const CalcSheetWriter::Input in = input(a);
    const QJsonArray rows =
        m_sheets.value(kind + QStringLiteral("Years")).toArray().at(file).toArray();
    QCOMPARE(size_t(rows.size()), in.listings.size());
    int paidOff = 0;
    for (size_t k = 0; k < in.listings.size(); ++k) {
        const CalcResult &r = in.listings[k].result;
        const QJsonObject row = rows.at(int(k)).toObject();
        const std::vector<CalcYear> years = Calculation::years(r, a, 10);
        const bool paid = r.cashFlowAfterTaxCents && r.capitalCents;
        const auto expect = [&](const QString &caption, std::optional<qint64> cents) {
            const QJsonValue actual = row.value(caption);
            QByteArray what =
                "listing " + QByteArray::number(qulonglong(k)) + ", " + caption.toUtf8() + ": " +
                QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact);
            if (cents)
                what += ", program " + QByteArray::number(*cents / 100.0, 'f', 2);
            if (!cents)
                QVERIFY2(isEmptyCell(actual), what.constData());
            else
                QVERIFY2(actual.isDouble() && std::abs(actual.toDouble() - *cents / 100.0) < 1e-6,
                         what.constData());
        };
        expect(QStringLiteral("Jahr 0 (Eigenkapital)"),
               paid ? std::optional<qint64>(-*r.capitalCents) : std::nullopt);
        for (int y = 1; y <= 10; ++y) {
            const CalcYear *year = years.empty() ? nullptr : &years[size_t(y - 1)];
            std::optional<qint64> payment;
            if (paid)
                payment = *year->cashFlowAfterTaxCents +
                          (y == 10 ? *r.saleValueCents - *r.saleBalanceCents : 0);
            expect(y == 10 ? QStringLiteral("Jahr 10 mit Verkauf")
                           : QStringLiteral("Jahr %1").arg(y),
                   payment);
            expect(QStringLiteral("Restschuld Ende J. %1").arg(y),
                   year ? std::optional<qint64>(year->balanceCents) : std::nullopt);
        }
        if (QTest::currentTestFailed())
            return;
        paidOff += !years.empty() && years.back().balanceCents == 0;
    }
    // The workbook with the high repayment holds loans paid off within the ten years.
    QCOMPARE(paidOff > 0, file == 2);
}

void TestCalcSheetWriter::changedAssumptionChangesTheFigures()
{
    // Interest 4,5 % instead of 3,6 %: rate, cash flow, return on equity and the cash flow's
    // target price move as the program moves them.
    CalcAssumptions a = sampleCalcTargets();
    a.interest = Rate::percent(4.5);
    const CalcSheetWriter::Input in = input(a);
    const QJsonObject bavaria =
        m_sheets.value(QStringLiteral("changed")).toArray().at(0).toObject();
    QVERIFY(bavaria.value(QStringLiteral("Rate/Monat")).toDouble() > 746.67);
    compareRow(bavaria, in.listings[0], titleOf(0));
}

void TestCalcSheetWriter::assumptionsAreNamed()
{
    const QJsonObject names = m_sheets.value(QStringLiteral("names")).toObject();
    QCOMPARE(names.value(QStringLiteral("Zinssatz")).toDouble(), 0.036);
    QCOMPARE(names.value(QStringLiteral("Eigenkapitalquote")).toDouble(), 0.2);
    QCOMPARE(names.value(QStringLiteral("Instandhaltung_ab_32")).toDouble(), 18.62);
    QCOMPARE(names.value(QStringLiteral("Ziel_Faktor")).toDouble(), 20.0);
    QCOMPARE(names.value(QStringLiteral("Ziel_CashflowNachSteuer")).toDouble(), 0.0);
    QVERIFY(names.value(QStringLiteral("Ziel_CashflowNachSteuer")).isDouble());
    QCOMPARE(names.value(QStringLiteral("Stichtag")).toString(),
             QStringLiteral("2026-06-01 00:00:00"));
    QCOMPARE(names.value(QStringLiteral("Gebaeudeanteil")).toDouble(), 0.75);
    QCOMPARE(names.value(QStringLiteral("Einkommensteuer")).toDouble(), 0.42);
    QCOMPARE(names.value(QStringLiteral("Mietsteigerung")).toDouble(), 0.015);
    QCOMPARE(names.value(QStringLiteral("Kostensteigerung")).toDouble(), 0.02);
    QCOMPARE(names.value(QStringLiteral("Wertsteigerung")).toDouble(), 0.01);
    // The two choices are named too, their cells empty while they are off.
    QVERIFY(names.contains(QStringLiteral("Mietniveau_Aufschlag")));
    QVERIFY(names.contains(QStringLiteral("Hausgeld_Anteil")));
    QCOMPARE(names.size(), 26);
}

QTEST_GUILESS_MAIN(TestCalcSheetWriter)
#include "tst_calcsheetwriter.moc"

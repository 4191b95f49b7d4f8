// The calculation window of one listing: its steps and figures, the user's own figures kept in
// the history across a restart, the page's texts shown as written, and its page as PDF.

#include "app/calc/CalcWindow.h"
#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "history/HistoryStore.h"
#include "history/ListingKey.h"
#include "tests/history/HistoryRows.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Köln 50667, 250.000 € with a garage of 15.000 €, no rent given, 65,5 m², built 1995, the
// exposé's commission 2,38 %; target rent 10 € per m²; checked by hand in the calculation's
// own tests: side costs 28.832 €, net yield 2,15 %, cash flow −463,60 € a month.
CalcSubject cologne()
{
    CalcSubject subject;
    CalcListing &listing = subject.listing;
    listing.priceEuro = 250000;
    listing.garagePriceEuro = 15000;
    listing.livingAreaCentiSqm = 6550;
    listing.yearBuilt = 1995;
    listing.commission = Commission::ofRate(Rate::percent(2.38));
    listing.postCode = QStringLiteral("50667");
    subject.title = QStringLiteral("Helle Wohnung am Rhein");
    subject.address = QStringLiteral("Rheinufer 1, 50667 Köln");
    subject.link = QStringLiteral("https://www.immobilienscout24.de/expose/4711");
    subject.key = ListingKey::fromLink(subject.link);
    return subject;
}

CalcContext context()
{
    CalcContext c;
    c.day = QDate(2026, 6, 1);
    c.targetRentPerSqmCents = 1000;
    return c;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString figure(const CalcWindow &window, const QString &caption)
{
    const auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("Figures"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == caption)
            return tree->topLevelItem(i)->text(1);
    return QStringLiteral("(none)");
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestCalcWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString storePath() const { return m_dir.filePath(QStringLiteral("history.sqlite")); }

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void stepsAndFigures_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addRow("C") << QLocale::c();
        QTest::addRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }

    // Every step of the calculation, each input marked, the figures and ten years of the loan.
    void stepsAndFigures()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        const CalcAssumptions assumptions;
        CalcWindow window;
        window.setSubject(cologne(), assumptions, context());
        const QStringList steps = listTexts(window.findChild<QListWidget *>("Steps"));
        CalcContext c = context();
        QCOMPARE(steps, CalcSteps::lines(Calculation::compute(cologne().listing, assumptions, c),
                                         assumptions));
        for (const char *line :
             {"Grunderwerbsteuer Nordrhein-Westfalen 6,5 % von 265.000 € = 17.225 €",
              "Maklerprovision 2,38 % von 265.000 € = 6.307 € (aus dem Exposé)",
              "Kaltmiete Soll 10 € pro m² × 65,5 m² = 655 € pro Monat (geschätzt)",
              "Notar und Grundbuch 2 % von 265.000 € = 5.300 € (Annahme)"})
            QVERIFY2(steps.contains(QString::fromUtf8(line)), line);
        QCOMPARE(figure(window, "Kaufnebenkosten"), QStringLiteral("28.832 € (10,88 %)"));
        QCOMPARE(figure(window, "Land"), QStringLiteral("Nordrhein-Westfalen"));
        QCOMPARE(figure(window, "Nettorendite"), QStringLiteral("2,15 %"));
        QCOMPARE(figure(window, "Cashflow/Monat"), QStringLiteral("-463,60 €"));
        QCOMPARE(figure(window, "Zielpreis"), QStringLiteral("kein Ziel gesetzt"));
        // After tax and over ten years, as the steps' own test works them out by hand.
        QCOMPARE(figure(window, "Cashflow n. St./Monat"), QStringLiteral("-265,50 €"));
        QCOMPARE(figure(window, "Rendite 10 J. (IRR)"), QStringLiteral("1,65 %"));
        const auto *years = window.findChild<QTableWidget *>("Years");
        QCOMPARE(years->rowCount(), 10);
        QCOMPARE(years->columnCount(), 10);
        QStringList first;
        for (int column = 0; column < years->columnCount(); ++column)
            first << years->horizontalHeaderItem(column)->text() + QLatin1Char('=') +
                         years->item(0, column)->text();
        // Year 1: rent 7.860 €, costs 1.551,19 €, interest 7.561,33 €, repayment 11.871,96
        // − 7.561,33 = 4.310,63 €, AfA 4.407,48 €, tax saved 2.377,20 €, cash flow 7.860
        // − 1.551,19 − 11.871,96 = −5.563,15 €, after tax −3.185,95 €; balance 207.689,37 €.
        QCOMPARE(first, (QStringList{"Jahr=1", "Miete=7.860 €", "Kosten=1.551,19 €",
                                     "Zins=7.561,33 €", "Tilgung=4.310,63 €", "AfA=4.407,48 €",
                                     "Steuer=2.377,20 €", "Cashflow=-5.563,15 €",
                                     "n. St.=-3.185,95 €", "Restschuld=207.689,37 €"}));
        // Built 1995: the degressive depreciation cannot be chosen.
        QVERIFY(!window.findChild<QCheckBox *>("DegressiveAfa")->isEnabled());
        // Not taken over, the fields show what the calculation uses.
        QCOMPARE(window.findChild<QDoubleSpinBox *>("RentOverride")->text(),
                 QStringLiteral("655,00 €"));
        QVERIFY(!window.findChild<QDoubleSpinBox *>("RentOverride")->isEnabled());
    }

    // The user's rent, Hausgeld share, commission and Land change the figures at once and are
    // kept with the listing's key: a new window over the reopened history shows them again.
    void overridesChangeTheFiguresAndSurviveARestart()
    {
        const CalcAssumptions assumptions;
        {
            HistoryStore store;
            QVERIFY(store.open(storePath()));
            CalcWindow window;
            window.setStore(&store);
            window.setSubject(cologne(), assumptions, context());
            window.findChild<QCheckBox *>("OwnRent")->setChecked(true);
            window.findChild<QDoubleSpinBox *>("RentOverride")->setValue(800);
            QCOMPARE(window.result().monthlyRentCents, qint64(80000));
            QVERIFY(listTexts(window.findChild<QListWidget *>("Steps"))
                        .contains(QStringLiteral("Kaltmiete eigene Angabe 800 € pro Monat "
                                                 "(Annahme)")));
            window.findChild<QComboBox *>("LandOverride")->setCurrentText(QStringLiteral("Bayern"));
            QCOMPARE(figure(window, "Land"), QStringLiteral("Bayern"));
            // Bayern 3,5 %: 9.275 + 5.300 + 6.307 = 20.882 €.
            QCOMPARE(figure(window, "Kaufnebenkosten"), QStringLiteral("20.882 € (7,88 %)"));
            window.findChild<QCheckBox *>("OwnHausgeld")->setChecked(true);
            window.findChild<QDoubleSpinBox *>("HausgeldOverride")->setValue(150);
            window.findChild<QCheckBox *>("OwnCommission")->setChecked(true);
            window.findChild<QDoubleSpinBox *>("CommissionOverride")->setValue(3);
            // 800 − (1.800 + 192) / 12 − 989,33 = −355,33 €.
            QCOMPARE(figure(window, "Cashflow/Monat"), QStringLiteral("-355,33 €"));
            // Side costs 9.275 + 5.300 + 7.950 = 22.525 €; 80 % of 287.525 = 230.020 €.
            window.findChild<QCheckBox *>("OwnBuildingShare")->setChecked(true);
            window.findChild<QDoubleSpinBox *>("BuildingShareOverride")->setValue(80);
            QCOMPARE(window.result().afaBasisCents, qint64(23002000));
        }
        HistoryStore reopened;
        QVERIFY(reopened.open(storePath()));
        CalcWindow window;
        window.setStore(&reopened);
        window.setSubject(cologne(), assumptions, context());
        QVERIFY(window.findChild<QCheckBox *>("OwnRent")->isChecked());
        QCOMPARE(window.findChild<QDoubleSpinBox *>("RentOverride")->text(),
                 QStringLiteral("800,00 €"));
        QCOMPARE(window.findChild<QComboBox *>("LandOverride")->currentText(),
                 QStringLiteral("Bayern"));
        QCOMPARE(window.result().commissionRate, Rate::percent(3));
        QCOMPARE(window.result().hausgeldShareCents, std::optional<qint64>(15000));
        QCOMPARE(figure(window, "Cashflow/Monat"), QStringLiteral("-355,33 €"));
        QCOMPARE(window.result().buildingShareRate, Rate::percent(80));

        // Taken back, nothing is kept.
        window.findChild<QCheckBox *>("OwnRent")->setChecked(false);
        window.findChild<QCheckBox *>("OwnHausgeld")->setChecked(false);
        window.findChild<QCheckBox *>("OwnCommission")->setChecked(false);
        window.findChild<QComboBox *>("LandOverride")->setCurrentIndex(0);
        window.findChild<QCheckBox *>("OwnBuildingShare")->setChecked(false);
        QVERIFY(reopened.overrides(cologne().key).isEmpty());
        QCOMPARE(figure(window, "Cashflow/Monat"), QStringLiteral("-463,60 €"));
    }

    // The Kreis's level: Köln 9,39 € per m². Without a rent and with the level chosen (20 %):
    // 9,39 × 1,2 = 11,268 = 11,27 € per m², × 65,5 m² = 738,185 = 738,19 € a month; the
    // exposé's Hausgeld of 300 € beside the estimated maintenance (14,58 € × 65,5 m² =
    // 954,99 €). With a rent of 792,55 € (12,10 € per m²): (12,10 − 9,39) / 9,39 = 28,86 %.
    void rentLevelAndHausgeld()
    {
        CalcAssumptions assumptions;
        assumptions.kreisLevelMarkup = Rate::percent(20);
        CalcSubject subject = cologne();
        subject.listing.hausgeldCents = 30000;
        CalcWindow window;
        window.setSubject(subject, assumptions, context());
        QStringList steps = listTexts(window.findChild<QListWidget *>("Steps"));
        for (const char *line :
             {"Kaltmiete geschätzt (Mietniveau) 9,39 € pro m² + 20 % Aufschlag Neuvermietung = "
              "11,27 € pro m² × 65,5 m² = 738,19 € pro Monat (Annahme)",
              "Mietniveau des Kreises Köln: 9,39 €/m², Bestandsmieten des Zensus 2022, keine "
              "Angebotsmieten",
              "Hausgeld 300 € pro Monat (aus dem Exposé)",
              "Instandhaltung 14,58 € pro m² × 65,5 m² = 954,99 € pro Jahr (Annahme)"})
            QVERIFY2(steps.contains(QString::fromUtf8(line)), line);
        QCOMPARE(figure(window, "Mietniveau Kreis"), QStringLiteral("9,39 €/m²"));
        QCOMPARE(figure(window, "Ist zu Niveau"), QStringLiteral("–"));

        subject.listing.coldRentCents = 79255;
        window.setSubject(subject, assumptions, context());
        steps = listTexts(window.findChild<QListWidget *>("Steps"));
        QVERIFY(steps.contains(QStringLiteral(
            "Ist-Miete 12,10 €/m² liegt 29 % über dem Mittel des Kreises Köln: 9,39 €/m², "
            "Bestandsmieten des Zensus 2022, keine Angebotsmieten")));
        QCOMPARE(figure(window, "Ist zu Niveau"), QStringLiteral("29 %"));
    }

    // Title, address and link as the page wrote them, markup included: shown as written and
    // read so by a screen reader.
    void pageTextsShowAsWritten()
    {
        CalcSubject subject = cologne();
        subject.title = QStringLiteral("<b>Helle</b> Wohnung <img src=\"file:///etc/hostname\">");
        subject.address = QStringLiteral("<i>Rheinufer 1</i>, 50667 Köln");
        subject.link = QStringLiteral("<a href=\"https://example.org\">expose/4711</a>");
        CalcWindow window;
        window.setSubject(subject, CalcAssumptions(), context());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto &[name, text] : {std::pair{"TitleLabel", subject.title},
                                         {"AddressLabel", subject.address},
                                         {"LinkLabel", subject.link}}) {
            auto *label = window.findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
        }
    }

    // A building from 2023 on may be written off at 5 % of its book value: the window offers
    // it for that listing only, and the history keeps the choice.
    void degressiveDepreciationForANewBuilding()
    {
        CalcSubject subject = cologne();
        subject.listing.yearBuilt = 2024;
        const CalcAssumptions assumptions;
        {
            HistoryStore store;
            QVERIFY(store.open(storePath()));
            CalcWindow window;
            window.setStore(&store);
            window.setSubject(subject, assumptions, context());
            auto *degressive = window.findChild<QCheckBox *>("DegressiveAfa");
            QVERIFY(degressive->isEnabled());
            const QStringList steps = listTexts(window.findChild<QListWidget *>("Steps"));
            QVERIFY(steps.contains(QStringLiteral(
                "AfA-Satz 3 % für Baujahr 2024 (ab 2023, § 7 Abs. 4 EStG), degressive AfA 5 % "
                "möglich (prüfen)")));
            // 3 % and then 5 % of 220.374 €: 6.611,22 € and 11.018,70 €.
            QCOMPARE(window.result().afaCents, std::optional<qint64>(661122));
            degressive->setChecked(true);
            QCOMPARE(window.result().afaCents, std::optional<qint64>(1101870));
        }
        HistoryStore reopened;
        QVERIFY(reopened.open(storePath()));
        QVERIFY(reopened.overrides(subject.key).degressiveAfa);
        CalcWindow window;
        window.setStore(&reopened);
        window.setSubject(subject, assumptions, context());
        QVERIFY(window.findChild<QCheckBox *>("DegressiveAfa")->isChecked());
        QVERIFY(window.result().afaDegressive);
        window.findChild<QCheckBox *>("DegressiveAfa")->setChecked(false);
        QVERIFY(reopened.overrides(subject.key).isEmpty());
    }

    // One A4 page whose text holds the listing, its figures, the assumptions, the steps, the
    // years and the prices the history saw; a failed write is reported.
    void pdfPage()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        HistoryStore store;
        QVERIFY(store.open(m_dir.filePath(QStringLiteral("prices.sqlite"))));
        for (const auto &[price, day] : {std::pair<qint32, int>{259000, 3}, {250000, 20}}) {
            const qint64 search = store.beginSearch(QStringLiteral("https://example.test/suche"),
                                                    QDateTime(QDate(2026, 5, day), QTime(9, 0)));
            QVERIFY(store.record(search, HistoryRows::expose(price, 4711), QLatin1Char(','),
                                 QDateTime(QDate(2026, 5, day), QTime(9, 0)), nullptr));
        }
        CalcAssumptions assumptions;
        assumptions.targetPriceFactorHundredths = 3000;
        CalcWindow window;
        window.setStore(&store);
        window.setSubject(cologne(), assumptions, context());

        const QString path = m_dir.filePath(QStringLiteral("kalkulation.pdf"));
        QVERIFY(window.savePdfTo(path));
        QVERIFY(
            run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("A4")));
        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                .simplified();
        for (const char *expected :
             {"Helle Wohnung am Rhein", "Rheinufer 1, 50667 Köln",
              "https://www.immobilienscout24.de/expose/4711", "28.832 € (10,88 %)", "2,15 %",
              "-463,60 €", "Zielpreis 220.800 €", "Zins pro Jahr: 3,6 %",
              // (the PDF writes "fl" as one ligature)
              "n. St./Monat -265,50 €", "Rendite 10 J. (IRR) 1,65 %",
              "Persönlicher Grenzsteuersatz: 42 %", "-3.185,95 €",
              "Grunderwerbsteuer Nordrhein-Westfalen 6,5 % von 265.000 € = 17.225 €", "Restschuld",
              "03.05.2026 259.000 €", "20.05.2026 250.000 €"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The first year of the loan, as the table shows it.
        const QStringList first =
            window.findChild<QTableWidget *>("Years")->item(0, 1)->text().split(' ');
        QVERIFY(text.contains(first.first()));

        // A folder that is not there: the write fails and is told (the checked write keeps an
        // older file, as its own tests show).
        QString told;
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told = box->objectName() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        QVERIFY(!window.savePdfTo(m_dir.filePath(QStringLiteral("nicht/da/kalkulation.pdf"))));
        QVERIFY2(told.startsWith(QStringLiteral("PdfErrorBox|Konnte die Datei nicht erstellen.")),
                 qPrintable(told));
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestCalcWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calcwindow.moc"

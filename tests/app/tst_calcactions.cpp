// The settings panel's values as the investor's calculation takes them: the tax as the
// panel's two-decimal text gives it, the target rent per m² and month in cents.

#include "app/calc/CalcActions.h"

#include <QTest>

#include <limits>

class TestCalcActions : public QObject
{
    Q_OBJECT

private slots:
    void contextOfThePanel_data()
    {
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("rent");
        QTest::addColumn<qint64>("taxUnits"); // thousandths of a per cent; -1: no tax
        QTest::addColumn<qint64>("rentCents");
        QTest::addRow("design values") << 3.5 << 5.0 << qint64(3500) << qint64(500);
        QTest::addRow("two decimals") << 3.57 << 12.34 << qint64(3570) << qint64(1234);
        QTest::addRow("nothing") << 0.0 << 0.0 << qint64(0) << qint64(0);
        QTest::addRow("negative tax is none") << -1.0 << -2.5 << qint64(-1) << qint64(-250);
        QTest::addRow("beyond a rate is none") << 1e9 << 9.99 << qint64(-1) << qint64(999);
        QTest::addRow("no number") << std::numeric_limits<double>::quiet_NaN() << 6.0
                                   << qint64(-1) << qint64(600);
    }

    void contextOfThePanel()
    {
        QFETCH(double, tax);
        QFETCH(double, rent);
        QFETCH(qint64, taxUnits);
        QFETCH(qint64, rentCents);
        HarvestSettings panel;
        panel.SteuerEd = tax;
        panel.MieteSollEd = rent;
        const QDate day(2026, 12, 14);
        const CalcContext context = CalcActions::contextOf(panel, day);
        QCOMPARE(context.day, day);
        QCOMPARE(context.settingsTax.has_value(), taxUnits >= 0);
        if (context.settingsTax)
            QCOMPARE(context.settingsTax->units, taxUnits);
        QCOMPARE(context.targetRentPerSqmCents, rentCents);
    }
};

QTEST_GUILESS_MAIN(TestCalcActions)
#include "tst_calcactions.moc"

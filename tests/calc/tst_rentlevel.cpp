/*
 * Checks the rent-level arithmetic and wording: the rent per square metre from a rent in cents and
 * an area in hundredths of a square metre, the percentage by which an actual rent lies above or
 * below a Kreis mean, and the German sentence built from them. Amounts are whole cents throughout,
 * so every expected value is exact. Each row of sentence runs under both the C and a German
 * process locale, and cleanup sets Qt's default locale back to C after every row.
 */
#include "calc/RentLevel.h"
#include "tests/support/ProcessLocale.h"

#include <QLocale>
#include <QTest>

class TestRentLevel : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, so a German default set in sentence does not carry over into the next
    // row or slot.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void perSqm_data();
    void perSqm();
    void sentence_data();
    void sentence();
};

void TestRentLevel::perSqm_data()
{
    QTest::addColumn<qint64>("rentCents");
    QTest::addColumn<qint64>("areaCentiSqm");
    QTest::addColumn<qint64>("perSqmCents"); // -1: none

    // 792,55 € / 65,5 m² = 12,0999… €/m²
    QTest::addRow("to the cent") << 79255LL << 6550LL << 1210LL;
    // 10,05 € / 2 m² = 5,025 €/m²: half a cent up
    QTest::addRow("half a cent") << 1005LL << 200LL << 503LL;
    // 100,05 € / 20 m² = 5,0025 €/m²
    QTest::addRow("below half a cent") << 10005LL << 2000LL << 500LL;
    // Zero rent or zero area gives no value at all, which value_or turns into -1, rather than a
    // per-square-metre rent of 0.
    QTest::addRow("no rent") << 0LL << 6550LL << -1LL;
    QTest::addRow("no area") << 79255LL << 0LL << -1LL;
}

void TestRentLevel::perSqm()
{
    QFETCH(qint64, rentCents);
    QFETCH(qint64, areaCentiSqm);
    QFETCH(qint64, perSqmCents);
    QCOMPARE(RentLevel::perSqmCents(rentCents, areaCentiSqm).value_or(-1), perSqmCents);
}

void TestRentLevel::sentence_data()
{
    QTest::addColumn<qint64>("actualCents");
    QTest::addColumn<qint64>("levelCents");
    QTest::addColumn<qint64>("percent"); // -999: none
    QTest::addColumn<QString>("sentence");

    // Builds the expected sentence for the Leipzig mean of 6,44 €/m²; only the actual rent and the
    // comparison words vary, and a percentage that rounds to 0 reads "entspricht" with no number.
    const auto leipzig = [](const char *actual, const char *comparison) {
        return QStringLiteral("Ist-Miete %1 €/m² %2 dem Mittel des Kreises Leipzig (Kreisfreie "
                              "Stadt): 6,44 €/m², Bestandsmieten des Zensus 2022, keine "
                              "Angebotsmieten")
            .arg(QString::fromUtf8(actual), QString::fromUtf8(comparison));
    };
    // (12,10 − 6,44) / 6,44 = 87,89 %
    QTest::addRow("above") << 1210LL << 644LL << 88LL << leipzig("12,10", "liegt 88 % über");
    // (5,80 − 6,44) / 6,44 = −9,94 %
    QTest::addRow("below") << 580LL << 644LL << -10LL << leipzig("5,80", "liegt 10 % unter");
    // (6,46 − 6,44) / 6,44 = 0,31 %
    QTest::addRow("less than half a per cent above")
        << 646LL << 644LL << 0LL << leipzig("6,46", "entspricht");
    QTest::addRow("equal") << 644LL << 644LL << 0LL << leipzig("6,44", "entspricht");
    // (6,41 − 6,44) / 6,44 = −0,47 %
    QTest::addRow("less than half a per cent below")
        << 641LL << 644LL << 0LL << leipzig("6,41", "entspricht");
    // (2,01 − 2,00) / 2,00 = 0,5 % and (1,99 − 2,00) / 2,00 = −0,5 %: away from zero
    const QString level2 =
        QStringLiteral(" dem Mittel des Kreises Leipzig (Kreisfreie Stadt): 2,00 €/m², "
                       "Bestandsmieten des Zensus 2022, keine Angebotsmieten");
    QTest::addRow("half a per cent above")
        << 201LL << 200LL << 1LL << "Ist-Miete 2,01 €/m² liegt 1 % über" + level2;
    QTest::addRow("half a per cent below")
        << 199LL << 200LL << -1LL << "Ist-Miete 1,99 €/m² liegt 1 % unter" + level2;
    // (1.000,00 − 4,48) / 4,48 = 22.221,43 %
    QTest::addRow("far above, thousands")
        << 100000LL << 448LL << 22221LL
        << QStringLiteral("Ist-Miete 1.000,00 €/m² liegt 22.221 % über dem Mittel des Kreises "
                          "Leipzig (Kreisfreie Stadt): 4,48 €/m², Bestandsmieten des Zensus "
                          "2022, keine Angebotsmieten");
    // A level of 0 cents gives no percentage and an empty sentence.
    QTest::addRow("no level") << 1210LL << 0LL << -999LL << QString();
}

// German whatever the user's locale and the process's.
void TestRentLevel::sentence()
{
    QFETCH(qint64, actualCents);
    QFETCH(qint64, levelCents);
    QFETCH(qint64, percent);
    QFETCH(QString, sentence);
    // The Kreis key and name stay fixed; only the mean rent, levelCents, changes from row to row.
    const KreisRentTable::KreisRent kreis{QStringLiteral("14713"),
                                          QStringLiteral("Leipzig (Kreisfreie Stadt)"), levelCents};
    // Both locales must give the same German text, with comma decimals and point thousands such as
    // 1.000,00 and 22.221, even while the process runs in C.
    for (const char *name : {"C", "de_DE.UTF-8"}) {
        const ProcessLocale locale(name);
        QVERIFY2(locale.isActive(), "locale missing: scripts/setup.sh generates it");
        QLocale::setDefault(QLocale(QLatin1String(name)));
        QCOMPARE(RentLevel::percentAgainst(actualCents, levelCents).value_or(-999), percent);
        QCOMPARE(RentLevel::sentence(actualCents, kreis), sentence);
    }
}

QTEST_GUILESS_MAIN(TestRentLevel)
#include "tst_rentlevel.moc"

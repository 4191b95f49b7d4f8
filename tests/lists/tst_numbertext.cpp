#include "lists/NumberText.h"

#include <QTest>

#include <limits>

namespace {
constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
const QChar Comma = QLatin1Char(',');
const QChar Point = QLatin1Char('.');
} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void integer_data();
    void integer();
    void fixed_data();
    void fixed();
    void general_data();
    void general();
};

void TestNumberText::integer_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("zero") << qint64(0) << "0";
    QTest::addRow("no thousands separator") << qint64(1234567) << "1234567";
    QTest::addRow("negative") << qint64(-5) << "-5";
    QTest::addRow("lowest") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
}

void TestNumberText::integer()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::integer(value), text);
}

void TestNumberText::fixed_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addRow("padded") << 5.4L << Comma << "5,40";
    QTest::addRow("rounded down") << 5.7932L << Comma << "5,79";
    QTest::addRow("four digits") << 2339.1812L << Comma << "2339,18";
    QTest::addRow("zero") << 0.0L << Comma << "0,00";
    QTest::addRow("negative zero") << -0.0L << Comma << "0,00";
    QTest::addRow("negative rounding to zero") << -0.004L << Comma << "0,00";
    QTest::addRow("tiny") << 1e-20L << Comma << "0,00";
    QTest::addRow("half up") << 0.005L << Comma << "0,01";
    QTest::addRow("half away from zero") << -2.345L << Comma << "-2,35";
    QTest::addRow("negative") << -1.5L << Comma << "-1,50";
    // The binary value decides: the double nearest 1.005 lies below it.
    QTest::addRow("double below half") << static_cast<long double>(1.005) << Comma << "1,00";
    QTest::addRow("extended at half") << 1.005L << Comma << "1,01";
    QTest::addRow("carry into a new digit") << 99.995L << Comma << "100,00";
    QTest::addRow("15 digits reached at the decimals")
        << 1234567890123.456L << Comma << "1234567890123,46";
    QTest::addRow("15 digits reached before the separator")
        << 123456789012345.678L << Comma << "123456789012346,00";
    QTest::addRow("large, zeros after 15 digits") << 1e20L << Comma << "100000000000000000000,00";
    QTest::addRow("large negative")
        << -1.23456789012345678e17L << Comma << "-123456789012346000,00";
    QTest::addRow("infinite") << Inf << Comma << "INF";
    QTest::addRow("negative infinite") << -Inf << Comma << "-INF";
    QTest::addRow("undefined") << NaN << Comma << "NAN";
    QTest::addRow("point: padded") << 5.4L << Point << "5.40";
    QTest::addRow("point: four digits") << 2339.1812L << Point << "2339.18";
    QTest::addRow("point: negative") << -0.5L << Point << "-0.50";
}

void TestNumberText::fixed()
{
    QFETCH(long double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(NumberText::fixed(value, separator), text);
}

void TestNumberText::general_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addRow("one decimal") << 65.5L << Comma << "65,5";
    QTest::addRow("whole") << 70.0L << Comma << "70";
    QTest::addRow("no bare separator") << 5130.0L << Comma << "5130";
    QTest::addRow("85.5") << 85.5L << Comma << "85,5";
    QTest::addRow("zero") << 0.0L << Comma << "0";
    QTest::addRow("negative zero") << -0.0L << Comma << "0";
    QTest::addRow("negative") << -42.25L << Comma << "-42,25";
    QTest::addRow("double 0.1 to 15 digits") << static_cast<long double>(0.1) << Comma << "0,1";
    QTest::addRow("a third") << 1.0L / 3 << Comma << "0,333333333333333";
    QTest::addRow("two thirds rounded") << 2.0L / 3 << Comma << "0,666666666666667";
    QTest::addRow("smallest fixed") << 0.00001L << Comma << "0,00001";
    QTest::addRow("rounds up to smallest fixed") << 0.0000099999999999999999L << Comma << "0,00001";
    QTest::addRow("below 0.00001") << 0.0000015L << Comma << "1,5E-6";
    QTest::addRow("negative below 0.00001") << -0.00000025L << Comma << "-2,5E-7";
    QTest::addRow("15 digits before the separator")
        << 999999999999999.0L << Comma << "999999999999999";
    QTest::addRow("rounds to 16 digits") << 999999999999999.9L << Comma << "1E15";
    QTest::addRow("16 digits") << 1e15L << Comma << "1E15";
    QTest::addRow("1E20") << 1e20L << Comma << "1E20";
    QTest::addRow("scientific mantissa") << 123456789012345678.0L << Comma << "1,23456789012346E17";
    QTest::addRow("infinite") << Inf << Comma << "INF";
    QTest::addRow("negative infinite") << -Inf << Comma << "-INF";
    QTest::addRow("undefined") << NaN << Comma << "NAN";
    QTest::addRow("point: one decimal") << 65.5L << Point << "65.5";
    QTest::addRow("point: scientific") << 0.0000015L << Point << "1.5E-6";
    QTest::addRow("point: a third") << 1.0L / 3 << Point << "0.333333333333333";
}

void TestNumberText::general()
{
    QFETCH(long double, value);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(NumberText::general(value, separator), text);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

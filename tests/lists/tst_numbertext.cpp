/*
 * Checks NumberText's conversions row by row: whole numbers, fixed two-decimal text and general
 * text with a chosen separator, parsing a typed figure, the stored form with a point and its
 * parse, and truncation to int. Each data slot lists inputs with the expected result, and its
 * paired slot fetches one row and compares a single call. The rows pin the rules: rounding half
 * away from zero on the binary value, 15 significant digits by default, an exponent outside the
 * fixed range, and INF, -INF and NAN for non-finite values.
 */
#include "lists/NumberText.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// Non-finite inputs for the INF, -INF and NAN rows of the fixed and general text.
constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
// The two decimal separators the functions take as an argument.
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
    void toFloat_data();
    void toFloat();
    void storedNumbers_data();
    void storedNumbers();
    void fromStored_data();
    void fromStored();
    void truncation_data();
    void truncation();
};

// Digits come without thousands grouping; the lowest qint64, whose magnitude no positive qint64
// can hold, must still print in full.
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

// Fixed text always has two decimals, rounded half away from zero. A result of zero never carries
// a sign, as the -0.0 and -0.004 rows show.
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
    // The long double literal rounds up here, while the double above rounds down, so the binary
    // value decides and not the decimal as written.
    QTest::addRow("extended at half") << 1.005L << Comma << "1,01";
    QTest::addRow("carry into a new digit") << 99.995L << Comma << "100,00";
    // 13 digits before the separator plus 2 decimals make 15 significant digits, so all of them
    // are kept.
    QTest::addRow("15 digits reached at the decimals")
        << 1234567890123.456L << Comma << "1234567890123,46";
    // With 15 digits used before the separator, the rest rounds: the .678 carries into the units,
    // and the decimals become zeros.
    QTest::addRow("15 digits reached before the separator")
        << 123456789012345.678L << Comma << "123456789012346,00";
    // Past 15 significant digits the remaining places are filled with zeros, where the general
    // text would switch to an exponent.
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

// General text keeps up to 15 significant digits and drops trailing zeros and a bare separator. It
// switches to an exponent with "E" below 0.00001 or from 1E15 on.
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
    // The double nearest 0.1 is not exactly 0.1, but rounded to 15 digits it reads 0,1.
    QTest::addRow("double 0.1 to 15 digits") << static_cast<long double>(0.1) << Comma << "0,1";
    QTest::addRow("a third") << 1.0L / 3 << Comma << "0,333333333333333";
    QTest::addRow("two thirds rounded") << 2.0L / 3 << Comma << "0,666666666666667";
    QTest::addRow("smallest fixed") << 0.00001L << Comma << "0,00001";
    // Rounding to 15 digits comes first: this value becomes 0.00001 and so stays in fixed form
    // instead of taking an exponent.
    QTest::addRow("rounds up to smallest fixed") << 0.0000099999999999999999L << Comma << "0,00001";
    QTest::addRow("below 0.00001") << 0.0000015L << Comma << "1,5E-6";
    QTest::addRow("negative below 0.00001") << -0.00000025L << Comma << "-2,5E-7";
    QTest::addRow("15 digits before the separator")
        << 999999999999999.0L << Comma << "999999999999999";
    // Rounding to 15 digits makes it 1E15, which would need 16 digits before the separator, so it
    // takes the exponent.
    QTest::addRow("rounds to 16 digits") << 999999999999999.9L << Comma << "1E15";
    QTest::addRow("16 digits") << 1e15L << Comma << "1E15";
    QTest::addRow("1E20") << 1e20L << Comma << "1E20";
    // In exponent form the mantissa is rounded to 15 significant digits as well:
    // 1,23456789012345678 becomes 1,23456789012346.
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

// A typed figure may have blanks around it, a sign, the given separator alone at either end, and
// an exponent. A tab, the other separator, a unit or hex notation makes it fail.
void TestNumberText::toFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addRow("comma") << "12,50" << Comma << true << 12.5;
    QTest::addRow("blanks and sign") << "  -3,25 " << Comma << true << -3.25;
    QTest::addRow("plus sign") << "+7" << Comma << true << 7.0;
    QTest::addRow("separator first") << ",5" << Comma << true << 0.5;
    QTest::addRow("separator last") << "5," << Comma << true << 5.0;
    QTest::addRow("exponent") << "1,5E2" << Comma << true << 150.0;
    QTest::addRow("negative exponent") << "25e-1" << Comma << true << 2.5;
    QTest::addRow("point when comma is the separator") << "5.4" << Comma << false << 0.0;
    QTest::addRow("point as separator") << "5.4" << QChar('.') << true << 5.4;
    QTest::addRow("comma when point is the separator") << "5,4" << QChar('.') << false << 0.0;
    QTest::addRow("empty") << "" << Comma << false << 0.0;
    QTest::addRow("blanks only") << "   " << Comma << false << 0.0;
    QTest::addRow("separator only") << "," << Comma << false << 0.0;
    QTest::addRow("two separators") << "1,2,3" << Comma << false << 0.0;
    QTest::addRow("unit behind") << "5,4 %" << Comma << false << 0.0;
    QTest::addRow("exponent without digits") << "5E" << Comma << false << 0.0;
    QTest::addRow("exponent without mantissa") << "E5" << Comma << false << 0.0;
    QTest::addRow("blank inside") << "5 4" << Comma << false << 0.0;
    QTest::addRow("tab around") << "\t5" << Comma << false << 0.0;
    QTest::addRow("hex") << "0x10" << Comma << false << 0.0;
    // Overflow and underflow are not errors here: the parse succeeds with infinity or with zero.
    QTest::addRow("too large is infinite")
        << "1E99999" << Comma << true << std::numeric_limits<double>::infinity();
    QTest::addRow("too small is zero") << "1E-99999" << Comma << true << 0.0;
}

void TestNumberText::toFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The sentinel -99 shows that a failed parse leaves the result untouched.
    long double result = -99;
    QCOMPARE(NumberText::toFloat(text, separator, result), ok);
    if (ok)
        QCOMPARE(static_cast<double>(result), value);
    else
        QCOMPARE(result, -99.0L);
}

// With 18 significant digits, the text stays fixed up to 18 digits before the separator. Nineteen
// digits round to 18 and take an exponent: 1234567890123456789 becomes 1,23456789012345679E18.
void TestNumberText::storedNumbers_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("comma");
    QTest::addColumn<QString>("stored");
    QTest::addRow("3.5") << 3.5L << "3,5"
                         << "3.5";
    QTest::addRow("whole") << 5.0L << "5"
                           << "5";
    QTest::addRow("year") << 1990.0L << "1990"
                          << "1990";
    QTest::addRow("3.57 extended") << 3.57L << "3,57"
                                   << "3.57";
    QTest::addRow("zero") << 0.0L << "0"
                          << "0";
    QTest::addRow("negative") << -2.25L << "-2,25"
                              << "-2.25";
    QTest::addRow("small fixed") << 0.00001L << "0,00001"
                                 << "0.00001";
    QTest::addRow("small exponent") << 1.5e-7L << "1,5E-7"
                                    << "1.5E-7";
    QTest::addRow("18 digits") << 123456789012345678.0L << "123456789012345678"
                               << "123456789012345678";
    QTest::addRow("19 digits rounded") << 1234567890123456789.0L << "1,23456789012345679E18"
                                       << "1.23456789012345679E18";
    QTest::addRow("large") << 1e20L << "1E20"
                           << "1E20";
    QTest::addRow("one third") << 1.0L / 3 << "0,333333333333333333"
                               << "0.333333333333333333";
}

void TestNumberText::storedNumbers()
{
    QFETCH(long double, value);
    QFETCH(QString, comma);
    QFETCH(QString, stored);
    // The comma text with 18 digits is the stored text except for the separator.
    QCOMPARE(NumberText::general(value, QLatin1Char(','), 18), comma);
    // Stored text always uses a point, whatever separator is passed, so both calls must give the
    // same string.
    QCOMPARE(NumberText::stored(value, QLatin1Char(',')), stored);
    QCOMPARE(NumberText::stored(value, QLatin1Char('.')), stored);
}

// Stored text is read with a point in any region. A comma is accepted only when the region's
// separator is the comma.
void TestNumberText::fromStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<long double>("value");
    QTest::addRow("point, comma region") << "3.5" << QChar(',') << true << 3.5L;
    QTest::addRow("point, point region") << "3.5" << QChar('.') << true << 3.5L;
    QTest::addRow("blanks trimmed") << " 3.57 " << QChar(',') << true << 3.57L;
    QTest::addRow("whole") << "1990" << QChar(',') << true << 1990.0L;
    QTest::addRow("negative") << "-0.5" << QChar(',') << true << -0.5L;
    QTest::addRow("exponent") << "1.5E-7" << QChar(',') << true << 1.5e-7L;
    QTest::addRow("comma in comma region") << "3,5" << QChar(',') << true << 3.5L;
    QTest::addRow("comma in point region") << "3,5" << QChar('.') << false << 0.0L;
    QTest::addRow("two separators") << "3.5.1" << QChar(',') << false << 0.0L;
    QTest::addRow("word") << "abc" << QChar(',') << false << 0.0L;
    QTest::addRow("empty") << "" << QChar(',') << false << 0.0L;
    QTest::addRow("unit after number") << "3.5 %" << QChar(',') << false << 0.0L;
    QTest::addRow("exponent without digits") << "1E" << QChar(',') << false << 0.0L;
    // An out-of-range value is rejected here, while toFloat turns the same text into infinity.
    QTest::addRow("out of range") << "1E99999" << QChar(',') << false << 0.0L;
}

void TestNumberText::fromStored()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(long double, value);
    const std::optional<long double> parsed = NumberText::fromStored(text, separator);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QVERIFY(*parsed == value);
}

// Truncation drops the fraction toward zero. A result outside the int range, infinity and NaN all
// give 0; 2147483647.9 stays in range because its fraction is dropped first.
void TestNumberText::truncation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    QTest::addRow("fraction dropped") << 2.5 << 2;
    QTest::addRow("toward zero") << -2.5 << -2;
    QTest::addRow("largest") << 2147483647.9 << 2147483647;
    QTest::addRow("smallest") << -2147483648.0 << int(-2147483647 - 1);
    QTest::addRow("above the range") << 2147483648.0 << 0;
    QTest::addRow("below the range") << -2147483649.0 << 0;
    QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << 0;
    QTest::addRow("undefined") << std::nan("") << 0;
}

void TestNumberText::truncation()
{
    QFETCH(double, value);
    // QTEST fetches the "expected" column itself and compares it with the result.
    QTEST(NumberText::truncated(value), "expected");
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

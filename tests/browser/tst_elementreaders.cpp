/*
 * Pins how ElementReaders turns the visible text of an element into numbers: a 32-bit integer from
 * all of its digits, a double read with a given decimal separator, and a commission from a rate or
 * an amount set against the price plus the garage. Table-driven slots feed each text with its
 * expected values to the static readers. Two further slots drive GetElementInt, GetElementFloat
 * and GetElementProvision through the fake browser, counting and failing the innerText operation
 * through its onOperation hook.
 */
#include "browser/ElementReaders.h"
#include "browser/PageError.h"
#include "tests/fakes/FakeBrowser.h"

#include <QtTest>

#include <cmath>

namespace {

// The two decimal separators handed to the float and commission readers; most rows read with the
// comma.
const QChar comma(u',');
const QChar point(u'.');

} // namespace

class TestElementReaders : public QObject
{
    Q_OBJECT

private slots:
    void intAndFloat_data();
    void intAndFloat();
    void floatWithPointSeparator_data();
    void floatWithPointSeparator();
    void decimalPoint_data();
    void decimalPoint();
    void provision_data();
    void provision();
    void floatBeyondDoubleIsInfinite();
    void elementReadersReadInnerTextOnce();
    void innerTextFailurePropagates();
};

void TestElementReaders::intAndFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("intValue");
    QTest::addColumn<double>("floatValue");

    QTest::addRow("year") << "1972" << 1972 << 1972.0;
    QTest::addRow("ca. year") << "ca. 1900" << 1900 << 1900.0;
    // The rows show intFromText joining every digit and dropping everything else, so two years
    // separated by a slash become one eight-digit number.
    QTest::addRow("two years") << "1900/1985" << 19001985 << 19001985.0;
    // The integer joins the digits to 123456, while the float treats the points as grouping and
    // the comma as the decimal mark, giving 1234.56.
    QTest::addRow("price with cents") << "1.234,56 €" << 123456 << 1234.56;
    QTest::addRow("ab price") << "ab 1.250.000 €" << 1250000 << 1250000.0;
    QTest::addRow("area") << "85,5 m²" << 855 << 85.5;
    // Neither reader keeps a sign, so "-5" reads as 5.
    QTest::addRow("minus sign dropped") << "-5" << 5 << 5.0;
    // A second comma makes the float reading give 0, while the integer still joins all four digits
    // to 1520.
    QTest::addRow("range, two commas") << "1,5 - 2,0" << 1520 << 0.0;
    QTest::addRow("comma alone") << "," << 0 << 0.0;
    QTest::addRow("empty") << "" << 0 << 0.0;
    QTest::addRow("letters only") << "provisionsfrei" << 0 << 0.0;
    // Eleven digits exceed qint32, and the integer gives 0 instead of a wrapped value; the double
    // keeps the whole number.
    QTest::addRow("beyond 32 bits") << "12345678901" << 0 << 12345678901.0;
    QTest::addRow("largest int") << "2147483647" << 2147483647 << 2147483647.0;
    // 2147483648 is one past the qint32 maximum and so falls to 0, while 2147483647 on the row
    // above still fits.
    QTest::addRow("one past largest int") << "2147483648" << 0 << 2147483648.0;
    // Leading zeros do not count toward the overflow: 24 digits whose value is the maximum still
    // give 2147483647.
    QTest::addRow("leading zeros") << "000000000000002147483647" << 2147483647 << 2147483647.0;
    // The double holds the nearest representable value of the 40 digits, and the integer gives 0.
    QTest::addRow("40 digits") << "1234567890123456789012345678901234567890" << 0
                               << 1.2345678901234568e39;
    QTest::addRow("many commas") << "1,2,3,4,5,6,7,8,9" << 123456789 << 0.0;
    // A comma with no digit before it still marks the decimals: ",5" gives 0.5, while the integer
    // reads 5.
    QTest::addRow("leading comma") << ",5" << 5 << 0.5;
    QTest::addRow("trailing comma") << "5," << 5 << 5.0;
    // A no-break space splits the groups like any other character that is not a digit.
    QTest::addRow("no-break space") << "12\u00A0345,6 €" << 123456 << 12345.6;
    // Digits of other scripts, as the row name says, count as no digits at all: both readers give
    // 0.
    QTest::addRow("other scripts' digits") << "\u0661\u0669\u0667\u0662 \uFF11\uFF19" << 0 << 0.0;
    QTest::addRow("rooms") << "3,5 Zi." << 35 << 3.5;
}

void TestElementReaders::intAndFloat()
{
    QFETCH(QString, text);
    QFETCH(qint32, intValue);
    QFETCH(double, floatValue);
    QCOMPARE(ElementReaders::intFromText(text), intValue);
    // Every row is read by both readers, always with the comma as the decimal separator.
    QCOMPARE(ElementReaders::floatFromText(text, comma), floatValue);
}

void TestElementReaders::floatWithPointSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("floatValue");

    // With the point as the separator, the two grouping points in this text are still read as
    // grouping, so the value matches the comma reading.
    QTest::addRow("no comma converts") << "ab 1.250.000 €" << 1250000.0;
    // With the point as the separator, each text holding a comma gives 0.
    QTest::addRow("decimal comma fails") << "1.234,56 €" << 0.0;
    QTest::addRow("area fails") << "85,5 m²" << 0.0;
    QTest::addRow("comma alone") << "," << 0.0;
    QTest::addRow("point alone") << "." << 0.0;
}

void TestElementReaders::floatWithPointSeparator()
{
    QFETCH(QString, text);
    QFETCH(double, floatValue);
    QCOMPARE(ElementReaders::floatFromText(text, point), floatValue);
}

// A point is the decimal separator only where it cannot be German digit grouping: the one
// point between digits of a text without a comma, followed by one or two digits. Texts
// without a comma read the same under either regional separator.
void TestElementReaders::decimalPoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("floatValue");

    QTest::addRow("rent with cents") << "612.50 EUR" << 612.5;
    QTest::addRow("whole rent with zero cents") << "480.00 EUR" << 480.0;
    QTest::addRow("area") << "63.40 m²" << 63.4;
    QTest::addRow("rooms") << "2.5" << 2.5;
    QTest::addRow("rooms with zero decimals") << "3.00" << 3.0;
    QTest::addRow("rooms after an abbreviation") << "ca. 2.5 Zi." << 2.5;
    QTest::addRow("point with 1 digit") << "7.5" << 7.5;
    QTest::addRow("point with 2 digits") << "7.25" << 7.25;
    // Three digits after a single point make it grouping: 7.250 reads as 7250.
    QTest::addRow("point with 3 digits groups") << "7.250 €" << 7250.0;
    QTest::addRow("point with 4 digits groups") << "7.2500" << 72500.0;
    QTest::addRow("two grouping points") << "1.250.000 €" << 1250000.0;
    // Two points are both read as grouping, even though the last one has only two digits after it:
    // 1.250.50 reads as 125050.
    QTest::addRow("grouping and a 2-digit point") << "1.250.50" << 125050.0;
    QTest::addRow("points with the decimal comma") << "1.250,50 €" << 1250.5;
    QTest::addRow("grouping and the decimal comma") << "2.340.000,75" << 2340000.75;
    // A point with no digit after it is not a decimal point, so only 612 remains.
    QTest::addRow("point at the end") << "612. EUR" << 612.0;
    // A point with no digit before it is dropped, and ".50" reads as 50.
    QTest::addRow("point at the start") << ".50" << 50.0;
    // Digits anywhere after the decimal point extend the fraction: 50 and 2015 join to .502015.
    QTest::addRow("digits after the decimals join them") << "612.50 EUR (2015)" << 612.502015;
}

void TestElementReaders::decimalPoint()
{
    QFETCH(QString, text);
    QFETCH(double, floatValue);
    QCOMPARE(ElementReaders::floatFromText(text, comma), floatValue);
    // Only texts without a comma get the second check, because with the point as the separator a
    // comma makes the reading give 0.
    if (!text.contains(u','))
        QCOMPARE(ElementReaders::floatFromText(text, point), floatValue);
}

void TestElementReaders::provision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("preis");
    QTest::addColumn<qint32>("garage");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<qint32>("result");

    // 3,57 % of 250.000 + 15.000 = 265.000 € is 9.460,5 €, and the fraction is cut, not rounded.
    QTest::addRow("percent of price and garage, 9460.5 cut")
        << "3,57 % inkl. MwSt." << 250000 << 15000 << comma << 9460;
    QTest::addRow("percent of price") << "3,57 % inkl. MwSt." << 250000 << 0 << comma << 8925;
    // 3,57 % of 199.000 = 7.104,3, cut to 7104.
    QTest::addRow("7104.3 cut") << "3,57%" << 199000 << 0 << comma << 7104;
    // 7,14 % of 199.000 = 14.208,6, still cut down to 14208.
    QTest::addRow("double rate") << "7,14 %" << 199000 << 0 << comma << 14208;
    // The 19 after the rate joins its decimals to 3,5719 %: 250.000 × 0,035719 = 8.929,75, cut to
    // 8929.
    QTest::addRow("tax digits join the rate")
        << "3,57 % (inkl. 19 % MwSt.)" << 250000 << 0 << comma << 8929;
    // As the rows show, a number under 20 is read as a percentage of the price and 20 or more as
    // an amount in euro; row 238 pins the boundary at exactly 20.
    QTest::addRow("amount in euro") << "5.950 €" << 250000 << 0 << comma << 5950;
    QTest::addRow("rate with a decimal point") << "3.57 %" << 250000 << 0 << comma << 8925;
    QTest::addRow("amount with a decimal point") << "1190.00 EUR" << 250000 << 0 << comma << 1190;
    QTest::addRow("exactly 20 is an amount") << "20" << 250000 << 0 << comma << 20;
    QTest::addRow("provisionsfrei") << "provisionsfrei" << 250000 << 0 << comma << 0;
    // A rate with no price yet gives 0.
    QTest::addRow("no price yet") << "3,57 %" << 0 << 0 << comma << 0;
    // An amount that does not fit 32 bits gives 0 rather than a wrapped number.
    QTest::addRow("amount beyond 32 bits") << "12345678901 €" << 250000 << 0 << comma << 0;
    // 2147483647 + 1 = 2147483648 no longer fits qint32; 3,57 % of it is 76.665.166,2, cut to
    // 76665166, which fits again.
    QTest::addRow("sum beyond 32 bits, in 64 bits")
        << "3,57 %" << 2147483647 << 1 << comma << 76665166;
    // The sum is exactly the qint32 maximum: 10 % of it is 214.748.364,7, cut to 214748364.
    QTest::addRow("largest sum") << "10" << 2147483547 << 100 << comma << 214748364;
    // With the point as the separator the comma rate cannot be read and gives 0.
    QTest::addRow("point separator: rate fails") << "3,57 %" << 250000 << 0 << point << 0;
    QTest::addRow("point separator: amount") << "5.950 €" << 250000 << 0 << point << 5950;
    // A whole rate reads the same under either separator: 5 % of 250.000 = 12.500.
    QTest::addRow("point separator: whole rate") << "5 %" << 250000 << 0 << point << 12500;
    // A single point followed by two digits is decimal: 3,57 % of 250.000 = 8.925.
    QTest::addRow("point separator: rate with a point") << "3.57 %" << 250000 << 0 << point << 8925;
}

void TestElementReaders::provision()
{
    QFETCH(QString, text);
    QFETCH(qint32, preis);
    QFETCH(qint32, garage);
    QFETCH(QChar, separator);
    QFETCH(qint32, result);
    QCOMPARE(ElementReaders::provisionFromText(text, preis, garage, separator), result);
}

void TestElementReaders::floatBeyondDoubleIsInfinite()
{
    // 400 nines exceed the range of double, so the float reader gives infinity while the integer
    // and the commission readers give 0.
    const QString huge = QString(400, u'9');
    QVERIFY(std::isinf(ElementReaders::floatFromText(huge, comma)));
    QCOMPARE(ElementReaders::intFromText(huge), 0);
    QCOMPARE(ElementReaders::provisionFromText(huge, 1000, 0, comma), 0);
}

void TestElementReaders::elementReadersReadInnerTextOnce()
{
    FakeMessagePump pump;
    FakeBrowser browser(pump);
    auto page = std::make_shared<FakeDocument>();
    auto year = page->dd("is24qa-baujahr", "1972");
    auto area = page->dd("is24qa-wohnflaeche-ca", "85,5 m²");
    auto rate = page->dd("is24qa-provision", "3,57 %");
    browser.addPage("https://p/expose", page);
    int innerTexts = 0;
    // The hook counts each innerText the fake performs, so every reader has to read its element
    // exactly once.
    browser.onOperation = [&](const QString &operation) {
        if (operation == "innerText")
            ++innerTexts;
    };

    QCOMPARE(GetElementInt(*year), 1972);
    QCOMPARE(innerTexts, 1);
    QCOMPARE(GetElementFloat(*area, comma), 85.5);
    QCOMPARE(innerTexts, 2);
    // The same sum as the first provision row: 3,57 % of 265.000 is 9.460,5, cut to 9460.
    QCOMPARE(GetElementProvision(*rate, 250000, 15000, comma), 9460);
    QCOMPARE(innerTexts, 3);
}

void TestElementReaders::innerTextFailurePropagates()
{
    FakeMessagePump pump;
    FakeBrowser browser(pump);
    auto page = std::make_shared<FakeDocument>();
    auto element = page->dd("is24qa-kaufpreis", "250.000 €");
    browser.addPage("https://p/expose", page);
    // Every innerText throws, and each reader lets the PageError pass instead of returning 0.
    browser.onOperation = [](const QString &operation) {
        if (operation == "innerText")
            throw PageError("gone");
    };

    QVERIFY_THROWS_EXCEPTION(PageError, GetElementInt(*element));
    QVERIFY_THROWS_EXCEPTION(PageError, GetElementFloat(*element, comma));
    // The price and the garage do not matter here, because reading the text already fails.
    QVERIFY_THROWS_EXCEPTION(PageError, GetElementProvision(*element, 1, 1, comma));
}

QTEST_GUILESS_MAIN(TestElementReaders)
#include "tst_elementreaders.moc"

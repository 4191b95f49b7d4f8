// The one formatter of the result rows: a listing's cells for a table of listings (every
// column kind, the German and the C decimal separator, under the German and the C process
// locale), and the figures a reader takes from a listing, which are the numbers of those
// texts.

#include "lists/Listing.h"
#include "lists/ListingText.h"
#include "lists/NumberText.h"
#include "lists/ResultColumns.h"
#include "tests/support/ProcessLocale.h"

#include <QTest>

#include <limits>

namespace {

const long double Inf = std::numeric_limits<long double>::infinity();

// A listing of list 1 with every column filled: price 200000 and garage 10000, yearly rent
// 12000, commission 7140, 85.5 m², target rent 5 € per m², land-transfer tax 3.5 %.
Listing everyColumn()
{
    Listing l;
    l.Preis = 200000;
    l.Miete = 12000;
    l.Garage = 10000;
    l.Provision = 7140;
    // Set by hand as the yearly rent times 100 over price plus garage: 1200000 / 210000 =
    // 5.714..., which the fixed cell shows as 5,71.
    l.Rendite = 1200000.0L / 210000;
    // Adding the commission 7140 to the divisor gives 1200000 / 217140 = 5.526..., which rounds up
    // to 5,53.
    l.RenditeMitProvision = 1200000.0L / 217140;
    l.Link = QStringLiteral("https://www.immobilienscout24.de/expose/90000101");
    // The semicolon, the quotes and the leading equals sign stay verbatim in the cell, because the
    // formatter neither quotes nor escapes.
    l.Titel = QStringLiteral("Altbau; \"ruhig\" =1");
    l.Baujahr = 1990;
    l.Wohnflaeche = 85.5;
    // 12000 / 12 / 85.5 = 11.695..., which rounds up to 11,70 with two decimals.
    l.MieteProM2 = 12000.0L / 12 / 85.5;
    // 5 × 85.5 × 12 = 5130 exactly. Its general text has no separator, so both separators give
    // "5130".
    l.MieteSollBerechnet = 5.0L * 85.5 * 12;
    // 513000 / 210000 = 2.442..., shown as 2,44.
    l.RenditeSoll = 5.0L * 100 * 85.5 * 12 / 210000;
    l.Endpreis = 224490;
    l.Zimmer = 3;
    // A true flag is written as the word "Zwangsversteigerung".
    l.Zwangsversteigerung = true;
    l.Anbieter = QStringLiteral("Müller Immobilien");
    // 200000 / 85.5 = 2339.181..., shown as 2339,18.
    l.PreisProM2 = 200000.0L / 85.5;
    l.Zustand = QStringLiteral("gepflegt");
    l.Impressum = QStringLiteral("https://www.immobilienscout24.de/impressum/1");
    l.Gewerbeflaeche = 12.25;
    // Below 0.00001 the general text switches to an exponent, so this cell reads "1E-6" with no
    // separator at all.
    l.VermietbareFlaeche = 0.000001;
    l.Gesamtflaeche = 97.75;
    l.Objektart = QStringLiteral("Etagenwohnung");
    l.Strasse = QStringLiteral("Hauptstraße 5");
    l.PLZ = QStringLiteral("01234");
    l.Ort = QStringLiteral("Musterstadt");
    l.MieteIst = 12000;
    l.MieteSoll = -1;
    return l;
}

// Its texts with the separator s.
QStringList everyColumnTexts(const QString &s)
{
    // Listed in column order. Only the decimal cells carry the separator, so the comma and point
    // rows differ only there.
    return {QStringLiteral("200000"),
            QStringLiteral("12000"),
            QStringLiteral("10000"),
            QStringLiteral("7140"),
            "5" + s + "71",
            "5" + s + "53",
            QStringLiteral("https://www.immobilienscout24.de/expose/90000101"),
            QStringLiteral("Altbau; \"ruhig\" =1"),
            QStringLiteral("1990"),
            "85" + s + "5",
            "11" + s + "70",
            QStringLiteral("5130"),
            "2" + s + "44",
            QStringLiteral("224490"),
            QStringLiteral("3"),
            QStringLiteral("Zwangsversteigerung"),
            QStringLiteral("Müller Immobilien"),
            "2339" + s + "18",
            QStringLiteral("gepflegt"),
            QStringLiteral("https://www.immobilienscout24.de/impressum/1"),
            "12" + s + "25",
            "1E-6",
            "97" + s + "75",
            QStringLiteral("Etagenwohnung"),
            QStringLiteral("Hauptstraße 5"),
            QStringLiteral("01234"),
            QStringLiteral("Musterstadt"),
            QStringLiteral("12000"),
            QStringLiteral("-1")};
}

// A listing without price, garage and living area: the yields divide by zero.
Listing withoutPriceAndArea()
{
    Listing l;
    l.portal = Listing::Portal::Immonet;
    l.Miete = 6000;
    // 600000 / 0 is positive infinity and is printed as "INF"; a NaN yield below prints as "NAN".
    l.Rendite = 600000.0L / 0.0L;
    l.RenditeMitProvision = -Inf;
    l.RenditeSoll = std::numeric_limits<long double>::quiet_NaN();
    l.Titel = QStringLiteral("Keine Angaben");
    return l;
}

} // namespace

class TestListingText : public QObject
{
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<Listing>("listing");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QByteArray>("processLocale");
        QTest::addColumn<QStringList>("texts");

        // Each row is checked under both the C and the German process locale, so the texts may
        // depend only on the separator passed in.
        for (const QByteArray &locale : {QByteArray("C"), QByteArray("de_DE.UTF-8")}) {
            QTest::addRow("every column, comma, %s", locale.constData())
                << everyColumn() << QChar(u',') << locale << everyColumnTexts(QStringLiteral(","));
            QTest::addRow("every column, point, %s", locale.constData())
                << everyColumn() << QChar(u'.') << locale << everyColumnTexts(QStringLiteral("."));
        }

        // A list 2 row has 20 cells. Text columns with no value, and a false flag, stay empty
        // strings.
        QStringList empty(20);
        empty[ResultColumns::Titel] = QStringLiteral("Keine Angaben");
        QStringList zeros = empty;
        // The numeric columns of a listing without figures print "0" rather than leaving the cell
        // empty.
        for (int c : {0, 2, 3, 8, 9, 10, 11, 13, 14})
            zeros[c] = QStringLiteral("0"); // "Miete/m²" is "0" without a living area
        zeros[ResultColumns::Miete] = QStringLiteral("6000");
        zeros[ResultColumns::Rendite] = QStringLiteral("INF");
        zeros[ResultColumns::RenditeMitProvision] = QStringLiteral("-INF");
        zeros[ResultColumns::RenditeSoll] = QStringLiteral("NAN");
        QTest::addRow("list 2 without price and area")
            << withoutPriceAndArea() << QChar(u',') << QByteArray("C") << zeros;

        Listing rounding;
        rounding.portal = Listing::Portal::Immonet;
        rounding.Preis = -5;
        rounding.Rendite = -0.004L;                  // rounds to zero: no sign
        rounding.RenditeMitProvision = 0.005L;       // half a hundredth: away from zero
        rounding.RenditeSoll = 123456789012345.678L; // 15 significant digits at most
        // A general cell keeps every digit up to 15 significant ones, giving 1234567,125.
        rounding.Wohnflaeche = 1234567.125;
        // 0.125 is exact in binary, so rounding half away from zero gives 0,13.
        rounding.MieteProM2 = 0.125L;
        // General text from 1E15 on uses an exponent, giving 1E20.
        rounding.MieteSollBerechnet = 1e20L;
        // Integer columns are printed in full, even near the 64-bit limit.
        rounding.Endpreis = -9223372036854775807LL;
        QStringList rounded = {QStringLiteral("-5"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0,00"),
                               QStringLiteral("0,01"),
                               QString(),
                               QString(),
                               QStringLiteral("0"),
                               QStringLiteral("1234567,125"),
                               QStringLiteral("0,13"),
                               QStringLiteral("1E20"),
                               QStringLiteral("123456789012346,00"),
                               QStringLiteral("-9223372036854775807"),
                               QStringLiteral("0")};
        // The five trailing columns of this list 2 listing are empty.
        rounded += QStringList(5);
        QTest::addRow("rounding and large figures")
            << rounding << QChar(u',') << QByteArray("de_DE.UTF-8") << rounded;
    }

    void cells()
    {
        QFETCH(Listing, listing);
        QFETCH(QChar, separator);
        QFETCH(QByteArray, processLocale);
        QFETCH(QStringList, texts);
        // Sets the row's process locale for this test. isActive is false when the system lacks
        // that locale.
        const ProcessLocale locale(processLocale.constData());
        QVERIFY2(locale.isActive(), "locale missing: scripts/setup.sh generates it");

        QCOMPARE(ListingText::cells(listing, separator), texts);
        for (int c = 0; c < texts.size(); ++c)
            QCOMPARE(ListingText::cell(listing, c, separator), texts.at(c));
        // One past the last column gives an empty string instead of failing.
        QCOMPARE(ListingText::cell(listing, int(texts.size()), separator), QString());

        // A reader's figure is the number of the cell's text; a text column and an empty cell
        // have none.
        for (int c = 0; c < texts.size(); ++c) {
            // figure takes no separator, so the comma row and the point row must yield the same
            // value.
            const std::optional<long double> figure = ListingText::figure(listing, c);
            long double read = 0;
            const bool number =
                !ResultColumns::isFreeText(c) && NumberText::toFloat(texts.at(c), separator, read);
            // A figure exists exactly when the column is not free text and its cell text parses as
            // a number.
            QCOMPARE(figure.has_value(), number);
            // NaN never compares equal, not even to itself, so it is checked with isnan.
            if (number && std::isnan(read))
                QVERIFY(std::isnan(*figure));
            else if (number)
                QCOMPARE(double(*figure), double(read));
            // For finite values the figure equals the parsed text exactly at long double width, so
            // it is the rounded value: Rendite's figure is 5.71, not 5.714....
            if (number)
                QVERIFY(!std::isfinite(read) || *figure == read);
        }
    }
};

QTEST_GUILESS_MAIN(TestListingText)
#include "tst_listingtext.moc"

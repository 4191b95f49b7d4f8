/*
 * Tests Is24ExposeReader against fake pages built with FakeDocument and a FakeMessagePump whose
 * clock the tests control. readFigures fills the figure fields of ExposeData from dd rows and
 * returns what it found. fillFromScriptData uses that result to keep row values while filling the
 * remaining fields from the page's script data. Is24Terms::settle then settles rents, commission,
 * property kind and units. readAddress and findProvider try several page layouts in a fixed order,
 * with findProvider waiting on the pump for the provider to appear, and readImprint takes the
 * imprint link; a PageError thrown while reading reaches the caller.
 */
#include "browser/PageError.h"
#include "harvest/is24/Is24ExposeReader.h"
#include "harvest/is24/Is24Terms.h"
#include "lists/NumberText.h"
#include "tests/fakes/FakeDocument.h"
#include "tests/fakes/FakeMessagePump.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const QChar Comma = QLatin1Char(',');
using Dd = QPair<QString, QString>; // class text, element text

// The figure fields that differ from their set-back values, in a fixed order.
QString figures(const ExposeData &d)
{
    QStringList parts;
    const auto integer = [&parts](const char *name, qint32 value, qint32 unset) {
        if (value != unset)
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
    };
    const auto real = [&parts](const char *name, double value) {
        if (value != 0)
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
    };
    const auto text = [&parts](const char *name, const QString &value) {
        if (!value.isEmpty())
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    };
    // Miete is compared with -1 and every other integer with 0, which are the values readFigures
    // sets them back to, so an empty string means nothing was read.
    integer("Miete", d.Miete, -1);
    integer("MieteIst", d.MieteIst, 0);
    integer("MieteSoll", d.MieteSoll, 0);
    integer("Preis", d.Preis, 0);
    integer("Garage", d.Garage, 0);
    integer("Provision", d.Provision, 0);
    integer("Baujahr", d.Baujahr, 0);
    real("Wohnflaeche", d.Wohnflaeche);
    real("Gewerbeflaeche", d.Gewerbeflaeche);
    real("VermietbareFlaeche", d.VermietbareFlaeche);
    real("Gesamtflaeche", d.Gesamtflaeche);
    text("Objektart", d.Objektart);
    integer("Zimmer", d.Zimmer, 0);
    text("Zustand", d.Zustand);
    text("Impressum", d.Impressum);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_Is24ExposeReader : public QObject
{
    Q_OBJECT

private slots:
    void address_data();
    void address();
    void onlyFirstAddressBlockCounts();

    void figureRows_data();
    void figureRows();
    void figuresAreSetBack();
    void failingFigureReachesCaller();

    void provider_data();
    void provider();

    void providerWaitEndsAfterLoad_data();
    void providerWaitEndsAfterLoad();
    void providerOfLaterLayouts_data();
    void providerOfLaterLayouts();
    void addressOfLaterLayouts_data();
    void addressOfLaterLayouts();
    void figuresFromScriptData_data();
    void figuresFromScriptData();
    void scriptDataOfAnyShape_data();
    void scriptDataOfAnyShape();

    void hausgeld_data();
    void hausgeld();
    void exposeTerms_data();
    void exposeTerms();

    void imprint();
};

void tst_Is24ExposeReader::address_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("strasse");
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("ort");

    const QString block = QStringLiteral("address-block");
    // The first line is the street, with its ", (zur Karte)" suffix cut off. The PLZ is every
    // digit of the second line and the place is its remaining text, so "10115 Berlin 2" gives
    // 101152 and Berlin.
    QTest::addRow("street and place") << block << "Hauptstraße 5, (zur Karte)\n12345 Musterstadt"
                                      << "Hauptstraße 5"
                                      << "12345"
                                      << "Musterstadt";
    // When the second line is the withheld-address notice, the first line is read as the place
    // line and the street is left empty.
    QTest::addRow("street withheld")
        << block
        << "12345 Musterstadt, Altstadt\nDie vollständige Adresse erhalten Sie vom Anbieter"
        << ""
        << "12345"
        << "Musterstadt, Altstadt";
    QTest::addRow("every digit of the place line") << block << "Allee 1\n10115 Berlin 2"
                                                   << "Allee 1"
                                                   << "101152"
                                                   << "Berlin";
    // A single line becomes the street as it stands, suffix and all, and PLZ and place are
    // emptied.
    QTest::addRow("one line") << block << "Hauptstraße 5, (zur Karte)"
                              << "Hauptstraße 5, (zur Karte)"
                              << ""
                              << "";
    // CR LF and a lone CR both split lines. Empty lines are dropped, and each line is trimmed of
    // tabs and blanks.
    QTest::addRow("CR LF, CR and empty lines")
        << block << "\r\nWeg 3, (zur Karte)\r\r\n\t54321 Dorf \r"
        << "Weg 3"
        << "54321"
        << "Dorf";
    // A line of blanks is not dropped. It stands as the second line, which has neither digits nor
    // a place.
    QTest::addRow("a line of blanks is a line") << block << "Weg 3\n   \n12345 Dorf"
                                                << "Weg 3"
                                                << ""
                                                << "";
    QTest::addRow("further class names") << "address-block grid-item"
                                         << "Weg 3\n12345 Dorf"
                                         << "Weg 3"
                                         << "12345"
                                         << "Dorf";
    // address-block must begin the class text. Here no block is found, so every field ends empty,
    // including the values left from the previous exposé.
    QTest::addRow("class not at the start") << "grid address-block"
                                            << "Weg 3\n12345 Dorf"
                                            << ""
                                            << ""
                                            << "";
}

void tst_Is24ExposeReader::address()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    FakeDocument page;
    // A div of another class with street-like text comes first, so the block must be picked by its
    // class, not by its position.
    page.div({{QStringLiteral("class"), QStringLiteral("other")}}, QStringLiteral("x\n1 y"));
    page.div({{QStringLiteral("class"), className}}, text);
    ExposeData data;
    // These fields are preset as if from a previous exposé; each read must overwrite or clear
    // them.
    data.Strasse = QStringLiteral("vom letzten Exposé");
    data.PLZ = QStringLiteral("99999");

    Is24ExposeReader::ScriptCache script;
    Is24ExposeReader::readAddress(page, data, script);

    QTEST(data.Strasse, "strasse");
    QTEST(data.PLZ, "plz");
    QTEST(data.Ort, "ort");
}

void tst_Is24ExposeReader::onlyFirstAddressBlockCounts()
{
    FakeDocument page;
    page.div({{QStringLiteral("class"), QStringLiteral("address-block")}},
             QStringLiteral("Erste 1\n11111 Eins"));
    page.div({{QStringLiteral("class"), QStringLiteral("address-block")}},
             QStringLiteral("Zweite 2\n22222 Zwei"));
    ExposeData data;

    Is24ExposeReader::ScriptCache script;
    Is24ExposeReader::readAddress(page, data, script);

    QCOMPARE(data.Strasse, QStringLiteral("Erste 1"));
    QCOMPARE(data.PLZ, QStringLiteral("11111"));
}

void tst_Is24ExposeReader::figureRows_data()
{
    QTest::addColumn<QList<Dd>>("dds");
    QTest::addColumn<QString>("expected");

    const auto dd = [](const char *cls, const QString &text) {
        return Dd(QString::fromLatin1(cls), text);
    };
    // A monthly income row is multiplied by 12 into both Miete and MieteIst, so 833,33 × 12 =
    // 9999.96 is cut to 9999. A yearly actual rent read later replaces both fields.
    QTest::addRow("monthly rent income to a year")
        << QList<Dd>{dd("is24qa-mieteinnahmen-pro-monat", "1.000 €")}
        << "Miete=12000 MieteIst=12000";
    QTest::addRow("monthly rent truncated")
        << QList<Dd>{dd("is24qa-mieteinnahmen-pro-monat", "833,33 €")}
        << "Miete=9999 MieteIst=9999";
    QTest::addRow("later actual rent overwrites")
        << QList<Dd>{dd("is24qa-mieteinnahmen-pro-monat", "1.000 €"),
                     dd("is24qa-mieteinnahmen-pa-ist", "11.500 €")}
        << "Miete=11500 MieteIst=11500";
    // Cold rent is monthly too: 650,90 × 12 = 7810.8 gives 7810. Class names after the first are
    // ignored.
    QTest::addRow("cold rent is monthly")
        << QList<Dd>{dd("is24qa-kaltmiete grid-item three-fifths", "650,90 €")}
        << "Miete=7810 MieteIst=7810";
    QTest::addRow("type of property, later layouts: the last row counts")
        << QList<Dd>{dd("is24qa-haustyp", "Nein"), dd("is24qa-typ grid-item", "Mehrfamilienhaus")}
        << "Objektart=Mehrfamilienhaus";
    QTest::addRow("type of flat") << QList<Dd>{dd("is24qa-wohnungstyp", "Maisonette")}
                                  << "Objektart=Maisonette";
    QTest::addRow("type of house")
        << QList<Dd>{dd("is24qa-haustyp", "Reihenendhaus")} << "Objektart=Reihenendhaus";
    // The objektart row gives Wohnung, winning over a typ row that stands before it.
    QTest::addRow("object type row comes first")
        << QList<Dd>{dd("is24qa-typ", "Etagenwohnung"), dd("is24qa-objektart", "Wohnung")}
        << "Objektart=Wohnung";
    // Class names match as whole tokens: is24qa-ty is not is24qa-typ, and is24qa-kaufpreis-pro-m2
    // is not the price.
    QTest::addRow("type label is no type") << QList<Dd>{dd("is24qa-ty", "x")} << "";
    // A target rent goes only to MieteSoll. Miete keeps its unset -1, so it does not appear in the
    // result.
    QTest::addRow("target rent leaves Miete unset")
        << QList<Dd>{dd("is24qa-mieteinnahmen-pa-soll", "14.400 €")} << "MieteSoll=14400";
    QTest::addRow("price with further class names")
        << QList<Dd>{dd("is24qa-kaufpreis grid-item", "249.000 €")} << "Preis=249000";
    QTest::addRow("price per m² is not the price")
        << QList<Dd>{dd("is24qa-kaufpreis-pro-m2", "3.000 €")} << "";
    QTest::addRow("price class not at the start")
        << QList<Dd>{dd("grid is24qa-kaufpreis", "249.000 €")} << "";
    QTest::addRow("later price overwrites")
        << QList<Dd>{dd("is24qa-kaufpreis", "100.000 €"), dd("is24qa-kaufpreis", "90.000 €")}
        << "Preis=90000";
    // A commission rate is applied to the price and garage read so far: 3,57 % of 210000 = 7497. A
    // rate read before the price has nothing to apply to and gives no Provision. An amount in euro
    // is taken as it stands.
    QTest::addRow("commission after price and garage")
        << QList<Dd>{dd("is24qa-kaufpreis", "200.000 €"),
                     dd("is24qa-garage-stellplatz-kaufpreis", "10.000 €"),
                     dd("is24qa-provision", "3,57 %")}
        << "Preis=200000 Garage=10000 Provision=7497";
    QTest::addRow("commission before the price")
        << QList<Dd>{dd("is24qa-provision", "3,57 %"), dd("is24qa-kaufpreis", "200.000 €")}
        << "Preis=200000";
    QTest::addRow("commission as an amount")
        << QList<Dd>{dd("is24qa-provision", "5.950 €")} << "Provision=5950";
    // Leading text such as "ca." is skipped. Areas keep their fraction, and rooms are cut to a
    // whole number, so 2,5 gives 2.
    QTest::addRow("year, areas, rooms, texts")
        << QList<Dd>{dd("is24qa-baujahr", "ca. 1900"),
                     dd("is24qa-wohnflaeche-ca", "85,5 m²"),
                     dd("is24qa-gewerbeflaeche-ca", "12 m²"),
                     dd("is24qa-vermietbare-flaeche", "97,5 m²"),
                     dd("is24qa-gesamtflaeche-ca", "110,25 m²"),
                     dd("is24qa-objektart", "Mehrfamilienhaus"),
                     dd("is24qa-zimmer", "2,5"),
                     dd("is24qa-objektzustand", "renovierungsbedürftig")}
        << "Baujahr=1900 Wohnflaeche=85.5 Gewerbeflaeche=12 VermietbareFlaeche=97.5 "
           "Gesamtflaeche=110.25 Objektart=Mehrfamilienhaus Zimmer=2 "
           "Zustand=renovierungsbedürftig";
    // A point followed by two digits is read as a decimal point, and one followed by three digits
    // as a thousands separator. So 612.50 × 12 = 7350, 63.40 gives 63.4 and 189.000 gives 189000.
    QTest::addRow("figures written with decimal points")
        << QList<Dd>{dd("is24qa-kaltmiete", "612.50 EUR"), dd("is24qa-wohnflaeche-ca", "63.40 m²"),
                     dd("is24qa-zimmer", "2.00"), dd("is24qa-kaufpreis", "189.000 EUR")}
        << "Miete=7350 MieteIst=7350 Preis=189000 Wohnflaeche=63.4 Zimmer=2";
    QTest::addRow("text without a number")
        << QList<Dd>{dd("is24qa-kaufpreis", "auf Anfrage"), dd("is24qa-baujahr", "unbekannt")}
        << "";
    // A price past 32 bits and a yearly rent of 200000000 × 12 = 2.4e9 are both unusable. The rent
    // is still set, to 0 instead of -1, while price and rooms stay unset.
    QTest::addRow("figures beyond 32 bits are not usable")
        << QList<Dd>{dd("is24qa-kaufpreis", "12.345.678.901 €"),
                     dd("is24qa-mieteinnahmen-pro-monat", "200.000.000 €"),
                     dd("is24qa-zimmer", "3000000000")}
        << "Miete=0";
}

void tst_Is24ExposeReader::figureRows()
{
    QFETCH(QList<Dd>, dds);
    FakeDocument page;
    // A div carrying the price class must be ignored, since only dd elements count as figure rows.
    page.add(QStringLiteral("div"), {{QStringLiteral("class"), QStringLiteral("is24qa-kaufpreis")}},
             QStringLiteral("1 €")); // not a "dd"
    QList<std::shared_ptr<FakeElement>> rows;
    for (const Dd &dd : dds)
        rows << page.dd(dd.first, dd.second);
    ExposeData data;

    Is24ExposeReader::readFigures(page, data, Comma);

    QTEST(figures(data), "expected");
    // Each row's text is read once, also a rent that fills two fields.
    for (const auto &row : rows)
        QVERIFY(row->textReads() <= 1);
}

void tst_Is24ExposeReader::figuresAreSetBack()
{
    // Every figure field is given a stale value. An empty page must set them back: Miete to -1 and
    // the rest to 0 or empty. The title, which is not a figure, must stay as it was.
    ExposeData data;
    data.Miete = 5;
    data.MieteIst = data.MieteSoll = data.Preis = data.Garage = data.Provision = 5;
    data.Baujahr = data.Zimmer = 5;
    data.Wohnflaeche = data.Gewerbeflaeche = data.VermietbareFlaeche = data.Gesamtflaeche = 5;
    data.Objektart = data.Zustand = data.Impressum = QStringLiteral("alt");
    data.Titel = QStringLiteral("bleibt");
    FakeDocument page;

    Is24ExposeReader::readFigures(page, data, Comma);

    QCOMPARE(figures(data), QString());
    QCOMPARE(data.Miete, -1);
    QCOMPARE(data.Titel, QStringLiteral("bleibt"));
}

void tst_Is24ExposeReader::failingFigureReachesCaller()
{
    // A page that went away: none of its elements can be read.
    struct GonePage : IHTMLDocument2
    {
        std::shared_ptr<IHTMLElementCollection> all() override { throw PageError("gone"); }
        std::shared_ptr<IHTMLElement> body() override { throw PageError("gone"); }
        std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &) override
        {
            throw PageError("gone");
        }
        QString title() override { throw PageError("gone"); }
        QString readyState() override { throw PageError("gone"); }
    } gone;
    ExposeData data;
    // Each of the three reads lets the page's PageError pass through to the test.
    QVERIFY_THROWS_EXCEPTION(PageError, Is24ExposeReader::readFigures(gone, data, Comma));
    Is24ExposeReader::ScriptCache script;
    QVERIFY_THROWS_EXCEPTION(PageError, Is24ExposeReader::readAddress(gone, data, script));
    QVERIFY_THROWS_EXCEPTION(PageError, Is24ExposeReader::readImprint(gone, data));
}

void tst_Is24ExposeReader::provider_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("appearsAtMs"); // -1: shown from the start
    QTest::addColumn<QString>("text");    // the box's text
    QTest::addColumn<QString>("anbieter");
    QTest::addColumn<int>("endsAtLeast");
    QTest::addColumn<int>("endsAtMost");

    // The box id is matched by its start: a suffix such as -17 still counts, while the bare
    // realtor-box id does not.
    const QString box = QStringLiteral("is24-expose-realtor-box-company-mame");
    const QString name = QStringLiteral("Muster GmbH");
    // The last two columns are the range of pump milliseconds in which the search must end. A box
    // shown at 10000 ms is still found and one at 10500 ms is not. A search that finds nothing
    // ends just past 10000 ms.
    QTest::addRow("shown at once") << box + "-17" << -1 << name << name << 0 << 1;
    QTest::addRow("shown after 4 s") << box << 4000 << name << name << 4000 << 4001;
    QTest::addRow("shown after 10 s") << box << 10000 << name << name << 10000 << 10001;
    QTest::addRow("shown too late") << box << 10500 << name << "" << 10001 << 10002;
    QTest::addRow("never shown") << "is24-expose-realtor-box" << -1 << name << "" << 10001 << 10002;
    // The element is what the wait looks for, not its text.
    QTest::addRow("empty text ends the wait") << box << 2000 << ""
                                              << "" << 2000 << 2001;
}

void tst_Is24ExposeReader::provider()
{
    QFETCH(QString, id);
    QFETCH(int, appearsAtMs);
    QFETCH(QString, text);
    QFETCH(int, endsAtLeast);
    QFETCH(int, endsAtMost);
    FakeMessagePump pump(0xFFFFFFFFu - 5000); // the counter wraps during the search
    FakeDocument page;
    // A decoy div with another id stands before the box.
    page.div({{QStringLiteral("id"), QStringLiteral("other")}}, QStringLiteral("Kontakt"));
    // The box is added twice, so the first match's text must win over "Zweiter Anbieter".
    const auto showBox = [&page, id, text] {
        page.div({{QStringLiteral("id"), id}}, text);
        page.div({{QStringLiteral("id"), id}}, QStringLiteral("Zweiter Anbieter"));
    };
    if (appearsAtMs < 0)
        showBox();
    else
        pump.schedule(quint32(appearsAtMs), showBox);
    ExposeData data;
    // A stale provider must be cleared when none is found.
    data.Anbieter = QStringLiteral("vom letzten Exposé");
    // The page is still loading: the wait runs its whole time.
    page.pageReadyState = QStringLiteral("loading");
    Is24ExposeReader::ScriptCache script;

    Is24ExposeReader::findProvider(page, pump, data, script);

    QTEST(data.Anbieter, "anbieter");
    QVERIFY2(pump.elapsed() >= quint64(endsAtLeast) && pump.elapsed() <= quint64(endsAtMost),
             qPrintable(QString::number(pump.elapsed())));
    // Sleeps between its looks: a whole 10 s search looks about 200 times, not 10000.
    QVERIFY(pump.processCalls() + pump.waitCalls() < 1000);
}

void tst_Is24ExposeReader::providerWaitEndsAfterLoad_data()
{
    QTest::addColumn<int>("loadedAtMs");  // -1: loaded from the start
    QTest::addColumn<int>("appearsAtMs"); // -1: never
    QTest::addColumn<QString>("anbieter");
    QTest::addColumn<int>("endsAtLeast");
    QTest::addColumn<int>("endsAtMost");

    // Once the page reports complete, the wait runs about one more second. Loaded from the start,
    // it ends near 1000 ms, so a provider at 1500 ms is missed. Loaded at 3000 ms, it ends near
    // 4000 ms, so a provider at 3600 ms is found. A load at 9500 ms still ends at the 10 s limit.
    QTest::addRow("loaded, no provider") << -1 << -1 << "" << 1000 << 1005;
    QTest::addRow("loads after 3 s, no provider") << 3000 << -1 << "" << 4000 << 4005;
    QTest::addRow("provider shortly after the load") << 3000 << 3600 << "Spät GmbH" << 3600 << 3601;
    QTest::addRow("provider a second after the load") << -1 << 1500 << "" << 1000 << 1005;
    QTest::addRow("loads too late") << 9500 << -1 << "" << 10001 << 10002;
}

void tst_Is24ExposeReader::providerWaitEndsAfterLoad()
{
    QFETCH(int, loadedAtMs);
    QFETCH(int, appearsAtMs);
    QFETCH(int, endsAtLeast);
    QFETCH(int, endsAtMost);
    FakeMessagePump pump;
    FakeDocument page;
    // Only the bare realtor-box div is present, and it is not the provider box, so the provider
    // can come only from the companyName span added later.
    page.div({{QStringLiteral("id"), QStringLiteral("is24-expose-realtor-box")}});
    if (loadedAtMs >= 0) {
        // "interactive" does not count as loaded; the scheduled switch to "complete" starts the
        // final second.
        page.pageReadyState = QStringLiteral("interactive");
        pump.schedule(quint32(loadedAtMs),
                      [&page] { page.pageReadyState = QStringLiteral("complete"); });
    }
    if (appearsAtMs >= 0) {
        pump.schedule(quint32(appearsAtMs), [&page] {
            page.add(QStringLiteral("span"),
                     {{QStringLiteral("data-qa"), QStringLiteral("companyName")}},
                     QStringLiteral("Spät GmbH"));
        });
    }
    ExposeData data;
    Is24ExposeReader::ScriptCache script;

    Is24ExposeReader::findProvider(page, pump, data, script);

    QTEST(data.Anbieter, "anbieter");
    QVERIFY2(pump.elapsed() >= quint64(endsAtLeast) && pump.elapsed() <= quint64(endsAtMost),
             qPrintable(QString::number(pump.elapsed())));
}

void tst_Is24ExposeReader::providerOfLaterLayouts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("anbieter");

    // Expected results across layouts: the company box wins over the contact paragraph, and the
    // contact paragraph wins over a companyName element wherever that element stands. A blank
    // companyName element is passed over in favour of the script's realtorInformation. Script-only
    // and JSON-LD pages give their names, and a private offer gives no provider.
    QTest::addRow("first layout's box comes first") << "box"
                                                    << "Kasten GmbH";
    QTest::addRow("contact paragraph") << "contact"
                                       << "Kontakt GmbH";
    QTest::addRow("company name element") << "company"
                                          << "Firma KG";
    QTest::addRow("contact before company name, wherever it stands") << "both"
                                                                     << "Kontakt GmbH";
    QTest::addRow("empty company element passed over") << "empty"
                                                       << "Skript AG";
    QTest::addRow("script data") << "script"
                                 << "Skript AG";
    QTest::addRow("JSON-LD provider") << "ld"
                                      << "Verknüpft e.K.";
    QTest::addRow("JSON-LD seller in a graph") << "ld-graph"
                                               << "Verkäufer GmbH";
    QTest::addRow("private offer: none") << "private"
                                         << "";
}

void tst_Is24ExposeReader::providerOfLaterLayouts()
{
    QFETCH(QString, source);
    FakeMessagePump pump;
    FakeDocument page;
    const auto companyName = [&page](const QString &text) {
        page.add(QStringLiteral("span"),
                 {{QStringLiteral("data-qa"), QStringLiteral("companyName")}}, text);
    };
    const auto contact = [&page] {
        page.add(
            QStringLiteral("p"),
            {{QStringLiteral("id"), QStringLiteral("is24-expose-realtor-contact-company-mame")}},
            QStringLiteral("Kontakt GmbH"));
    };
    // A script in the page's own syntax: unquoted keys and single quotes around a nested JSON
    // object that holds the company name.
    const QString expose =
        QStringLiteral("var IS24 = IS24 || {};\nIS24.expose = {id: 1, fraudUrl: 'https://x/?a=1', "
                       "contactData: {\"realtorInformation\": {\"companyName\": \"Skript AG\"}}};");
    if (source == QLatin1String("box")) {
        contact();
        page.div({{QStringLiteral("id"), QStringLiteral("is24-expose-realtor-box-company-mame")}},
                 QStringLiteral("Kasten GmbH"));
    } else if (source == QLatin1String("contact")) {
        contact();
    } else if (source == QLatin1String("company")) {
        companyName(QStringLiteral("Firma KG"));
    } else if (source == QLatin1String("both")) {
        companyName(QStringLiteral("Firma KG"));
        contact();
    } else if (source == QLatin1String("empty")) {
        companyName(QStringLiteral(" "));
        page.script(expose);
    } else if (source == QLatin1String("script")) {
        page.script(expose);
    } else if (source == QLatin1String("ld")) {
        page.script(
            QStringLiteral(
                "{\"@type\": \"RealEstateListing\", \"provider\": {\"name\": \"Verknüpft e.K.\"}}"),
            QStringLiteral("application/ld+json"));
    } else if (source == QLatin1String("ld-graph")) {
        // Here @type is a list. The listing inside @graph is still found, and its offers.seller
        // name is taken.
        page.script(
            QStringLiteral("{\"@graph\": [{\"@type\": \"WebPage\", \"name\": \"x\"}, {\"@type\": "
                           "[\"Product\", \"RealEstateListing\"], \"offers\": {\"seller\": "
                           "{\"name\": \"Verkäufer GmbH\"}}}]}"),
            QStringLiteral("application/ld+json"));
    } else if (source == QLatin1String("private")) {
        page.script(QStringLiteral("IS24.expose = {contactData: {\"privateOffer\": true}};"));
    }
    ExposeData data;
    Is24ExposeReader::ScriptCache script;

    Is24ExposeReader::findProvider(page, pump, data, script);

    QTEST(data.Anbieter, "anbieter");
}

void tst_Is24ExposeReader::addressOfLaterLayouts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("strasse");
    QTest::addColumn<QString>("plz");
    QTest::addColumn<QString>("ort");

    // The address-block is tried before the data-qa address element, and both come before the
    // script's locationAddress, whose street and houseNumber are joined as "Lindenallee 7".
    // Without a street, only PLZ and place are filled.
    QTest::addRow("address element") << "element"
                                     << "Parkstraße 3"
                                     << "23456"
                                     << "Beispielberg";
    QTest::addRow("address block comes first") << "block"
                                               << "Blockweg 1"
                                               << "11111"
                                               << "Block";
    QTest::addRow("script data") << "script"
                                 << "Lindenallee 7"
                                 << "34567"
                                 << "Probstadt";
    QTest::addRow("script data without street") << "no-street"
                                                << ""
                                                << "34567"
                                                << "Probstadt";
    QTest::addRow("nothing") << "none"
                             << ""
                             << ""
                             << "";
}

void tst_Is24ExposeReader::addressOfLaterLayouts()
{
    QFETCH(QString, source);
    FakeDocument page;
    if (source == QLatin1String("block"))
        page.div({{QStringLiteral("class"), QStringLiteral("address-block")}},
                 QStringLiteral("Blockweg 1\n11111 Block"));
    if (source == QLatin1String("element") || source == QLatin1String("block"))
        page.div({{QStringLiteral("data-qa"), QStringLiteral("is24-expose-address")}},
                 QStringLiteral("Parkstraße 3\n23456 Beispielberg"));
    if (source != QLatin1String("none"))
        page.script(
            source == QLatin1String("no-street")
                ? QStringLiteral("IS24.expose.locationAddress = {\"zip\": \"34567\", \"city\": "
                                 "\"Probstadt\"};")
                : QStringLiteral(
                      "IS24.expose.locationAddress = {\"street\": \"Lindenallee\", "
                      "\"houseNumber\": \"7\", \"zip\": \"34567\", \"city\": \"Probstadt\"};"));
    ExposeData data;
    // A stale street must end empty when no source gives one.
    data.Strasse = QStringLiteral("vom letzten Exposé");
    Is24ExposeReader::ScriptCache script;

    Is24ExposeReader::readAddress(page, data, script);

    QTEST(data.Strasse, "strasse");
    QTEST(data.PLZ, "plz");
    QTEST(data.Ort, "ort");
}

void tst_Is24ExposeReader::figuresFromScriptData_data()
{
    QTest::addColumn<QList<Dd>>("dds");
    QTest::addColumn<QString>("expected");

    // From the script: purchasePrice 189000 comes from IS24.expose, and baseRent 640.55 × 12 =
    // 7686.6 is cut to 7686. Living space is 61.5, rooms 2.5 are cut to 2, and the year is 1965.
    // The keyValues purchase price of 1 does not replace the IS24.expose price.
    const QString all = QStringLiteral("Miete=7686 MieteIst=7686 Preis=189000 Baujahr=1965 "
                                       "Wohnflaeche=61.5 Zimmer=2");
    QTest::addRow("figures only in script data") << QList<Dd>{} << all;
    // Figures from rows are kept, and the script fills only the rest. A yearly rent row of 9000
    // replaces the script's base rent, and 3 rooms replace 2.
    QTest::addRow("rows come first")
        << QList<Dd>{Dd("is24qa-kaufpreis", "200.000 €"), Dd("is24qa-zimmer", "3"),
                     Dd("is24qa-mieteinnahmen-pa-ist", "9.000 €")}
        << "Miete=9000 MieteIst=9000 Preis=200000 Baujahr=1965 Wohnflaeche=61.5 Zimmer=3";
    // A price row that yields no number still counts as found, so the script price is not used and
    // Preis stays 0.
    QTest::addRow("a row that gives 0 still counts")
        << QList<Dd>{Dd("is24qa-kaufpreis", "auf Anfrage")}
        << "Miete=7686 MieteIst=7686 Baujahr=1965 Wohnflaeche=61.5 Zimmer=2";
}

void tst_Is24ExposeReader::figuresFromScriptData()
{
    QFETCH(QList<Dd>, dds);
    FakeDocument page;
    for (const Dd &dd : dds)
        page.dd(dd.first, dd.second);
    page.script(QStringLiteral(
        "var IS24 = IS24 || {};\nIS24.expose = {id: 92000001, purchasePrice: 189000, "
        "realEstateType: 'APARTMENT_BUY'};\nIS24.expose.baseRent = 640.55;"));
    page.script(
        QStringLiteral("keyValues = {\"obj_purchasePrice\":\"1\",\"obj_livingSpace\":\"61.5\","
                       "\"obj_noRooms\":\"2.5\",\"obj_yearConstructed\":\"1965\"};"));
    ExposeData data;
    Is24ExposeReader::ScriptCache script;

    const auto found = Is24ExposeReader::readFigures(page, data, Comma);
    // The result of readFigures tells fillFromScriptData which fields the rows already gave.
    // scriptOf reads the page's scripts through the cache.
    Is24ExposeReader::fillFromScriptData(data, found, Is24ExposeReader::scriptOf(page, script));

    QTEST(figures(data), "expected");
}

void tst_Is24ExposeReader::scriptDataOfAnyShape_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // Numbers beyond every range give no figure, never undefined behaviour.
    QTest::addRow("numbers beyond the ranges")
        << "IS24.expose = {purchasePrice: 1e400, baseRent: -1e400};\nkeyValues = "
           "{\"obj_yearConstructed\": 99999999999999999999, \"obj_noRooms\": \"1e400\", "
           "\"obj_livingSpace\": -99999999999999999999};"
        << "Wohnflaeche=-1e+20";
    // When a key's value opens a bracket that never closes, the reader moves on to a later
    // assignment of the same key.
    QTest::addRow("bracket never closed before the value")
        << "IS24.expose = {purchasePrice: {\nIS24.expose.purchasePrice = 120000;"
        << "Preis=120000";
    // Two thousand assignments whose value is a call are skipped, and the final plain number is
    // still found.
    QTest::addRow("key repeated before values that are no data")
        << QStringLiteral("IS24.expose = {};") +
               QStringLiteral("IS24.expose.purchasePrice = f(1);").repeated(2000) +
               QStringLiteral("IS24.expose.purchasePrice = 130000;")
        << "Preis=130000";
    // A page that would cost more than a few readings of its size gives none: the same key
    // before a bracket never closed, thousands of times.
    QTest::addRow("key repeated before brackets never closed")
        << QStringLiteral("IS24.expose = {};") +
               QStringLiteral("IS24.expose.purchasePrice = {").repeated(2000) +
               QStringLiteral("IS24.expose.purchasePrice = 130000;")
        << "";
}

void tst_Is24ExposeReader::scriptDataOfAnyShape()
{
    QFETCH(QString, script);
    ExposeData data;
    // fromTexts builds the script data straight from texts, without a page.
    Is24ExposeReader::fillFromScriptData(data, {}, Is24ScriptData::fromTexts({script}, {}));
    QTEST(figures(data), "expected");
}

void tst_Is24ExposeReader::hausgeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents"); // -1: none
    // Hausgeld is kept in cents: 312,50 gives 31250 and 1.020 gives 102000. A text with no number
    // leaves it unset.
    QTest::addRow("per month, to the cent") << "312,50 €" << qint64(31250);
    QTest::addRow("whole euro with a point") << "1.020 €" << qint64(102000);
    QTest::addRow("no number") << "auf Anfrage" << qint64(-1);
}

// The Hausgeld row is per month; a page without one, or the next exposé, has none.
void tst_Is24ExposeReader::hausgeld()
{
    QFETCH(QString, text);
    FakeDocument page;
    page.dd(QStringLiteral("is24qa-kaufpreis"), QStringLiteral("150.000 €"));
    page.dd(QStringLiteral("is24qa-hausgeld"), text);
    ExposeData data;
    Is24ExposeReader::readFigures(page, data, Comma);
    QTEST(data.hausgeldCents.value_or(-1), "cents");
    FakeDocument next;
    next.dd(QStringLiteral("is24qa-kaufpreis"), QStringLiteral("150.000 €"));
    // Reading the next page, which has no Hausgeld row, clears the earlier value.
    Is24ExposeReader::readFigures(next, data, Comma);
    QVERIFY(!data.hausgeldCents);
}

void tst_Is24ExposeReader::exposeTerms_data()
{
    QTest::addColumn<QList<Dd>>("dds");
    QTest::addColumn<QString>("note");   // the commission note's text, none when empty
    QTest::addColumn<QString>("script"); // the page's script data
    QTest::addColumn<QString>("expected");

    const QString flats = QStringLiteral("wohnung-kaufen");
    // Each expected string lists Miete, month and year rent in cents ("-" when unset), commission
    // as kind:value, property kind and units, with "~" when the units are estimated. Here 655,33
    // gives month 65533 and Miete 7863, and the rate 3,57 % is kept as 3570.
    QTest::addRow("rent to the cent, rate")
        << QList<Dd>{Dd("is24qa-typ", "Dachgeschoss"), Dd("is24qa-kaltmiete", "655,33 €"),
                     Dd("is24qa-provision", "3,57 % inkl. MwSt.")}
        << ""
        << ""
        << "Miete=7863 month=65533 year=- commission=2:3570 kind=0 units=1";
    // A yearly rent after the monthly one wins: 8.000,04 gives year 800004 and Miete 8000, and the
    // month value is cleared.
    QTest::addRow("a yearly rent after the monthly one")
        << QList<Dd>{Dd("is24qa-kaltmiete", "655,33 €"),
                     Dd("is24qa-mieteinnahmen-pa-ist", "8.000,04 €")}
        << ""
        << ""
        << "Miete=8000 month=- year=800004 commission=0:0 kind=0 units=1";
    // A "Ja" commission row takes its figure from the note, where 2,38 monthly rents are kept as
    // 238 hundredths. Miete stays -1.
    QTest::addRow("monthly rents in the note")
        << QList<Dd>{Dd("is24qa-provision", "Ja")} << "2,38 x Pauschalmiete"
        << ""
        << "Miete=-1 month=- year=- commission=4:238 kind=0 units=1";
    // The script's keyValues give the building type as kind 2 and 6 units, and obj_courtage n
    // gives commission kind 1 with value 0. baseRent 1234.56 gives month 123456 and Miete 14814.
    QTest::addRow("script data: house type, units, no commission, rent")
        << QList<Dd>{Dd("is24qa-typ", "Einfamilienhaus")} << ""
        << "IS24.expose = {realEstateType: 'HOUSE_BUY', baseRent: 1234.56};\nkeyValues = "
           "{\"obj_buildingType\":\"multi_family_house\",\"obj_courtage\":\"n\","
           "\"obj_numberOfUnits\":\"6\"};"
        << "Miete=14814 month=123456 year=- commission=1:0 kind=2 units=6";
    QTest::addRow("units row of a multi-family house")
        << QList<Dd>{Dd("is24qa-typ", "Mehrfamilienhaus"), Dd("is24qa-wohneinheiten", "8"),
                     Dd("is24qa-wohnflaeche-ca", "420 m²")}
        << ""
        << ""
        << "Miete=-1 month=- year=- commission=0:0 kind=2 units=8";
    // With no units row, 455 m² of living area gives an estimate of 7 units, marked with "~".
    QTest::addRow("units estimated from the living area")
        << QList<Dd>{Dd("is24qa-typ", "Mehrfamilienhaus"), Dd("is24qa-wohnflaeche-ca", "455 m²")}
        << ""
        << ""
        << "Miete=-1 month=- year=- commission=0:0 kind=2 units=7~";
}

void tst_Is24ExposeReader::exposeTerms()
{
    QFETCH(QList<Dd>, dds);
    QFETCH(QString, note);
    QFETCH(QString, script);
    FakeDocument page;
    for (const Dd &dd : dds)
        page.dd(dd.first, dd.second);
    if (!note.isEmpty())
        page.add(QStringLiteral("dt"),
                 {{QStringLiteral("class"), QStringLiteral("is24qa-provision-note grid-item")}},
                 note);
    if (!script.isEmpty())
        page.script(script);
    ExposeData data;
    Is24ExposeReader::ScriptCache cache;

    const auto found = Is24ExposeReader::readFigures(page, data, Comma);
    const Is24ScriptData &scriptData = Is24ExposeReader::scriptOf(page, cache);
    Is24ExposeReader::fillFromScriptData(data, found, scriptData);
    // settle runs last, after the row and script figures are in place, with a search URL for
    // flats.
    Is24Terms::settle(data, scriptData, QStringLiteral("https://p.example/Suche/wohnung-kaufen"),
                      Comma);

    const auto cents = [](const std::optional<qint64> &value) {
        return value ? QString::number(*value) : QStringLiteral("-");
    };
    const Commission &c = data.commission;
    // The commission value shown depends on its kind: rate units, cents, or hundredths of months.
    const qint64 value = c.kind == Commission::Kind::Rate     ? c.rate.units
                         : c.kind == Commission::Kind::Amount ? c.cents
                                                              : c.monthsHundredths;
    const QString got =
        QStringLiteral("Miete=%1 month=%2 year=%3 commission=%4:%5 kind=%6 units=%7%8")
            .arg(data.Miete)
            .arg(cents(data.rentMonthCents), cents(data.rentYearCents))
            .arg(int(c.kind))
            .arg(value)
            .arg(int(data.kind))
            .arg(data.units)
            .arg(data.unitsEstimated ? QStringLiteral("~") : QString());
    QTEST(got, "expected");
}

void tst_Is24ExposeReader::imprint()
{
    FakeDocument page;
    // The link with id is24-ex-imprint-link gives the imprint, and neither the unrelated link nor
    // the later candidate does. On the second page the only candidate has a prefix before the id,
    // which does not match, so Impressum stays empty.
    page.a(QStringLiteral("https://portal.example/other"),
           {{QStringLiteral("id"), QStringLiteral("x")}});
    page.a(QStringLiteral("https://portal.example/impressum/1"),
           {{QStringLiteral("id"), QStringLiteral("is24-ex-imprint-link")}});
    page.a(QStringLiteral("https://portal.example/impressum/2"),
           {{QStringLiteral("id"), QStringLiteral("is24-ex-imprint")}});
    ExposeData data;

    Is24ExposeReader::readImprint(page, data);
    QCOMPARE(data.Impressum, QStringLiteral("https://portal.example/impressum/1"));

    FakeDocument without;
    without.a(QStringLiteral("https://portal.example/impressum/3"),
              {{QStringLiteral("id"), QStringLiteral("footer-is24-ex-imprint")}});
    ExposeData empty;
    Is24ExposeReader::readImprint(without, empty);
    QCOMPARE(empty.Impressum, QString());
}

QTEST_GUILESS_MAIN(tst_Is24ExposeReader)
#include "tst_is24exposereader.moc"

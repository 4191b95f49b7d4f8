// What the calculation reads of a listing's record.

#include "lists/ListingCalc.h"

#include <QtTest>

class TestListingCalc : public QObject
{
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<qint32>("mieteIst");
        QTest::addColumn<double>("area");
        QTest::addColumn<QString>("objektart");
        QTest::addColumn<qint64>("rentCents"); // -1: none
        QTest::addColumn<qint64>("areaCentiSqm");
        QTest::addColumn<int>("type");

        const auto actual = int(Listing::RentSource::Actual);
        const auto target = int(Listing::RentSource::Target);
        QTest::newRow("actual rent, a twelfth to the cent")
            << actual << qint32(7321) << 54.0 << QStringLiteral("Etagenwohnung") << qint64(61008)
            << qint64(5400) << int(ObjectType::Flat);
        QTest::newRow("rent from the target: the calculation's own")
            << target << qint32(7320) << 85.5 << QStringLiteral("Mehrfamilienhaus") << qint64(-1)
            << qint64(8550) << int(ObjectType::Other);
        QTest::newRow("actual source without rent")
            << actual << qint32(0) << 0.0 << QString() << qint64(-1) << qint64(0)
            << int(ObjectType::Other);
        QTest::newRow("area beyond any figure")
            << actual << qint32(12000) << 1e300 << QStringLiteral("Doppelhaushälfte")
            << qint64(100000) << qint64(0) << int(ObjectType::SingleFamilyHouse);
    }

    void figures()
    {
        QFETCH(int, source);
        QFETCH(qint32, mieteIst);
        QFETCH(double, area);
        QFETCH(QString, objektart);
        QFETCH(qint64, rentCents);
        QFETCH(qint64, areaCentiSqm);
        QFETCH(int, type);

        Listing listing;
        listing.Preis = 249000;
        listing.Garage = 15000;
        listing.Provision = 9424;
        listing.Baujahr = 1972;
        listing.PLZ = QStringLiteral("50667");
        listing.rentSource = Listing::RentSource(source);
        listing.MieteIst = mieteIst;
        listing.Miete = mieteIst;
        listing.Wohnflaeche = area;
        listing.Objektart = objektart;

        const CalcListing calc = calcListingOf(listing);
        QCOMPARE(calc.priceEuro, qint64(249000));
        QCOMPARE(calc.garagePriceEuro, qint64(15000));
        QCOMPARE(calc.coldRentCents.value_or(-1), rentCents);
        QCOMPARE(calc.livingAreaCentiSqm, areaCentiSqm);
        QCOMPARE(calc.yearBuilt, 1972);
        QCOMPARE(int(calc.type), type);
        QCOMPARE(calc.postCode, QStringLiteral("50667"));
        // The whole-euro commission is not the exposé's term: a record without its terms
        // leaves the commission to the calculation's default.
        QVERIFY(!calc.commission.isKnown());
        QCOMPARE(calc.units, 1);
    }

    // The exposé's terms as the record keeps them: the rent to the cent (655,33 € a month,
    // whose yearly whole euro 7.863 would give 655,25 €), a yearly rent's twelfth, the
    // commission as stated, the portal's kind before the type text, the units.
    void exposeTerms()
    {
        Listing listing;
        listing.Preis = 150025;
        listing.rentSource = Listing::RentSource::Actual;
        listing.MieteIst = listing.Miete = 7863;
        listing.rentMonthCents = 65533;
        listing.Objektart = QStringLiteral("Sonstige");
        listing.kind = ObjectType::Flat;
        listing.commission = Commission::ofMonthlyRents(238);
        listing.units = 5;
        listing.unitsEstimated = true;
        CalcListing calc = calcListingOf(listing);
        QCOMPARE(calc.coldRentCents, std::optional<qint64>(65533));
        QCOMPARE(calc.type, ObjectType::Flat);
        QCOMPARE(calc.commission, Commission::ofMonthlyRents(238));
        QCOMPARE(calc.units, 5);
        QVERIFY(calc.unitsEstimated);

        // 8.000,04 € a year: 666,67 € a month.
        listing.rentMonthCents.reset();
        listing.rentYearCents = 800004;
        QCOMPARE(calcListingOf(listing).coldRentCents, std::optional<qint64>(66667));
        // The target rent is the calculation's own, whatever the page's cents.
        listing.rentSource = Listing::RentSource::Target;
        QVERIFY(!calcListingOf(listing).coldRentCents);
        // Without the portal's kind, the type text decides.
        listing.kind.reset();
        QCOMPARE(calcListingOf(listing).type, ObjectType::Other);
    }
};

QTEST_GUILESS_MAIN(TestListingCalc)
#include "tst_listingcalc.moc"

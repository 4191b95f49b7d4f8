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
        // The whole-euro commission does not give back the exposé's rate.
        QVERIFY(!calc.commission);
    }
};

QTEST_GUILESS_MAIN(TestListingCalc)
#include "tst_listingcalc.moc"

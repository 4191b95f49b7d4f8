#include "calc/KreisRentTable.h"
#include "calc/PostCodeTable.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <tuple>

namespace {

// The repository's copies of the sources; Qt's test target names the tests folder.
QByteArray dataFile(const char *name)
{
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../calc/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the source says of one post code: the municipalities (official keys) per Kreis, and
// the Kreise among them that are a district-free city.
struct Source
{
    QMap<QString, QSet<QString>> municipalities; // by Kreis key
    QSet<QString> cities;
};

const char rentHeader[] = "kreis_ags,kreis,miete_qm,jahr,quelle\n";

} // namespace

class TestKreisRentTable : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithTheSource();
    void lookup_data();
    void lookup();
    void unreadableData_data();
    void unreadableData();
    void quotedName();
};

// Every post code 00000 to 99999 against plz-ort-land.csv and kreis-miete.csv: the Kreis of
// most of its municipalities; on a tie a district-free city, then a Kreis in the Land of most
// of its municipalities, then between cities the one with fewer post codes, then the lower key;
// its name and rent as kreis-miete.csv gives them; nothing for a post code the source lacks.
void TestKreisRentTable::agreesWithTheSource()
{
    // The rents: "6.44" is 644 cents.
    struct Rent
    {
        QString name;
        qint64 cents;
    };
    QHash<QString, Rent> rents;
    const QList<QByteArray> rentLines = dataFile("kreis-miete.csv").split('\n');
    QCOMPARE(rentLines.value(0) + '\n', QByteArray(rentHeader));
    const QRegularExpression rentLine(
        QStringLiteral("^(\\d{5}),(\"[^\"]*\"|[^,\"]+),(\\d+)\\.(\\d\\d),2022,"));
    for (int i = 1; i < rentLines.size(); ++i) {
        if (rentLines[i].isEmpty())
            continue;
        const auto match = rentLine.match(QString::fromUtf8(rentLines[i]));
        QVERIFY2(match.hasMatch(), rentLines[i].constData());
        QString name = match.captured(2);
        if (name.startsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        rents.insert(match.captured(1),
                     {name, match.captured(3).toLongLong() * 100 + match.captured(4).toLongLong()});
    }
    QCOMPARE(rents.size(), 400);

    const QList<QByteArray> lines = dataFile("plz-ort-land.csv").split('\n');
    QCOMPARE(lines.value(0).trimmed(), QByteArray("osm_id,ags,ort,plz,landkreis,bundesland"));
    QHash<int, Source> sources;
    QHash<QString, QSet<int>> postCodesOfKreis;
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList fields = QString::fromUtf8(lines[i]).trimmed().split(QLatin1Char(','));
        QCOMPARE(fields.size(), 6);
        // The source drops the leading zeros of both keys.
        const QString ags = fields[1].rightJustified(8, QLatin1Char('0'));
        const QString kreis = ags.left(5);
        const int number = fields[3].toInt();
        Source &source = sources[number];
        source.municipalities[kreis].insert(ags);
        if (fields[4].isEmpty())
            source.cities.insert(kreis);
        postCodesOfKreis[kreis].insert(number);
    }
    QCOMPARE(sources.size(), 8170);

    const KreisRentTable &table = KreisRentTable::builtIn();
    QCOMPARE(table.kreisCount(), 400);
    QCOMPARE(table.postCodeCount(), int(sources.size()));
    int inSeveral = 0;
    for (int number = 0; number < 100000; ++number) {
        const QString code = QString::number(number).rightJustified(5, QLatin1Char('0'));
        const std::optional<KreisRentTable::KreisRent> found = table.lookup(code);
        const auto source = sources.constFind(number);
        if (source == sources.constEnd()) {
            QVERIFY2(!found, qPrintable(code));
            continue;
        }
        QMap<QString, int> perLand; // the post code's municipalities per Land key
        for (auto it = source->municipalities.cbegin(); it != source->municipalities.cend(); ++it)
            perLand[it.key().left(2)] += int(it->size());
        // Larger is better in every place; the keys come in ascending order, so on a full tie
        // the first, lower key stays.
        const auto rank = [&](const QString &kreis) {
            const bool city = source->cities.contains(kreis);
            return std::make_tuple(source->municipalities[kreis].size(), city,
                                   perLand[kreis.left(2)],
                                   city ? -postCodesOfKreis[kreis].size() : 0);
        };
        QString best;
        for (const QString &kreis : source->municipalities.keys()) {
            if (best.isEmpty() || rank(kreis) > rank(best))
                best = kreis;
        }
        inSeveral += source->municipalities.size() > 1;
        QVERIFY2(found, qPrintable(code));
        QCOMPARE(found->kreisKey, best);
        QCOMPARE(found->kreisName, rents.value(best).name);
        QCOMPARE(found->rentPerSqmCents, rents.value(best).cents);
        // The Kreis lies in the Land the post code table gives.
        QCOMPARE(int(PostCodeTable::builtIn().lookup(code).land), best.left(2).toInt());
    }
    QCOMPARE(inSeveral, 154);
}

void TestKreisRentTable::lookup_data()
{
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<QString>("kreisKey"); // empty: none
    QTest::addColumn<QString>("kreisName");
    QTest::addColumn<qint64>("cents");

    // Hand-checked in kreis-miete.csv and plz-ort-land.csv.
    QTest::addRow("Leipzig") << "04103"
                             << "14713"
                             << "Leipzig (Kreisfreie Stadt)" << 644LL;
    QTest::addRow("München, blanks around") << " 80331 "
                                            << "09162"
                                            << "München (Kreisfreie Stadt)" << 1289LL;
    QTest::addRow("Berlin") << "10115"
                            << "11000"
                            << "Berlin" << 767LL;
    // Seven municipalities in Havelland, one (Schollene) in Stendal.
    QTest::addRow("two Kreise: most municipalities") << "14715"
                                                     << "12063"
                                                     << "Havelland" << 649LL;
    // Grammetal (Weimarer Land) and the city of Weimar, one each.
    QTest::addRow("tie: the district-free city") << "99428"
                                                 << "16055"
                                                 << "Weimar" << 652LL;
    // Uckerland (Brandenburg) and one municipality each in two Kreise of Mecklenburg-Vorpommern.
    QTest::addRow("tie: the Land of most municipalities") << "17337"
                                                          << "13071"
                                                          << "Mecklenburgische Seenplatte" << 536LL;
    // Bremen (34 post codes) reaches into Bremerhaven's (7) with its port area.
    QTest::addRow("tie of cities: fewer post codes") << "27568"
                                                     << "04012"
                                                     << "Bremerhaven" << 558LL;
    // Großvargula (16064) and Tonna (16067 Gotha).
    QTest::addRow("tie: the lower key") << "99958"
                                        << "16064"
                                        << "Unstrut-Hainich-Kreis" << 512LL;
    QTest::addRow("unknown post code") << "12345"
                                       << ""
                                       << "" << 0LL;
    QTest::addRow("unknown, lowest") << "00000"
                                     << ""
                                     << "" << 0LL;
    QTest::addRow("four digits") << "4103"
                                 << ""
                                 << "" << 0LL;
    QTest::addRow("letters") << "0410e"
                             << ""
                             << "" << 0LL;
    QTest::addRow("empty") << ""
                           << ""
                           << "" << 0LL;
}

void TestKreisRentTable::lookup()
{
    QFETCH(QString, postCode);
    QFETCH(QString, kreisKey);
    const std::optional<KreisRentTable::KreisRent> found =
        KreisRentTable::builtIn().lookup(postCode);
    QCOMPARE(found.has_value(), !kreisKey.isEmpty());
    if (!found)
        return;
    QCOMPARE(found->kreisKey, kreisKey);
    QTEST(found->kreisName, "kreisName");
    QTEST(found->rentPerSqmCents, "cents");
    QCOMPARE(KreisRentTable::builtIn().kreis(kreisKey)->kreisName, found->kreisName);
}

void TestKreisRentTable::unreadableData_data()
{
    QTest::addColumn<QByteArray>("postCodes");
    QTest::addColumn<QByteArray>("rents");
    QTest::addColumn<QString>("error");

    const QByteArray codes = "plz,kreis\n04103,14713\n";
    const QByteArray rents = QByteArray(rentHeader) + "14713,Leipzig,6.44,2022,Zensus\n";
    QTest::addRow("comma decimals")
        << codes << QByteArray(rentHeader) + "14713,Leipzig,\"6,44\",2022,Zensus\n"
        << "kreis-miete.csv line 2: 14713,Leipzig,\"6,44\",2022,Zensus";
    QTest::addRow("three decimals")
        << codes << QByteArray(rentHeader) + "14713,Leipzig,6.444,2022,Zensus\n"
        << "kreis-miete.csv line 2: 14713,Leipzig,6.444,2022,Zensus";
    QTest::addRow("no rent") << codes << QByteArray(rentHeader) + "14713,Leipzig,0.00,2022,Z\n"
                             << "kreis-miete.csv line 2: 14713,Leipzig,0.00,2022,Z";
    QTest::addRow("Kreis twice") << codes << rents + "14713,Leipzig,6.45,2022,Zensus\n"
                                 << "kreis-miete.csv line 3: 14713,Leipzig,6.45,2022,Zensus";
    QTest::addRow("open quote") << codes << QByteArray(rentHeader) + "14713,\"Leipzig,6.44\n"
                                << "kreis-miete.csv line 2: 14713,\"Leipzig,6.44";
    QTest::addRow("other columns") << codes << QByteArray("kreis,miete\nLeipzig,6.44\n")
                                   << "kreis-miete.csv line 1: kreis,miete";
    QTest::addRow("Kreis without rent") << codes + "04105,14729\n"
                                        << rents << "plz-kreis.csv line 3: 04105,14729";
    QTest::addRow("post code twice") << codes + "04103,14713\n"
                                     << rents << "plz-kreis.csv line 3: 04103,14713";
    QTest::addRow("short post code")
        << QByteArray("plz,kreis\n4103,14713\n") << rents << "plz-kreis.csv line 2: 4103,14713";
}

// Compiled-in data that cannot be read gives no rent level at all rather than a wrong one.
void TestKreisRentTable::unreadableData()
{
    QFETCH(QByteArray, postCodes);
    QFETCH(QByteArray, rents);
    QString error;
    const KreisRentTable table = KreisRentTable::fromCsv(postCodes, rents, &error);
    QTEST(error, "error");
    QCOMPARE(table.kreisCount(), 0);
    QCOMPARE(table.postCodeCount(), 0);
    QVERIFY(!table.lookup(u"04103"));
}

void TestKreisRentTable::quotedName()
{
    QString error;
    const KreisRentTable table = KreisRentTable::fromCsv(
        "plz,kreis\r\n04103,14713\r\n",
        QByteArray(rentHeader) + "14713,\"Leipzig, Stadt \"\"am See\"\"\",6.5,2022,Zensus\r\n",
        &error);
    QCOMPARE(error, QString());
    QCOMPARE(table.lookup(u"04103")->kreisName, QStringLiteral("Leipzig, Stadt \"am See\""));
    QCOMPARE(table.lookup(u"04103")->rentPerSqmCents, 650);
}

QTEST_GUILESS_MAIN(TestKreisRentTable)
#include "tst_kreisrenttable.moc"

#include "calc/PostCodeTable.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(Land)

namespace {

// What the source says of one post code: the municipalities (official keys) per Land, and
// the Länder of the district-free cities among them.
struct Source
{
    QMap<int, QSet<QString>> municipalities; // by Land key
    QSet<int> cities;
};

} // namespace

class TestPostCodeTable : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithTheSource();
    void lookup_data();
    void lookup();
};

// Every post code 00000 to 99999: the compiled-in table names the Land of most of its
// municipalities in the source (a tie: a district-free city's Land, else the lower key), the
// other Land where there are two, and nothing for a post code the source does not have.
void TestPostCodeTable::agreesWithTheSource()
{
    // The repository's copy of the source; Qt's test target names the tests folder.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../calc/data/plz-ort-land.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QHash<int, Source> sources;
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0).trimmed(), QByteArray("osm_id,ags,ort,plz,landkreis,bundesland"));
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList fields = QString::fromUtf8(lines[i]).trimmed().split(QLatin1Char(','));
        QCOMPARE(fields.size(), 6);
        // The source drops leading zeros of both keys.
        const QString ags = fields[1].rightJustified(8, QLatin1Char('0'));
        const int land = ags.left(2).toInt();
        QCOMPARE(Laender::fromName(fields[5]), Laender::fromKey(land));
        Source &source = sources[fields[3].toInt()];
        source.municipalities[land].insert(ags);
        if (fields[4].isEmpty())
            source.cities.insert(land);
    }
    QCOMPARE(sources.size(), 8170);

    const PostCodeTable &table = PostCodeTable::builtIn();
    QCOMPARE(table.size(), int(sources.size()));
    int inTwo = 0;
    for (int number = 0; number < 100000; ++number) {
        const QString code = QString::number(number).rightJustified(5, QLatin1Char('0'));
        const PostCodeTable::Lands found = table.lookup(code);
        const auto source = sources.constFind(number);
        if (source == sources.constEnd()) {
            QVERIFY2(found.land == Land::None, qPrintable(code));
            continue;
        }
        // Most municipalities, then a district-free city, then the lower key (QMap: ascending).
        int best = 0;
        for (auto it = source->municipalities.cbegin(); it != source->municipalities.cend(); ++it) {
            const auto rank = [&](int land) {
                return std::make_pair(source->municipalities[land].size(),
                                      source->cities.contains(land));
            };
            if (best == 0 || rank(it.key()) > rank(best))
                best = it.key();
        }
        QVERIFY2(found.land == Laender::fromKey(best), qPrintable(code));
        int other = 0;
        for (const int land : source->municipalities.keys()) {
            if (land != best)
                other = land;
        }
        QVERIFY2(found.other == Laender::fromKey(other), qPrintable(code));
        inTwo += other != 0;
    }
    QCOMPARE(inTwo, 17);
}

void TestPostCodeTable::lookup_data()
{
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<Land>("land");
    QTest::addColumn<Land>("other");

    QTest::addRow("leading zero") << "01067" << Land::Sachsen << Land::None;
    QTest::addRow("blanks around") << " 80331 " << Land::Bayern << Land::None;
    QTest::addRow("most municipalities") << "14715" << Land::Brandenburg << Land::SachsenAnhalt;
    QTest::addRow("tie: the district-free city")
        << "89081" << Land::BadenWuerttemberg << Land::Bayern;
    QTest::addRow("tie: the lower key") << "07919" << Land::Sachsen << Land::Thueringen;
    QTest::addRow("four digits") << "7919" << Land::None << Land::None;
    QTest::addRow("letters") << "8033l" << Land::None << Land::None;
    QTest::addRow("six digits") << "803310" << Land::None << Land::None;
    QTest::addRow("empty") << "" << Land::None << Land::None;
}

void TestPostCodeTable::lookup()
{
    QFETCH(QString, postCode);
    const PostCodeTable::Lands found = PostCodeTable::builtIn().lookup(postCode);
    QTEST(found.land, "land");
    QTEST(found.other, "other");
}

QTEST_GUILESS_MAIN(TestPostCodeTable)
#include "tst_postcodetable.moc"

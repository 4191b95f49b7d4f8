/*
 * Maps the Länder between their official keys, their names and the lower-case form used in search
 * addresses. The names sit in one array in key order, so key k is at index k - 1. name() reads
 * that array, fromName() scans it, and fromSearchAddress() scans it through slug().
 */
#include "calc/Land.h"

namespace {

const char *const Names[Laender::Count] = {
    "Schleswig-Holstein",
    "Hamburg",
    "Niedersachsen",
    "Bremen",
    "Nordrhein-Westfalen",
    "Hessen",
    "Rheinland-Pfalz",
    "Baden-Württemberg",
    "Bayern",
    "Saarland",
    "Berlin",
    "Brandenburg",
    "Mecklenburg-Vorpommern",
    "Sachsen",
    "Sachsen-Anhalt",
    "Thüringen",
};

} // namespace

Land Laender::fromKey(int key)
{
    // Land(key) is valid because the enum's values are the keys 1 to 16.
    return key >= 1 && key <= Count ? Land(key) : Land::None;
}

QString Laender::name(Land land)
{
    const int key = int(land);
    return key >= 1 && key <= Count ? QString::fromUtf8(Names[key - 1]) : QString();
}

Land Laender::fromName(QStringView text)
{
    text = text.trimmed();
    for (int key = 1; key <= Count; ++key) {
        if (text.compare(QString::fromUtf8(Names[key - 1]), Qt::CaseInsensitive) == 0)
            return Land(key);
    }
    return Land::None;
}

QString Laender::slug(Land land)
{
    QString text = name(land).toLower();
    text.replace(QStringLiteral("ä"), QLatin1String("ae"));
    text.replace(QStringLiteral("ö"), QLatin1String("oe"));
    text.replace(QStringLiteral("ü"), QLatin1String("ue"));
    text.replace(QStringLiteral("ß"), QLatin1String("ss"));
    return text;
}

Land Laender::fromSearchAddress(QStringView address)
{
    const QLatin1String marker("/suche/de/");
    const qsizetype at = address.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return Land::None;
    // For ".../Suche/de/bayern/muenchen?x", cutting at the first '/', '?' or '#' leaves "bayern".
    QStringView rest = address.mid(at + marker.size());
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char('/') && rest[end] != QLatin1Char('?') &&
           rest[end] != QLatin1Char('#'))
        ++end;
    rest = rest.left(end);
    for (int key = 1; key <= Count; ++key) {
        if (rest.compare(slug(Land(key)), Qt::CaseInsensitive) == 0)
            return Land(key);
    }
    return Land::None;
}

#pragma once

#include <QString>
#include <QStringView>

// The 16 Länder under their official keys (the first two digits of a municipality's key).
enum class Land : quint8
{
    None = 0,
    SchleswigHolstein = 1,
    Hamburg,
    Niedersachsen,
    Bremen,
    NordrheinWestfalen,
    Hessen,
    RheinlandPfalz,
    BadenWuerttemberg,
    Bayern,
    Saarland,
    Berlin,
    Brandenburg,
    MecklenburgVorpommern,
    Sachsen,
    SachsenAnhalt,
    Thueringen,
};

namespace Laender {

constexpr int Count = 16;

// Land from its official key 1 to 16; None for any other number.
Land fromKey(int key);
// "Nordrhein-Westfalen", "Baden-Württemberg"; empty for None.
QString name(Land land);
// The Land whose name is text (letter case ignored); None when none is.
Land fromName(QStringView text);
// The Land's part of the portal's search address: lower case, umlauts as ae, oe, ue, ß as ss
// ("baden-wuerttemberg", "thueringen").
QString slug(Land land);
// The Land named in a search address of the form …/Suche/de/<land>/… (letter case ignored);
// None when the address names no Land there.
Land fromSearchAddress(QStringView address);

} // namespace Laender

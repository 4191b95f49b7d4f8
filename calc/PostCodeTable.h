#pragma once

#include "calc/Land.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

// Which Land a German post code lies in. A post code in two Länder carries the Land of most of
// its municipalities and names the other one.
class PostCodeTable
{
public:
    struct Lands
    {
        Land land = Land::None;  // None: not a post code of the table
        Land other = Land::None; // the second Land of a post code in two, else None
    };

    // The table compiled into the program (calc/data/plz-land.csv).
    static const PostCodeTable &builtIn();
    // From CSV bytes "plz,land,other" with a header line, each Land as its official key; lines
    // that cannot be read are left out.
    static PostCodeTable fromCsv(const QByteArray &bytes);

    // postCode: five ASCII digits, blanks around them ignored; anything else finds nothing.
    Lands lookup(QStringView postCode) const;
    int size() const { return m_size; }

private:
    static constexpr int Codes = 100000;
    std::vector<quint8> m_land; // by the post code's number; 0 for none
    std::vector<quint8> m_other;
    int m_size = 0;
};

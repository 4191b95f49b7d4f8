#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The local rent level: the Zensus 2022 average net cold rent per m² and month of each Kreis
// (stock rents of all let flats on 15 May 2022, not asking rents), and the Kreis of each German
// post code. A post code in several Kreise carries the Kreis of most of its municipalities.
class KreisRentTable
{
public:
    struct KreisRent
    {
        QString kreisKey;           // five digits, "14713"
        QString kreisName;          // as the Zensus names it, "Leipzig (Kreisfreie Stadt)"
        qint64 rentPerSqmCents = 0; // cents per m² and month, > 0
    };

    // The table compiled into the program (calc/data/plz-kreis.csv and kreis-miete.csv).
    static const KreisRentTable &builtIn();
    // From CSV bytes: postCodes "plz,kreis" with a header line (the Kreis as its five-digit key)
    // and rents "kreis_ags,kreis,miete_qm,…" with that header, the rent in euros with at most
    // two decimals after a point, a name with a comma in double quotes. A line that cannot be
    // read, a Kreis or post code given twice or a post code whose Kreis has no rent makes the
    // whole table empty and names the file and line in error.
    static KreisRentTable fromCsv(const QByteArray &postCodes, const QByteArray &rents,
                                  QString *error = nullptr);

    // postCode: five ASCII digits, blanks around them ignored; anything else, or a post code
    // the table does not have, finds nothing.
    std::optional<KreisRent> lookup(QStringView postCode) const;
    // The same without a copy: the table's own entry, valid while the table lives; null for
    // nothing.
    const KreisRent *find(QStringView postCode) const;
    // kreisKey: five digits; nothing for a Kreis the table does not have.
    std::optional<KreisRent> kreis(QStringView kreisKey) const;
    int postCodeCount() const { return m_postCodeCount; }
    int kreisCount() const { return int(m_kreise.size()); }

private:
    static constexpr int Codes = 100000;
    std::vector<KreisRent> m_kreise; // by key
    std::vector<quint16> m_kreisOf;  // by the post code's number: index into m_kreise + 1; 0 none
    int m_postCodeCount = 0;
};

#pragma once

// Result rows shaped like those of an ImmobilienScout24 search: 29 text cells, numbers with a
// decimal comma, an exposé and an imprint address, page text with umlauts. The yields of
// consecutive rows are scattered, as the exposés of a real walk come in no yield order.

#include <QString>
#include <QStringList>

namespace SampleRows {

inline QString fixed2(long long hundredths)
{
    return QStringLiteral("%1,%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Row k (0-based) of a list of generated rows; the same k gives the same row.
inline QStringList row(int k)
{
    const unsigned mixed = unsigned(k) * 2654435761u; // Knuth's multiplicative scatter
    const int price = 60000 + int(mixed % 600) * 1000;
    const int rent = 300 + int((mixed >> 10) % 900);
    const long long rendite = (static_cast<long long>(rent) * 12 * 10000) / price; // hundredths of percent
    const int year = 1900 + int((mixed >> 4) % 120);
    const int areaTenths = 300 + int((mixed >> 7) % 1200);
    const QString id = QString::number(100000000 + k);
    return {
        QString::number(price),
        QString::number(rent),
        QStringLiteral("0"),
        QString::number(price / 30),
        fixed2(rendite),
        fixed2(rendite * 97 / 100),
        QStringLiteral("https://www.immobilienscout24.de/expose/") + id,
        QStringLiteral("Gepflegte 3-Zimmer-Wohnung mit Balkon und Blick über die Stadt, Nr. %1").arg(k),
        QString::number(year),
        fixed2(areaTenths * 10),
        fixed2(rent * 1000 / areaTenths),
        QString::number(areaTenths / 2),
        fixed2(rendite * 11 / 10),
        QString::number(price + price / 30 + price * 35 / 1000),
        QStringLiteral("3"),
        QString(),
        QStringLiteral("Müller & Söhne Immobilien GmbH"),
        fixed2(price * 1000LL / areaTenths),
        QStringLiteral("Gepflegt"),
        QStringLiteral("https://www.immobilienscout24.de/anbieter/mueller-soehne/impressum"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        fixed2(areaTenths * 10),
        QStringLiteral("Etagenwohnung"),
        QStringLiteral("Lindenstraße %1").arg(k % 200 + 1),
        QString::number(10000 + k % 89999),
        QStringLiteral("Großstadt an der Süd"),
        QString::number(rent * 12),
        QString::number(areaTenths / 2 * 12),
    };
}

} // namespace SampleRows

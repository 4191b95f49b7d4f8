#include "harvest/immonet/ImmonetRow.h"

#include "harvest/NumberText.h"

#include <cmath>
#include <limits>

namespace ImmonetRow {

namespace {

const QString ForeclosureWord = QStringLiteral("Zwangsversteigerung");

// Upper case of the letters a to z only; every other character stays as it is.
QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return upper;
}

// Truncation toward zero to 64 bits; a value that has no 64-bit integer (undefined or out
// of range) gives the integer-indefinite value, as the processor does with faults masked.
qint64 truncToInt64(long double value)
{
    const long double t = std::trunc(value);
    if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L))
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

} // namespace

qint32 provision(long double makler, qint32 preis)
{
    const long double value = std::trunc(makler * preis / 100);
    if (!(value >= std::numeric_limits<qint32>::min() &&
          value <= std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(value);
}

bool mentionsForeclosure(const QString &bodyText)
{
    return asciiUpper(bodyText).contains(asciiUpper(ForeclosureWord));
}

QStringList cells(const ImmonetExpose &expose, const HarvestSettings &settings,
                  const QString &locationUrl, const QString &bodyText, QChar decimalSeparator)
{
    const QChar sep = decimalSeparator;
    const qint32 provisionEuro = provision(settings.Makler, expose.Preis);
    const qint64 preisGarage = qint64(expose.Preis) + expose.Garage;
    const qint64 preisGarageProvision = preisGarage + provisionEuro;
    const qint64 miete100 = qint64(expose.Miete) * 100;
    const long double flaeche = expose.Wohnflaeche;
    const long double mieteSoll = settings.MieteSoll;

    QStringList row;
    row.reserve(ColumnCount);
    row << NumberText::integer(expose.Preis);                                        // Preis
    row << NumberText::integer(expose.Miete);                                        // Miete
    row << NumberText::integer(expose.Garage);                                       // Garage
    row << NumberText::integer(provisionEuro);                                       // Provision
    row << NumberText::fixed((long double)miete100 / (long double)preisGarage, sep); // Rendite
    row << NumberText::fixed((long double)miete100 / (long double)preisGarageProvision,
                             sep);              // Rendite mit Provision
    row << locationUrl;                         // Link
    row << expose.Titel;                        // Titel
    row << NumberText::integer(expose.Baujahr); // Baujahr
    row << NumberText::general(flaeche, sep);   // Wohnfläche
    row << (flaeche != 0 ? NumberText::fixed((long double)expose.Miete / 12 / flaeche, sep)
                         : QStringLiteral("0"));               // Miete/m²
    row << NumberText::general(mieteSoll * flaeche * 12, sep); // Miete soll
    row << NumberText::fixed(mieteSoll * (100 * flaeche) * 12 / (long double)preisGarage,
                             sep); // Rendite soll
    row << NumberText::integer(truncToInt64(settings.Steuer * (long double)preisGarage / 100 +
                                            (long double)preisGarageProvision)); // Endpreis
    row << NumberText::integer(expose.Zimmer);                                   // Zimmer
    row << (mentionsForeclosure(bodyText) ? ForeclosureWord : QString()); // Zwangsversteigerung
    row << expose.Anbieter;                                               // Anbieter
    row << (flaeche != 0 ? NumberText::fixed((long double)expose.Preis / flaeche, sep)
                         : QString()); // Preis pro m²
    row << expose.Zustand;             // Zustand
    row << QString();                  // Impressum: immonet rows carry no imprint address
    return row;
}

QStringList filledUpTo(const QStringList &cells, int filledColumns)
{
    QStringList row = cells.mid(0, filledColumns);
    while (row.size() < ColumnCount)
        row << QString();
    return row;
}

} // namespace ImmonetRow

#include "harvest/immonet/ImmonetRow.h"

#include "lists/NumberText.h"
#include "harvest/RowRules.h"

namespace ImmonetRow {

namespace {

const QString ForeclosureWord = QStringLiteral("Zwangsversteigerung");

} // namespace

qint32 provision(long double makler, qint32 preis)
{
    return RowRules::truncated(makler * preis / 100);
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
    row << NumberText::integer(
        RowRules::truncated64(settings.Steuer * (long double)preisGarage / 100 +
                              (long double)preisGarageProvision)); // Endpreis
    row << NumberText::integer(expose.Zimmer);                     // Zimmer
    row << (RowRules::mentionsForeclosure(bodyText) ? ForeclosureWord
                                                    : QString()); // Zwangsversteigerung
    row << expose.Anbieter;                                       // Anbieter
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

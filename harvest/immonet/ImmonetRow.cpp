/*
 * Works out each text of one immonet result row from an exposé and the settings. provision() feeds
 * three cells: Provision, RenditeMitProvision and Endpreis, each from the same truncated euro
 * amount.
 */
#include "harvest/immonet/ImmonetRow.h"

#include "harvest/RowRules.h"
#include "lists/NumberText.h"
#include "lists/ResultColumns.h"

namespace ImmonetRow {

qint32 provision(long double makler, qint32 preis)
{
    // Example: makler 3 and preis 250000 give 750000 / 100 = 7500.
    return NumberText::truncated(makler * preis / 100);
}

QStringList cells(const ImmonetExpose &expose, const HarvestSettings &settings,
                  const QString &locationUrl, const QString &bodyText, QChar decimalSeparator)
{
    const QChar sep = decimalSeparator;
    const qint32 provisionEuro = provision(settings.MaklerEd, expose.Preis);
    // Widened before adding, so two large 32-bit figures cannot overflow the sum.
    const qint64 preisGarage = qint64(expose.Preis) + expose.Garage;
    const qint64 preisGarageProvision = preisGarage + provisionEuro;
    const qint64 miete100 = qint64(expose.Miete) * 100;
    const long double flaeche = expose.Wohnflaeche;
    const long double mieteSoll = settings.MieteSollEd;

    using C = ResultColumns;
    QStringList row(C::ImmonetCount);
    row[C::Preis] = NumberText::integer(expose.Preis);
    row[C::Miete] = NumberText::integer(expose.Miete);
    row[C::Garage] = NumberText::integer(expose.Garage);
    row[C::Provision] = NumberText::integer(provisionEuro);
    // Rendite in percent: Miete 12000 with Preis 190000 and Garage 10000 gives 1200000 / 200000 =
    // 6.
    row[C::Rendite] = NumberText::fixed((long double)miete100 / (long double)preisGarage, sep);
    row[C::RenditeMitProvision] =
        NumberText::fixed((long double)miete100 / (long double)preisGarageProvision, sep);
    row[C::Link] = locationUrl;
    row[C::Titel] = expose.Titel;
    row[C::Baujahr] = NumberText::integer(expose.Baujahr);
    row[C::Wohnflaeche] = NumberText::general(flaeche, sep);
    // Rent per month and m²; a zero area gives "0" here, not a division by zero.
    row[C::MieteProM2] = flaeche != 0
                             ? NumberText::fixed((long double)expose.Miete / 12 / flaeche, sep)
                             : QStringLiteral("0");
    row[C::MieteSollBerechnet] = NumberText::general(mieteSoll * flaeche * 12, sep);
    row[C::RenditeSoll] =
        NumberText::fixed(mieteSoll * (100 * flaeche) * 12 / (long double)preisGarage, sep);
    // Tax percent of price plus garage, added to price, garage and commission, then truncated in
    // 64 bits.
    row[C::Endpreis] = NumberText::integer(NumberText::truncated64(
        settings.SteuerEd * (long double)preisGarage / 100 + (long double)preisGarageProvision));
    row[C::Zimmer] = NumberText::integer(expose.Zimmer);
    if (RowRules::mentionsForeclosure(bodyText))
        row[C::Zwangsversteigerung] = RowRules::foreclosureWord();
    row[C::Anbieter] = expose.Anbieter;
    // Without an area this cell stays empty, unlike MieteProM2.
    if (flaeche != 0)
        row[C::PreisProM2] = NumberText::fixed((long double)expose.Preis / flaeche, sep);
    row[C::Zustand] = expose.Zustand;
    // Impressum stays empty: immonet rows carry no imprint address.
    return row;
}

} // namespace ImmonetRow

#include "harvest/immonet/ImmonetRow.h"

#include "lists/NumberText.h"

namespace ImmonetRow {

qint32 provision(long double makler, qint32 preis)
{
    return NumberText::truncated(makler * preis / 100);
}

Listing listing(const ImmonetExpose &expose, const HarvestSettings &settings,
                const QString &locationUrl, bool foreclosure)
{
    const qint32 provisionEuro = provision(settings.MaklerEd, expose.Preis);
    const qint64 preisGarage = qint64(expose.Preis) + expose.Garage;
    const qint64 preisGarageProvision = preisGarage + provisionEuro;
    const qint64 miete100 = qint64(expose.Miete) * 100;
    const long double flaeche = expose.Wohnflaeche;
    const long double mieteSoll = settings.MieteSollEd;

    Listing l;
    l.portal = Listing::Portal::Immonet;
    // The page's rent, taken as yearly; the list knows no target rent of the page.
    l.rentSource = expose.Miete != 0 ? Listing::RentSource::Actual : Listing::RentSource::None;
    l.Preis = expose.Preis;
    l.Miete = expose.Miete;
    l.Garage = expose.Garage;
    l.Provision = provisionEuro;
    l.Rendite = (long double)miete100 / (long double)preisGarage;
    l.RenditeMitProvision = (long double)miete100 / (long double)preisGarageProvision;
    l.Link = locationUrl;
    l.Titel = expose.Titel;
    l.Baujahr = expose.Baujahr;
    l.Wohnflaeche = expose.Wohnflaeche;
    if (flaeche != 0) {
        l.MieteProM2 = (long double)expose.Miete / 12 / flaeche;
        l.PreisProM2 = (long double)expose.Preis / flaeche;
    }
    l.MieteSollBerechnet = mieteSoll * flaeche * 12;
    l.RenditeSoll = mieteSoll * (100 * flaeche) * 12 / (long double)preisGarage;
    l.Endpreis = NumberText::truncated64(settings.SteuerEd * (long double)preisGarage / 100 +
                                         (long double)preisGarageProvision);
    l.Zimmer = expose.Zimmer;
    l.Zwangsversteigerung = foreclosure;
    l.Anbieter = expose.Anbieter;
    l.Zustand = expose.Zustand;
    // Impressum stays empty: immonet rows carry no imprint address.
    return l;
}

} // namespace ImmonetRow

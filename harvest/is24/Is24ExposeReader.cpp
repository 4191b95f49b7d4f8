#include "harvest/is24/Is24ExposeReader.h"

#include "browser/ElementReaders.h"
#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "harvest/MessagePump.h"
#include "harvest/PageElements.h"
#include "harvest/PageWaits.h"
#include "harvest/RowRules.h"

#include <QStringList>

namespace {

// Drops leading and trailing blanks and control characters (everything up to U+0020).
QString trimmedControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

} // namespace

void Is24ExposeReader::findProvider(IHTMLDocument2 &document, MessagePump &pump, ExposeData &data)
{
    data.resetProvider();
    if (const auto box =
            PageWaits::WaitForIdPrefix(pump, document, QStringLiteral("div"),
                                       QStringLiteral("is24-expose-realtor-box-company-mame")))
        data.Anbieter = box->innerText();
}

void Is24ExposeReader::readAddress(IHTMLDocument2 &document, ExposeData &data)
{
    data.resetAddress();
    const auto block =
        firstElement(*elementsOf(document, QStringLiteral("div")), [](IHTMLElement &div) {
            return div.getAttribute(QStringLiteral("classname"))
                .startsWith(QLatin1String("address-block"));
        });
    if (block)
        splitAddress(block->innerText(), data);
}

void Is24ExposeReader::splitAddress(const QString &text, ExposeData &data)
{
    data.resetAddress();
    data.Strasse = text;
    // Split by hand: a regular expression matches nothing in text that is not valid UTF-16
    // (a lone surrogate from the page), which would leave the whole block in Strasse.
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return;
    QString place;
    if (!lines.at(1).contains(QStringLiteral("vollständige"))) {
        data.Strasse = lines.at(0);
        const QString mapLink = QStringLiteral(", (zur Karte)");
        const qsizetype at = data.Strasse.indexOf(mapLink);
        if (at >= 0)
            data.Strasse.remove(at, mapLink.size());
        place = lines.at(1);
    } else {
        // The portal withholds the street; the first line is the place.
        data.Strasse.clear();
        place = lines.at(0);
    }
    QString ort;
    for (const QChar c : place) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            data.PLZ += c;
        else
            ort += c;
    }
    data.Ort = trimmedControls(ort);
}

void Is24ExposeReader::readFigures(IHTMLDocument2 &document, ExposeData &data,
                                   QChar decimalSeparator)
{
    data.resetFigures();
    const auto sep = decimalSeparator;
    forEachElement(*elementsOf(document, QStringLiteral("dd")), [&](IHTMLElement &el) {
        const QString cls = el.getAttribute(QStringLiteral("classname"));
        const auto begins = [&cls](const char *prefix) {
            return cls.startsWith(QLatin1String(prefix));
        };
        // Every row is tested; a match never stops the rows after it.
        if (begins("is24qa-mieteinnahmen-pro-monat")) {
            // Monthly income to a yearly rent.
            data.Miete = RowRules::truncated(GetElementFloat(el, sep) * 12.0L);
            data.MieteIst = RowRules::truncated(GetElementFloat(el, sep) * 12.0L);
        }
        if (begins("is24qa-kaltmiete")) {
            data.Miete = RowRules::truncated(GetElementFloat(el, sep));
            data.MieteIst = RowRules::truncated(GetElementFloat(el, sep));
        }
        if (begins("is24qa-mieteinnahmen-pa-ist")) {
            data.Miete = RowRules::truncated(GetElementFloat(el, sep));
            data.MieteIst = RowRules::truncated(GetElementFloat(el, sep));
        }
        if (begins("is24qa-mieteinnahmen-pa-soll"))
            data.MieteSoll = RowRules::truncated(GetElementFloat(el, sep));
        // The price per m² shares the price's prefix and is not the price.
        if (begins("is24qa-kaufpreis") && !cls.contains(QLatin1String("is24qa-kaufpreis-pro-m")))
            data.Preis = RowRules::truncated(GetElementFloat(el, sep));
        if (begins("is24qa-garage-stellplatz-kaufpreis"))
            data.Garage = RowRules::truncated(GetElementFloat(el, sep));
        if (begins("is24qa-provision"))
            data.Provision = GetElementProvision(el, data.Preis, data.Garage, sep);
        if (begins("is24qa-baujahr"))
            data.Baujahr = GetElementInt(el);
        if (begins("is24qa-wohnflaeche-ca"))
            data.Wohnflaeche = GetElementFloat(el, sep);
        if (begins("is24qa-gewerbeflaeche-ca"))
            data.Gewerbeflaeche = GetElementFloat(el, sep);
        if (begins("is24qa-vermietbare-flaeche"))
            data.VermietbareFlaeche = GetElementFloat(el, sep);
        if (begins("is24qa-gesamtflaeche-ca"))
            data.Gesamtflaeche = GetElementFloat(el, sep);
        if (begins("is24qa-objektart"))
            data.Objektart = el.innerText();
        if (begins("is24qa-zimmer"))
            data.Zimmer = RowRules::truncated(GetElementFloat(el, sep));
        if (begins("is24qa-objektzustand"))
            data.Zustand = el.innerText();
    });
}

void Is24ExposeReader::readImprint(IHTMLDocument2 &document, ExposeData &data)
{
    if (const auto link =
            firstWithIdPrefix(document, QStringLiteral("a"), QStringLiteral("is24-ex-imprint")))
        data.Impressum = link->getAttribute(QStringLiteral("href"));
}

#include "harvest/is24/Is24ExposeReader.h"

#include "browser/ElementReaders.h"
#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "harvest/MessagePump.h"
#include "harvest/PageElements.h"
#include "harvest/PageWaits.h"
#include "lists/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The provider box's id prefix, and the elements of the later layouts that name the
// provider (an id prefix on any tag, then the company name's data-qa).
const QString BoxPrefix = QStringLiteral("is24-expose-realtor-box-company-mame");
const QString LaterProviderElements =
    QStringLiteral("[id^=\"is24-expose-realtor-contact-company-mame\"], [data-qa=\"companyName\"]");
// Every element a provider can come from: the box (as firstWithIdPrefix finds it) and those.
const QString ProviderElements =
    QStringLiteral("div[id^=\"is24-expose-realtor-box-company-mame\"], ") + LaterProviderElements;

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

// A rent as read, in cents to the nearest cent; none for no rent or one beyond any price.
std::optional<qint64> centsOf(double euro)
{
    if (!std::isfinite(euro) || euro <= 0 || euro >= 1e13)
        return std::nullopt;
    return std::llround((long double)euro * 100);
}

} // namespace

void Is24ExposeReader::findProvider(IHTMLDocument2 &document, MessagePump &pump, ExposeData &data,
                                    ScriptCache &script, const std::function<bool()> &stopped)
{
    data.resetProvider();
    const quint32 start = pump.tickCount();
    std::optional<quint32> loadedAt;
    bool foundNothing = false; // a look found no provider element yet
    for (;;) {
        const quint32 look = PageWaits::elapsed(start, pump.tickCount());
        pump.processMessages();
        if (stopped && stopped())
            return;
        // After a look that found nothing, one question tells whether any provider element
        // has come (answered at once while the page does not change); only then are the
        // sources read one by one, in their order. Otherwise only the script data remains.
        const bool anyElement =
            !foundNothing || document.firstMatching(ProviderElements) != nullptr;
        foundNothing = true;
        if (anyElement) {
            if (const auto box = firstWithIdPrefix(document, QStringLiteral("div"), BoxPrefix)) {
                data.Anbieter = box->innerText();
                return;
            }
        }
        const QString later = anyElement ? providerOfLaterLayouts(document, script)
                                         : providerOfScriptData(document, script);
        if (!later.isEmpty()) {
            data.Anbieter = later;
            return;
        }
        const quint32 now = pump.tickCount();
        const quint32 passed = PageWaits::elapsed(start, now);
        if (passed > PageWaits::ElementLimitMs)
            return;
        // A page that has finished loading gets one more second for a provider its
        // scripts add; a page without any is not waited for the whole 10 s.
        if (!loadedAt && document.readyState() == QLatin1String("complete"))
            loadedAt = now;
        if (loadedAt && PageWaits::elapsed(*loadedAt, now) >= ProviderAfterLoadMs)
            return;
        // The next look PollIntervalMs after this one began, however many events the page
        // sends meanwhile; no later than the first moment past the limit.
        quint32 due = std::min(look + PageWaits::PollIntervalMs, PageWaits::ElementLimitMs + 1);
        if (loadedAt)
            due = std::min(due, PageWaits::elapsed(start, *loadedAt) + ProviderAfterLoadMs);
        PageWaits::sleepUntil(pump, start, due);
    }
}

QString Is24ExposeReader::providerOfLaterLayouts(IHTMLDocument2 &document, ScriptCache &script)
{
    const auto elements = document.querySelectorAll(LaterProviderElements);
    std::shared_ptr<IHTMLElement> contact;
    std::shared_ptr<IHTMLElement> company;
    const int count = elements->length();
    for (int i = 0; i < count && !contact; ++i) {
        const auto element = elements->item(i);
        if (!element)
            continue;
        if (element->getAttribute(QStringLiteral("id"))
                .startsWith(QLatin1String("is24-expose-realtor-contact-company-mame")))
            contact = element;
        else if (!company)
            company = element;
    }
    for (const auto &element : {contact, company}) {
        if (!element)
            continue;
        const QString text = element->innerText().trimmed();
        if (!text.isEmpty())
            return text;
    }
    return providerOfScriptData(document, script);
}

QString Is24ExposeReader::providerOfScriptData(IHTMLDocument2 &document, ScriptCache &script)
{
    if (!script && document.readyState() == QLatin1String("loading"))
        return QString();
    return scriptOf(document, script).companyName().trimmed();
}

const Is24ScriptData &Is24ExposeReader::scriptOf(IHTMLDocument2 &document, ScriptCache &script)
{
    if (!script)
        script = Is24ScriptData::read(document);
    return *script;
}

void Is24ExposeReader::readAddress(IHTMLDocument2 &document, ExposeData &data, ScriptCache &script)
{
    data.resetAddress();
    // The first div whose class attribute, as written, begins with "address-block": the
    // selector compares the attribute's text by case, also in quirks mode.
    if (const auto block =
            document.firstMatching(QStringLiteral("div[class^=\"address-block\"]"))) {
        splitAddress(block->innerText(), data);
        return;
    }
    // The later layouts' address element, then the script data.
    const auto marked =
        document.querySelectorAll(QStringLiteral("[data-qa=\"is24-expose-address\"]"));
    if (const auto element = marked->length() > 0 ? marked->item(0) : nullptr) {
        splitAddress(element->innerText(), data);
        return;
    }
    if (const auto address = scriptOf(document, script).locationAddress()) {
        data.Strasse = address->street;
        data.PLZ = address->zip;
        data.Ort = address->city;
    }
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

Is24ExposeReader::RowsFound Is24ExposeReader::readFigures(IHTMLDocument2 &document,
                                                          ExposeData &data, QChar decimalSeparator)
{
    data.resetFigures();
    RowsFound found;
    bool objektart = false;
    QString laterType; // the type of property as the later layouts' rows give it
    bool laterTypeFound = false;
    const auto sep = decimalSeparator;
    forEachElement(*elementsOf(document, QStringLiteral("dd")), [&](IHTMLElement &el) {
        const QString cls = el.getAttribute(QStringLiteral("classname"));
        const auto begins = [&cls](const char *prefix) {
            return cls.startsWith(QLatin1String(prefix));
        };
        // Every row is tested; a match never stops the rows after it.
        // Monthly rents to a yearly rent: the rent income and the cold rent are both
        // written per month on every page of the portal.
        if (begins("is24qa-mieteinnahmen-pro-monat") || begins("is24qa-kaltmiete")) {
            const double rent = GetElementFloat(el, sep);
            data.Miete = data.MieteIst = NumberText::truncated(rent * 12.0L);
            data.rentMonthCents = centsOf(rent);
            data.rentYearCents.reset();
            found.rent = true;
        }
        if (begins("is24qa-mieteinnahmen-pa-ist")) {
            const double rent = GetElementFloat(el, sep);
            data.Miete = data.MieteIst = NumberText::truncated(rent);
            data.rentYearCents = centsOf(rent);
            data.rentMonthCents.reset();
            found.rent = true;
        }
        if (begins("is24qa-mieteinnahmen-pa-soll"))
            data.MieteSoll = NumberText::truncated(GetElementFloat(el, sep));
        // The price per m² shares the price's prefix and is not the price.
        if (begins("is24qa-kaufpreis") && !cls.contains(QLatin1String("is24qa-kaufpreis-pro-m"))) {
            data.Preis = NumberText::truncated(GetElementFloat(el, sep));
            found.price = true;
        }
        if (begins("is24qa-garage-stellplatz-kaufpreis"))
            data.Garage = NumberText::truncated(GetElementFloat(el, sep));
        if (begins("is24qa-provision")) {
            // Read once: the column's whole euro and the terms as the text states them.
            data.commissionText = el.innerText();
            data.Provision = ElementReaders::provisionFromText(data.commissionText, data.Preis,
                                                               data.Garage, sep);
        }
        // The Hausgeld is written per month.
        if (begins("is24qa-hausgeld"))
            data.hausgeldCents = centsOf(GetElementFloat(el, sep));
        if (begins("is24qa-wohneinheiten") || begins("is24qa-anzahl-wohneinheiten"))
            data.unitsGiven = GetElementInt(el);
        if (begins("is24qa-baujahr")) {
            data.Baujahr = GetElementInt(el);
            found.year = true;
        }
        if (begins("is24qa-wohnflaeche-ca")) {
            data.Wohnflaeche = GetElementFloat(el, sep);
            found.livingArea = true;
        }
        if (begins("is24qa-gewerbeflaeche-ca"))
            data.Gewerbeflaeche = GetElementFloat(el, sep);
        if (begins("is24qa-vermietbare-flaeche"))
            data.VermietbareFlaeche = GetElementFloat(el, sep);
        if (begins("is24qa-gesamtflaeche-ca"))
            data.Gesamtflaeche = GetElementFloat(el, sep);
        if (begins("is24qa-objektart")) {
            data.Objektart = el.innerText();
            objektart = true;
        }
        if (begins("is24qa-zimmer")) {
            data.Zimmer = NumberText::truncated(GetElementFloat(el, sep));
            found.rooms = true;
        }
        if (begins("is24qa-objektzustand"))
            data.Zustand = el.innerText();
        // The later layouts name the type of property in rows of their own; as with every
        // figure row, a later row overwrites an earlier one.
        if (!objektart &&
            (begins("is24qa-typ") || begins("is24qa-wohnungstyp") || begins("is24qa-haustyp"))) {
            laterType = el.innerText();
            laterTypeFound = true;
        }
    });
    if (!objektart && laterTypeFound)
        data.Objektart = laterType;
    // A commission in monthly rents stands in a note beside the commission row.
    if (const auto note =
            document.firstMatching(QStringLiteral("dt[class^=\"is24qa-provision-note\"]")))
        data.commissionNote = note->innerText();
    return found;
}

void Is24ExposeReader::fillFromScriptData(ExposeData &data, const RowsFound &found,
                                          const Is24ScriptData &script)
{
    if (!found.price) {
        if (const auto price = script.purchasePrice())
            data.Preis = NumberText::truncated(*price);
    }
    if (!found.livingArea) {
        if (const auto area = script.livingSpace())
            data.Wohnflaeche = *area;
    }
    if (!found.rooms) {
        if (const auto rooms = script.rooms())
            data.Zimmer = NumberText::truncated(*rooms);
    }
    if (!found.year) {
        if (const auto year = script.yearConstructed())
            data.Baujahr = NumberText::truncated(*year);
    }
    if (!found.rent) {
        if (const auto rent = script.baseRent()) {
            data.Miete = NumberText::truncated(*rent * 12.0L);
            data.MieteIst = data.Miete;
            data.rentMonthCents = centsOf(*rent);
            data.rentYearCents.reset();
        }
    }
}

void Is24ExposeReader::readImprint(IHTMLDocument2 &document, ExposeData &data)
{
    if (const auto link =
            firstWithIdPrefix(document, QStringLiteral("a"), QStringLiteral("is24-ex-imprint")))
        data.Impressum = link->getAttribute(QStringLiteral("href"));
}

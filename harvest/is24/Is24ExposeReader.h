#pragma once

#include "harvest/is24/ExposeData.h"
#include "harvest/is24/Is24ScriptData.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class IHTMLDocument2;
class MessagePump;

// The reading steps of one ImmobilienScout24 exposé, each on the document the search holds
// for that exposé. Every step takes the page's elements of one tag afresh. A failing
// page operation is not absorbed: the PageError reaches the search, which skips the exposé.
class Is24ExposeReader
{
public:
    // How long the provider search goes on once the page has finished loading, in ms.
    static constexpr quint32 ProviderAfterLoadMs = 1000;

    // The page's script data, read at most once per exposé, when a step needs it.
    using ScriptCache = std::optional<Is24ScriptData>;

    // Which figures the "dd" rows set (whatever their value); the script data fills only
    // the others.
    struct RowsFound
    {
        bool rent = false; // Miete and MieteIst (rows 1 to 3)
        bool price = false;
        bool year = false;
        bool livingArea = false;
        bool rooms = false;
    };

    // Anbieter := the text of the first "div" whose id begins with
    // "is24-expose-realtor-box-company-mame"; where there is none, the provider of the later
    // layouts (providerOfLaterLayouts). Looks again, handling events in between, until the
    // page has finished loading and 1000 ms more have passed, or more than 10000 ms have
    // passed in all; then Anbieter stays empty. A stop (stopped() true) ends the search for
    // it within one poll interval.
    static void findProvider(IHTMLDocument2 &document, MessagePump &pump, ExposeData &data,
                             ScriptCache &script, const std::function<bool()> &stopped = {});
    // The provider of the later layouts, empty where none shows: the text of the first
    // element of any tag whose id begins with "is24-expose-realtor-contact-company-mame",
    // else of the first [data-qa="companyName"], else the script data's company name. The
    // script data is read only once the page's elements are all there.
    static QString providerOfLaterLayouts(IHTMLDocument2 &document, ScriptCache &script);
    // The script data's company name, empty where none shows or while the page is still
    // loading and its script data was not read yet.
    static QString providerOfScriptData(IHTMLDocument2 &document, ScriptCache &script);

    // Strasse, PLZ and Ort from the first "div" whose class text begins with
    // "address-block"; without one from the first [data-qa="is24-expose-address"], split by
    // the same rule; without either from the script data's locationAddress; else empty.
    static void readAddress(IHTMLDocument2 &document, ExposeData &data, ScriptCache &script);
    // The address block's text into Strasse, PLZ and Ort (fields set back first).
    static void splitAddress(const QString &text, ExposeData &data);

    // Sets back the figures and fills them from the page's "dd" elements by class prefix.
    // Every "dd" is tested against every figure row; a later match overwrites an earlier
    // one. The commission is read against Preis and Garage as they stand when it is met.
    // The monthly rents ("is24qa-mieteinnahmen-pro-monat", "is24qa-kaltmiete") count twelve
    // times. Without an "is24qa-objektart" row, Objektart is the text of the first "dd"
    // whose class begins "is24qa-typ", "is24qa-wohnungstyp" or "is24qa-haustyp".
    static RowsFound readFigures(IHTMLDocument2 &document, ExposeData &data,
                                 QChar decimalSeparator);
    // The figures no "dd" row set, from the script data where it has them: Preis,
    // Wohnflaeche, Zimmer (truncated), Baujahr, and Miete and MieteIst from the monthly cold
    // rent times twelve (truncated).
    static void fillFromScriptData(ExposeData &data, const RowsFound &found,
                                   const Is24ScriptData &script);

    // Impressum := the address of the first "a" whose id begins with "is24-ex-imprint".
    static void readImprint(IHTMLDocument2 &document, ExposeData &data);

    // The cached script data of the page, read now when it was not yet.
    static const Is24ScriptData &scriptOf(IHTMLDocument2 &document, ScriptCache &script);
};

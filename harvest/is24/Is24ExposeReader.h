#pragma once

#include "harvest/is24/ExposeData.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

class IHTMLDocument2;
class MessagePump;

// The reading steps of one ImmobilienScout24 exposé, each on the document the search holds
// for that exposé. Every step takes the page's elements of one tag afresh. A failing
// page operation is not absorbed: the PageError ends the search.
class Is24ExposeReader
{
public:
    // Anbieter := the text of the first "div" whose id begins with
    // "is24-expose-realtor-box-company-mame". Looks again, handling events in between,
    // until more than 10000 ms have passed (PageWaits::WaitForIdPrefix); then Anbieter
    // stays empty.
    static void findProvider(IHTMLDocument2 &document, MessagePump &pump, ExposeData &data);

    // Strasse, PLZ and Ort from the first "div" whose class text begins with
    // "address-block"; all three empty without one.
    static void readAddress(IHTMLDocument2 &document, ExposeData &data);
    // The address block's text into Strasse, PLZ and Ort (fields set back first).
    static void splitAddress(const QString &text, ExposeData &data);

    // Sets back the figures and fills them from the page's "dd" elements by class prefix.
    // Every "dd" is tested against every figure row; a later match overwrites an earlier
    // one. The commission is read against Preis and Garage as they stand when it is met.
    static void readFigures(IHTMLDocument2 &document, ExposeData &data, QChar decimalSeparator);

    // Impressum := the address of the first "a" whose id begins with "is24-ex-imprint".
    static void readImprint(IHTMLDocument2 &document, ExposeData &data);
};

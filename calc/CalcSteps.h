#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcResult.h"

#include <QString>
#include <QStringList>

// The calculation's steps in German words and figures, one line each, as a tax calculator
// shows them: "Grunderwerbsteuer Nordrhein-Westfalen 6,5 % von 250.000 € = 16.250 €". Inputs
// carry their source: "aus dem Exposé", "geschätzt" or "Annahme". The window, the PDF and
// other writers show these lines; they never compute.
namespace CalcSteps {

QString sourceText(InputSource source);
// A target price as the steps name it: "220.800 €", "bei keinem Preis erreicht", "bei jedem
// Preis erreicht", "fehlende Angaben"; empty for a target that is not set.
QString targetText(const TargetPrice &target);
// Where the Land came from: "Land Bayern, aus der PLZ 80331 (aus dem Exposé)".
QString landLine(const CalcResult &result);
// Why figures are missing, one line per gap; empty when none is.
QStringList gapTexts(const CalcResult &result);
// Why the return over ten years is missing: "kein Vorzeichenwechsel der Zahlungen", …;
// empty where it is there.
QString irrGapText(IrrGap gap);
// The return over ten years as the window shows it: "5,23 %", else "keine: " and why.
QString irrText(const CalcResult &result);
// The local rent level in words: the stated rent per m² against the Kreis's level (the
// RentLevel sentence), else the level alone; empty without a Kreis.
QString rentLevelText(const CalcResult &result);
// Every step the result holds, then the target prices, then the gaps.
QStringList lines(const CalcResult &result, const CalcAssumptions &assumptions);

} // namespace CalcSteps

#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"

#include <QDate>

// The day and settings panel the calculation's tests and benchmarks reckon with: 1 June 2026,
// a target rent of 10 € per m² and a transfer tax of 3.5 % from the settings.
inline CalcContext sampleCalcContext()
{
    CalcContext c;
    c.day = QDate(2026, 6, 1);
    c.targetRentPerSqmCents = 1000;
    c.settingsTax = Rate::percent(3.5);
    return c;
}

// All four targets: a net yield of 4 %, a cash flow of 0 before and after tax and the given
// price factor.
inline CalcAssumptions sampleCalcTargets(qint64 priceFactorHundredths = 2000)
{
    CalcAssumptions a;
    a.targetNetYield = Rate::percent(4);
    a.targetCashFlowCents = 0;
    a.targetPriceFactorHundredths = priceFactorHundredths;
    a.targetCashFlowAfterTaxCents = 0;
    return a;
}

#pragma once

#include "app/calc/CalcSubject.h"
#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Everything the calculation window and its PDF show of one listing, as German text: the
// listing's texts, its figures, the assumptions, the steps, ten years (loan, rent, costs, tax,
// cash flow) and the
// prices the history saw. Made from the calculation's result; nothing here computes.
struct CalcReport
{
    QString title;
    QString address;
    QString link;
    QList<QPair<QString, QString>> figures; // caption, text; "–" where a figure is missing
    QStringList assumptions;                // "Zins pro Jahr: 3,6 %"
    QStringList steps;                      // CalcSteps::lines
    QStringList yearCaptions;
    // year, rent, costs, interest, repayment, AfA, tax effect, cash flow before and after
    // tax, balance
    QList<QStringList> years;
    QList<QStringList> prices; // date, price

    // context: what the result was computed with.
    static CalcReport make(const CalcSubject &subject, const CalcResult &result,
                           const CalcAssumptions &assumptions, const CalcContext &context,
                           const QList<PricePoint> &prices);
};

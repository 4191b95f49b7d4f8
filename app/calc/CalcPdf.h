#pragma once

#include <QByteArray>
#include <QString>

struct CalcReport;

// One listing's calculation as one A4 page of PDF, with Qt's own PDF writer: title, address
// and link, the figures, the assumptions, the steps, ten years of the loan and the prices the
// history saw. A report longer than the page is drawn smaller, so it is always one page.
class CalcPdf
{
public:
    static QByteArray render(const CalcReport &report);
    // Writes the page to path through a checked write: a failure keeps an older file as it
    // was and answers false with the reason in errorText.
    static bool write(const QString &path, const CalcReport &report, QString *errorText);
    // The page as HTML, as drawn.
    static QString html(const CalcReport &report);
};

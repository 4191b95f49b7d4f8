/*
 * Turns a calculation report into one A4 page of PDF. html builds an HTML page from the report's
 * title, address, link, figures, assumptions, steps, ten-year table and price history. render lays
 * that page out with QTextDocument at the writer's resolution and paints it scaled down until it
 * fits one page's height. write hands the rendered bytes to WholeFile::replace.
 */
#include "app/calc/CalcPdf.h"

#include "app/calc/CalcReport.h"
#include "export/WholeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// With no captions the header row is left out. In each row the first cell is left-aligned and the
// others right-aligned, and every text is HTML-escaped.
QString table(const QStringList &captions, const QList<QStringList> &rows)
{
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=2 border=1 width=\"100%\">");
    if (!captions.isEmpty()) {
        html += QStringLiteral("<tr>");
        for (const QString &caption : captions)
            html += QStringLiteral("<th>") + escaped(caption) + QStringLiteral("</th>");
        html += QStringLiteral("</tr>");
    }
    for (const QStringList &row : rows) {
        html += QStringLiteral("<tr>");
        for (int i = 0; i < row.size(); ++i)
            html += (i == 0 ? QStringLiteral("<td>") : QStringLiteral("<td align=right>")) +
                    escaped(row.at(i)) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Each line is escaped and ends in a line break; an empty list gives an empty string.
QString list(const QStringList &lines)
{
    QString html;
    for (const QString &line : lines)
        html += escaped(line) + QStringLiteral("<br>");
    return html;
}

} // namespace

QString CalcPdf::html(const CalcReport &report)
{
    QList<QStringList> figures;
    for (const auto &[caption, text] : report.figures)
        figures << QStringList{caption, text};
    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 8pt\">");
    html += QStringLiteral("<h2>") + escaped(report.title) + QStringLiteral("</h2><p>") +
            escaped(report.address) + QStringLiteral("<br>") + escaped(report.link) +
            QStringLiteral("</p>");
    html += QStringLiteral("<table width=\"100%\"><tr><td width=\"45%\" valign=top>"
                           "<h3>Kennzahlen</h3>") +
            table({}, figures) +
            QStringLiteral("</td><td width=\"55%\" valign=top><h3>Annahmen</h3>") +
            list(report.assumptions) + QStringLiteral("</td></tr></table>");
    html += QStringLiteral("<h3>Rechenweg</h3><p>") + list(report.steps) + QStringLiteral("</p>");
    // The ten years take the page's whole width in a smaller type: ten columns of amounts.
    html += QStringLiteral("<h3>Die ersten zehn Jahre</h3><div style=\"font-size: 7pt\">") +
            table(report.yearCaptions, report.years) +
            QStringLiteral("</div><table width=\"100%\"><tr><td width=\"45%\" valign=top>"
                           "<h3>Preisverlauf</h3>");
    // With no prices a sentence takes the table's place.
    html += report.prices.isEmpty()
                ? QStringLiteral("Kein Preis im Verlauf.")
                : table({QStringLiteral("Gesehen"), QStringLiteral("Preis")}, report.prices);
    // The empty right cell keeps the price table at 45 percent of the width, like the figures
    // above.
    html += QStringLiteral("</td><td width=\"55%\"></td></tr></table></body></html>");
    return html;
}

QByteArray CalcPdf::render(const CalcReport &report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Morvane Tessaly"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));

    QTextDocument document;
    // The layout measures fonts at the writer's 300 dpi, so the sizes worked out below match what
    // is painted.
    document.documentLayout()->setPaintDevice(&writer);
    document.setDocumentMargin(0);
    document.setHtml(html(report));
    // The A4 page less its 12 mm margins, in device pixels: 186 mm across is about 2197 pixels at
    // 300 dpi.
    const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    // Drawn smaller until it fits the page's height: a wider text width at a smaller scale
    // gives fewer lines, so a few rounds settle.
    qreal scale = 1;
    // Example: a document 1.2 times the page height gives scale 0.99 / 1.2, about 0.825. The text
    // width then widens by 1 / 0.825, and the next round lays it out again at that width.
    for (int round = 0; round < 4; ++round) {
        document.setTextWidth(page.width() / scale);
        const qreal height = document.size().height();
        if (height * scale <= page.height())
            break;
        scale = page.height() / height * 0.99;
    }
    document.setTextWidth(page.width() / scale);
    // If four rounds did not settle, this last cut makes the scaled height fit the page exactly.
    scale = qMin(scale, page.height() / document.size().height());
    QPainter painter(&writer);
    painter.scale(scale, scale);
    document.drawContents(&painter);
    // Ending the painter completes the PDF in the buffer before the bytes are returned.
    painter.end();
    return bytes;
}

bool CalcPdf::write(const QString &path, const CalcReport &report, QString *errorText)
{
    // The report is rendered in full before the file is touched; errorText is passed on to replace
    // as it is.
    return WholeFile::replace(path, render(report), errorText);
}

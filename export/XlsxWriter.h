#pragma once

#include "export/CalcSheetWriter.h"
#include "export/ExportResult.h"
#include "lists/ResultColumns.h"

#include <QString>

class ResultListModel;

// Writes a result list as an Excel workbook (.xlsx): one sheet, the captions as a frozen
// header row with an autofilter, then the rows in the list's current order and the same
// columns. Figures are stored as the numbers of the rows' listings, as their cells show them,
// formatted by their column's kind (yields with two decimals, euros as whole numbers); page
// texts, an edited price and any figure that is not finite as the cell's text, so nothing
// from a page can become a formula. Numbers, widths and margins are written with a decimal point
// under every locale. The workbook is built in a temporary folder, and the file is replaced through
// WholeFile, only once every byte of the new one has reached the file system. Given the listings'
// calculation inputs, the workbook also holds the sheets "Annahmen" and "Kalkulation"
// (CalcSheetWriter), whose rows refer to the list's rows.
class XlsxWriter
{
public:
    using Result = ExportResult;

    static Result write(const QString &fname, const ResultListModel &list,
                        const CalcSheetWriter::Input *calculation = nullptr);

    // The number format a column's figures get: "0.00", "#,##0" or empty (general).
    static QString numberFormat(ResultColumns::Kind kind);
};

#include "export/XlsxWriter.h"

#include "export/CNumericLocale.h"
#include "export/CsvWriter.h"
#include "export/WholeFile.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace {

// The longest text a cell holds.
constexpr int MaxCellText = 32767;

QByteArray cellText(const QString &text)
{
    return text.left(MaxCellText).toUtf8();
}

// A column's width in characters from its width in pixels in the list.
double widthInCharacters(int pixels)
{
    return pixels / 7.0;
}

} // namespace

QString XlsxWriter::numberFormat(ResultColumns::Kind kind)
{
    switch (kind) {
    case ResultColumns::Kind::Percent:
    case ResultColumns::Kind::MoneyPerArea:
        return QStringLiteral("0.00");
    case ResultColumns::Kind::Money:
        return QStringLiteral("#,##0");
    default:
        return QString();
    }
}

XlsxWriter::Result XlsxWriter::write(const QString &fname, const ResultListModel &list,
                                     const CalcSheetWriter::Input *calculation)
{
    const QStringList captions = list.captions();
    if (fname.size() > CsvWriter::MaxFileNameLength)
        return Result::NameTooLong;
    if (fname.contains(QChar(0)) || captions.isEmpty())
        return Result::CannotCreate;

    // The library writes numbers, column widths and margins with printf, which follows the
    // process's numeric locale: under a German one it would write "85,5", and no spreadsheet
    // program reads such a workbook. Everything it formats happens within this scope.
    const CNumericLocale pointAsDecimal;
    if (!pointAsDecimal.isActive())
        return Result::CannotCreate;

    QTemporaryDir folder;
    if (!folder.isValid())
        return Result::CannotCreate;
    const QByteArray workPath = QFile::encodeName(folder.filePath(QStringLiteral("list.xlsx")));
    QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = tmpdir.data();
    lxw_workbook *workbook = workbook_new_opt(workPath.constData(), &options);
    if (!workbook)
        return Result::CannotCreate;
    const char *const listName = "Ergebnisliste";
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, listName);

    lxw_format *header = workbook_add_format(workbook);
    format_set_bold(header);
    QList<lxw_format *> formats;
    const QList<int> widths = captions.size() == ResultColumns::is24Captions().size()
                                  ? ResultColumns::is24Widths()
                                  : ResultColumns::immonetWidths();
    const lxw_col_t columns = static_cast<lxw_col_t>(captions.size());
    for (lxw_col_t c = 0; c < columns; ++c) {
        const QString &caption = captions.at(c);
        const QByteArray format = numberFormat(ResultColumns::kind(int(c))).toUtf8();
        lxw_format *cellFormat = nullptr;
        if (!format.isEmpty()) {
            cellFormat = workbook_add_format(workbook);
            format_set_num_format(cellFormat, format.constData());
        }
        formats.append(cellFormat);
        worksheet_set_column(sheet, c, c, widthInCharacters(widths.value(int(c), 70)), nullptr);
        worksheet_write_string(sheet, 0, c, cellText(caption).constData(), header);
    }

    // The rows' texts, which the calculation sheet's references to the list show as their
    // stored results.
    QList<QStringList> rows;
    rows.reserve(list.count());
    lxw_row_t r = 1;
    for (int i = 0; i < list.count(); ++i) {
        rows.append(list.cells(i));
        const QStringList &row = rows.last();
        for (lxw_col_t c = 0; c < lxw_col_t(row.size()) && c < columns; ++c) {
            const QString &text = row.at(c);
            if (text.isEmpty())
                continue;
            const std::optional<long double> value = list.figure(i, int(c));
            if (value && std::isfinite(*value)) {
                worksheet_write_number(sheet, r, c, static_cast<double>(*value), formats.at(c));
            } else {
                worksheet_write_string(sheet, r, c, cellText(text).constData(), nullptr);
            }
        }
        ++r;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    worksheet_autofilter(sheet, 0, 0, r > 1 ? r - 1 : 1, columns - 1);
    bool added = true;
    if (calculation) {
        added = CalcSheetWriter::add(workbook, *calculation,
                                     {QString::fromLatin1(listName), ResultColumns::Titel, &rows});
    }

    if (workbook_close(workbook) != LXW_NO_ERROR || !added)
        return Result::CannotCreate;

    QFile built(QFile::decodeName(workPath));
    if (!built.open(QIODevice::ReadOnly))
        return Result::CannotCreate;
    const QByteArray content = built.readAll();
    if (built.error() != QFileDevice::NoError || content.isEmpty())
        return Result::CannotCreate;
    // The checked write of the CSV: the old file is replaced only once every byte of the new
    // one has reached the file system.
    return WholeFile::replace(fname, content) ? Result::Written : Result::CannotCreate;
}

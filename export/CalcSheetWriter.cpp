#include "export/CalcSheetWriter.h"

#include "calc/CalcFigures.h"
#include "calc/TransferTaxTable.h"

#include <xlsxwriter.h>

#include <QHash>

#include <array>
#include <string>

namespace {

using CalcFigures::Figure;
using CalcFigures::Kind;

// The columns of "Kalkulation": the listing's row in the list sheet and its title, then every
// row of the table of figures in its order, inputs as values and figures as formulas.
constexpr int Zeile = 0;
constexpr int Titel = 1;
constexpr int FirstFigure = 2;

int columnCount()
{
    return FirstFigure + int(CalcFigures::all().size());
}

QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

// The column of each key the formulas name.
QHash<QByteArray, int> columnsByKey()
{
    QHash<QByteArray, int> columns{{"Zeile", Zeile}, {"Titel", Titel}};
    const std::vector<Figure> &all = CalcFigures::all();
    for (size_t i = 0; i < all.size(); ++i)
        columns.insert(all[i].key, FirstFigure + int(i));
    return columns;
}

// A formula split once into its text and the columns it names, so that each row only joins
// the pieces with its row number.
struct Template
{
    QList<QByteArray> texts; // one more than columns
    QList<QByteArray> columns;

    Template(const QByteArray &formula, const QHash<QByteArray, int> &byKey)
    {
        QByteArray text;
        for (qsizetype i = 0; i < formula.size(); ++i) {
            const qsizetype end = formula.indexOf('}', i);
            if (formula.at(i) != '{' || end < 0) {
                text += formula.at(i);
                continue;
            }
            const int found = byKey.value(formula.mid(i + 1, end - i - 1), -1);
            Q_ASSERT(found >= 0);
            texts.append(text);
            columns.append(columnName(found));
            text.clear();
            i = end;
        }
        texts.append(text);
    }

    // Into a buffer kept from cell to cell, so that a row's formulas allocate nothing.
    void forRow(const QByteArray &row, std::string &out) const
    {
        out.assign(texts.first().constData(), size_t(texts.first().size()));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            out.append(columns.at(i).constData(), size_t(columns.at(i).size()));
            out.append(row.constData(), size_t(row.size()));
            out.append(texts.at(i + 1).constData(), size_t(texts.at(i + 1).size()));
        }
    }
};

const char *numberFormat(Kind kind)
{
    switch (kind) {
    case Kind::Count:
        return "0";
    case Kind::Euro:
        return "#,##0 \"€\"";
    case Kind::Money:
        return "#,##0.00 \"€\"";
    case Kind::Rate:
        return "0.0##%";
    case Kind::Percent:
        return "0.00%";
    case Kind::Area:
        return "#,##0.00 \"m²\"";
    case Kind::Factor:
        return "0.00";
    case Kind::Text:
        break;
    }
    return nullptr;
}

class Sheets
{
public:
    explicit Sheets(lxw_workbook *workbook) : m_workbook(workbook)
    {
        m_bold = workbook_add_format(workbook);
        format_set_bold(m_bold);
        for (int k = 0; k <= int(Kind::Factor); ++k) {
            m_formats[size_t(k)] = nullptr;
            if (const char *code = numberFormat(Kind(k))) {
                m_formats[size_t(k)] = workbook_add_format(workbook);
                format_set_num_format(m_formats[size_t(k)], code);
            }
        }
        m_date = workbook_add_format(workbook);
        format_set_num_format(m_date, "dd.mm.yyyy");
    }

    bool ok() const { return m_ok; }

    void assumptions(const CalcSheetWriter::Input &input);
    void calculation(const CalcSheetWriter::Input &input, const CalcSheetWriter::ListSheet &list);

private:
    void check(lxw_error error) { m_ok = m_ok && error == LXW_NO_ERROR; }
    lxw_format *format(Kind kind) const { return m_formats[size_t(kind)]; }
    // One labelled assumption in row, named name; an empty value leaves the cell empty.
    void assumption(lxw_worksheet *sheet, lxw_row_t row, const char *name, const char *label,
                    std::optional<double> value, Kind kind);

    lxw_workbook *m_workbook;
    lxw_format *m_bold;
    lxw_format *m_date;
    std::array<lxw_format *, size_t(Kind::Factor) + 1> m_formats{};
    bool m_ok = true;
};

void Sheets::assumption(lxw_worksheet *sheet, lxw_row_t row, const char *name, const char *label,
                        std::optional<double> value, Kind kind)
{
    check(worksheet_write_string(sheet, row, 0, label, nullptr));
    if (value)
        check(worksheet_write_number(sheet, row, 1, *value, format(kind)));
    check(worksheet_write_string(sheet, row, 2, name, nullptr));
    const QByteArray where = "=Annahmen!$B$" + QByteArray::number(row + 1);
    check(workbook_define_name(m_workbook, name, where.constData()));
}

void Sheets::assumptions(const CalcSheetWriter::Input &input)
{
    const CalcAssumptions &a = input.assumptions;
    const CalcContext &c = input.context;
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, "Annahmen");
    if (!sheet) {
        m_ok = false;
        return;
    }
    worksheet_set_column(sheet, 0, 0, 62, nullptr);
    worksheet_set_column(sheet, 1, 1, 14, nullptr);
    worksheet_set_column(sheet, 2, 2, 26, nullptr);
    check(worksheet_write_string(sheet, 0, 0, "Annahme", m_bold));
    check(worksheet_write_string(sheet, 0, 1, "Wert", m_bold));
    check(worksheet_write_string(sheet, 0, 2, "Name in den Formeln", m_bold));

    const auto rate = [](Rate r) { return std::optional<double>(double(r.units) / Rate::Whole); };
    const auto euro = [](qint64 cents) { return std::optional<double>(double(cents) / 100.0); };
    lxw_row_t row = 1;
    check(worksheet_write_string(sheet, row, 0, "Stichtag (Steuersatz, Alter des Gebäudes)",
                                 nullptr));
    if (c.day.isValid()) {
        lxw_datetime day = {c.day.year(), c.day.month(), c.day.day(), 0, 0, 0};
        check(worksheet_write_datetime(sheet, row, 1, &day, m_date));
    }
    check(worksheet_write_string(sheet, row, 2, "Stichtag", nullptr));
    check(workbook_define_name(m_workbook, "Stichtag", "=Annahmen!$B$2"));
    ++row;
    assumption(sheet, row++, "Eigenkapitalquote", "Eigenkapital, Anteil am Kaufpreis",
               rate(a.equityShare), Kind::Rate);
    assumption(sheet, row++, "Zinssatz", "Zinssatz p. a.", rate(a.interest), Kind::Rate);
    assumption(sheet, row++, "Tilgung", "Anfängliche Tilgung p. a.", rate(a.repayment), Kind::Rate);
    assumption(sheet, row++, "Notar", "Notar und Grundbuch, vom Kaufpreis", rate(a.notary),
               Kind::Rate);
    assumption(sheet, row++, "Provision_Wohnung_Haus",
               "Maklerprovision Wohnung und Einfamilienhaus, wenn das Exposé keine nennt",
               rate(a.commissionFlatOrHouse), Kind::Rate);
    assumption(sheet, row++, "Provision_sonstige",
               "Maklerprovision anderer Objekte, wenn das Exposé keine nennt",
               rate(a.commissionOther), Kind::Rate);
    assumption(sheet, row++, "Instandhaltung_unter_22",
               "Instandhaltung pro m² Wohnfläche und Jahr, Gebäude unter 22 Jahren",
               euro(a.maintenanceUnder22Cents), Kind::Money);
    assumption(sheet, row++, "Instandhaltung_ab_22",
               "Instandhaltung pro m² Wohnfläche und Jahr, ab 22 Jahren",
               euro(a.maintenanceFrom22Cents), Kind::Money);
    assumption(sheet, row++, "Instandhaltung_ab_32",
               "Instandhaltung pro m² Wohnfläche und Jahr, ab 32 Jahren oder Baujahr unbekannt",
               euro(a.maintenanceFrom32Cents), Kind::Money);
    assumption(sheet, row++, "Verwaltung_Wohnung", "Verwaltung pro Einheit und Jahr, Wohnung",
               euro(a.managementFlatCents), Kind::Money);
    assumption(sheet, row++, "Verwaltung_sonstige",
               "Verwaltung pro Einheit und Jahr, andere Objekte", euro(a.managementOtherCents),
               Kind::Money);
    assumption(sheet, row++, "Mietausfall", "Mietausfall, von der Kaltmiete", rate(a.rentLoss),
               Kind::Rate);
    assumption(sheet, row++, "Sollmiete_m2",
               "Sollmiete pro m² und Monat, wenn das Exposé keine Miete nennt",
               euro(c.targetRentPerSqmCents), Kind::Money);
    assumption(sheet, row++, "GrESt_Einstellungen",
               "Grunderwerbsteuer der Einstellungen, wenn das Land unbekannt ist",
               c.settingsTax ? rate(*c.settingsTax) : std::nullopt, Kind::Rate);
    assumption(sheet, row++, "Ziel_Nettorendite", "Ziel: Nettorendite mindestens",
               a.targetNetYield ? rate(*a.targetNetYield) : std::nullopt, Kind::Percent);
    assumption(sheet, row++, "Ziel_Cashflow", "Ziel: Cashflow pro Monat mindestens",
               a.targetCashFlowCents ? euro(*a.targetCashFlowCents) : std::nullopt, Kind::Money);
    assumption(sheet, row++, "Ziel_Faktor", "Ziel: Faktor höchstens",
               a.targetPriceFactorHundredths
                   ? std::optional<double>(*a.targetPriceFactorHundredths / 100.0)
                   : std::nullopt,
               Kind::Factor);
    assumption(sheet, row++, "Ziel_CashflowNachSteuer",
               "Ziel: Cashflow n. St. pro Monat mindestens",
               a.targetCashFlowAfterTaxCents ? euro(*a.targetCashFlowAfterTaxCents) : std::nullopt,
               Kind::Money);

    // The Länder's rates in force on the day; a Land without one takes the settings' tax.
    ++row;
    check(worksheet_write_string(sheet, row, 0, "Land", m_bold));
    check(worksheet_write_string(sheet, row, 1, "Grunderwerbsteuer", m_bold));
    check(worksheet_write_string(sheet, row, 2, "seit", m_bold));
    const lxw_row_t first = ++row;
    const TransferTaxTable &taxes = c.taxes ? *c.taxes : TransferTaxTable::builtIn();
    for (int key = 1; key <= Laender::Count; ++key) {
        const auto entry = taxes.on(Laender::fromKey(key), c.day);
        if (!entry)
            continue;
        check(worksheet_write_string(sheet, row, 0, Laender::name(entry->land).toUtf8().constData(),
                                     nullptr));
        check(worksheet_write_number(sheet, row, 1, double(entry->rate.units) / Rate::Whole,
                                     format(Kind::Rate)));
        lxw_datetime since = {
            entry->since.year(), entry->since.month(), entry->since.day(), 0, 0, 0};
        check(worksheet_write_datetime(sheet, row, 2, &since, m_date));
        ++row;
    }
    // An empty table still names one (empty) row, so the formulas stay valid.
    const lxw_row_t last = std::max(row, first + 1) - 1;
    const QByteArray range =
        "=Annahmen!$A$" + QByteArray::number(first + 1) + ":$B$" + QByteArray::number(last + 1);
    check(workbook_define_name(m_workbook, "Grunderwerbsteuer", range.constData()));

    // The words of the target prices, which the formulas name rather than repeat.
    for (const auto &[name, words] : CalcFigures::formulaWords()) {
        const QByteArray text = "=\"" + words.toUtf8() + "\"";
        check(workbook_define_name(m_workbook, name.constData(), text.constData()));
    }
}

void Sheets::calculation(const CalcSheetWriter::Input &input,
                         const CalcSheetWriter::ListSheet &list)
{
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, "Kalkulation");
    if (!sheet) {
        m_ok = false;
        return;
    }
    const std::vector<Figure> &all = CalcFigures::all();
    const lxw_col_t columns = lxw_col_t(columnCount());
    check(worksheet_write_string(sheet, 0, Zeile, "Zeile", m_bold));
    worksheet_set_column(sheet, Zeile, Zeile, 6, nullptr);
    check(worksheet_write_string(sheet, 0, Titel, "Titel", m_bold));
    worksheet_set_column(sheet, Titel, Titel, 30, nullptr);
    const QHash<QByteArray, int> byKey = columnsByKey();
    std::vector<Template> formulas;
    formulas.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const lxw_col_t c = lxw_col_t(FirstFigure + i);
        formulas.emplace_back(all[i].formula, byKey);
        check(worksheet_write_string(sheet, 0, c, all[i].caption.toUtf8().constData(), m_bold));
        worksheet_set_column(sheet, c, c, all[i].sheetWidth, nullptr);
    }
    // The title comes from the list's own sheet, so the two stay side by side.
    const QByteArray titleRef = list.titleColumn >= 0 ? "'" + list.name.toUtf8() + "'!$" +
                                                            columnName(list.titleColumn) + "$"
                                                      : QByteArray();

    lxw_row_t row = 1;
    std::string formula;
    QByteArray text;
    for (const CalcSheetWriter::Listing &one : input.listings) {
        if (one.listRow >= 0)
            check(
                worksheet_write_number(sheet, row, Zeile, one.listRow + 2.0, format(Kind::Count)));
        if (!titleRef.isEmpty() && one.listRow >= 0) {
            QString title;
            if (list.rows && one.listRow < list.rows->size())
                title = list.rows->at(one.listRow).value(list.titleColumn);
            formula.assign(titleRef.constData(), size_t(titleRef.size()));
            formula += std::to_string(one.listRow + 2);
            check(worksheet_write_formula_str(sheet, row, Titel, formula.c_str(), nullptr,
                                              title.toUtf8().constData()));
        }
        const CalcFigures::Source source{one.listing, one.result, input.assumptions, input.context};
        const QByteArray rowText = QByteArray::number(row + 1);
        for (size_t i = 0; i < all.size(); ++i) {
            const Figure &figure = all[i];
            const lxw_col_t c = lxw_col_t(FirstFigure + i);
            const CalcFigures::Value value = figure.value(source);
            const Kind kind = value.kind.value_or(figure.kind);
            lxw_format *cellFormat = format(kind);
            text = value.number ? QByteArray() : value.text.toUtf8();
            if (figure.formula.isEmpty()) {
                if (value.number)
                    check(worksheet_write_number(
                        sheet, row, c, CalcFigures::sheetNumber(kind, *value.number), cellFormat));
                else if (!text.isEmpty())
                    check(worksheet_write_string(sheet, row, c, text.constData(), nullptr));
                continue;
            }
            formulas[i].forRow(rowText, formula);
            if (value.number)
                check(worksheet_write_formula_num(sheet, row, c, formula.c_str(), cellFormat,
                                                  CalcFigures::sheetNumber(kind, *value.number)));
            else
                check(worksheet_write_formula_str(sheet, row, c, formula.c_str(), cellFormat,
                                                  text.constData()));
        }
        ++row;
    }
    worksheet_freeze_panes(sheet, 1, 2);
    worksheet_autofilter(sheet, 0, 0, row > 1 ? row - 1 : 1, columns - 1);
}

} // namespace

bool CalcSheetWriter::add(lxw_workbook *workbook, const Input &input, const ListSheet &list)
{
    Sheets sheets(workbook);
    sheets.assumptions(input);
    sheets.calculation(input, list);
    return sheets.ok();
}

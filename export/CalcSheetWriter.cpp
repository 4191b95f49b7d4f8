#include "export/CalcSheetWriter.h"

#include "calc/CalcFigures.h"
#include "calc/Calculation.h"
#include "calc/TransferTaxTable.h"

#include <xlsxwriter.h>

#include <QHash>
#include <QSet>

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

// The longest formula of a defined name the library takes (its buffer of 128 bytes holds the
// leading "=" and the closing zero), with room to spare.
constexpr qsizetype NameFormulaLength = 120;

// The workbook's names of the formulas. Each cell of a figure names its column's formula
// ("=F_Nettorendite"), and each formula names the cells of its own row by their keys
// ("Kaufpreis": Kalkulation!$P1, a reference relative to the row, so that row n reads $Pn):
// the sheet's XML holds a row's formula once for all rows instead of once in each cell. A
// formula longer than a name may hold names its longest arguments in turn (F_Zielpreis_1 …),
// each argument that several formulas share once.
class FormulaNames
{
public:
    FormulaNames(const std::vector<Figure> &all, const QHash<QByteArray, int> &byKey)
        : m_byKey(byKey)
    {
        for (const Figure &figure : all)
            if (!figure.formula.isEmpty()) {
                m_cells.insert(figure.key);
                formula(QByteArray("F_") + figure.key, figure.formula);
            }
    }

    // Defines name as formula, which reads the row's cells by their keys ({Key}) and other
    // names.
    void formula(const QByteArray &name, const QByteArray &formula)
    {
        m_stem = name;
        m_part = 0;
        fitted(withNames(formula), name);
    }
    // The name of a reference, as written ("'Zehn Jahre'!$D1:$N1").
    void reference(const QByteArray &name, const QByteArray &where) { define(name, where); }

    // The formula of the cells of a figure: its name; empty for a figure written as a value.
    QByteArray cellFormula(const char *key) const
    {
        return m_cells.contains(key) ? "=F_" + QByteArray(key) : QByteArray();
    }
    // Every name with its formula, as the workbook defines them ("=…").
    const QList<QPair<QByteArray, QByteArray>> &names() const { return m_names; }

private:
    // The formula with each {Key} as the name of that cell of the row, {A}:{B} as the name of
    // the row's cells from A to B.
    QByteArray withNames(const QByteArray &formula)
    {
        QByteArray out;
        for (qsizetype i = 0; i < formula.size(); ++i) {
            const qsizetype end = formula.indexOf('}', i);
            if (formula.at(i) != '{' || end < 0) {
                out += formula.at(i);
                continue;
            }
            const QByteArray key = formula.mid(i + 1, end - i - 1);
            i = end;
            if (formula.mid(end + 1, 2) == ":{") {
                const qsizetype last = formula.indexOf('}', end + 2);
                const QByteArray to = formula.mid(end + 3, last - end - 3);
                const QByteArray name = key + "_bis_" + to;
                define(name,
                       cellRef(key) + ":" + cellRef(to).mid(qsizetype(strlen("Kalkulation!"))));
                out += name;
                i = last;
                continue;
            }
            define(key, cellRef(key));
            out += key;
        }
        return out;
    }

    QByteArray cellRef(const QByteArray &key) const
    {
        const int column = m_byKey.value(key, -1);
        Q_ASSERT(column >= 0);
        return "Kalkulation!$" + columnName(column) + "1";
    }

    void define(const QByteArray &name, const QByteArray &formula)
    {
        if (m_defined.contains(name))
            return;
        m_defined.insert(name);
        m_names.append({name, "=" + formula});
    }

    // The formula named name, its longest arguments named in turn until it fits in a name.
    QByteArray fitted(QByteArray formula, const QByteArray &name)
    {
        while (formula.size() > NameFormulaLength) {
            const QByteArray argument = longestArgument(formula);
            QByteArray partName = m_parts.value(argument);
            if (partName.isEmpty()) {
                partName = m_stem + "_" + QByteArray::number(++m_part);
                m_parts.insert(argument, partName);
                fitted(argument, partName);
            }
            const qsizetype before = formula.size();
            replaceArgument(formula, argument, partName);
            Q_ASSERT(formula.size() < before);
            if (formula.size() >= before)
                break; // no shorter: the library refuses the name, and the sheet says so
        }
        define(name, formula);
        return formula;
    }

    // Each place where argument is a whole argument of formula (between "(" or "," and "," or
    // ")"), as name.
    static void replaceArgument(QByteArray &formula, const QByteArray &argument,
                                const QByteArray &name)
    {
        for (qsizetype at = formula.indexOf(argument); at >= 0;
             at = formula.indexOf(argument, at + 1)) {
            const qsizetype end = at + argument.size();
            if (at > 0 && end < formula.size() && QByteArray("(,").contains(formula.at(at - 1)) &&
                QByteArray(",)").contains(formula.at(end)))
                formula.replace(at, argument.size(), name);
        }
    }

    // The longest argument of a function or group in formula that fits in a name, else the
    // longest of all; strings in quotes are passed over.
    static QByteArray longestArgument(const QByteArray &formula)
    {
        QByteArray best, bestFitting;
        std::vector<qsizetype> starts; // where the argument open at each depth began
        bool quoted = false;
        for (qsizetype i = 0; i < formula.size(); ++i) {
            const char c = formula.at(i);
            if (c == '"')
                quoted = !quoted;
            if (quoted)
                continue;
            if (c == '(') {
                starts.push_back(i + 1);
            } else if ((c == ',' || c == ')') && !starts.empty()) {
                const QByteArray argument = formula.mid(starts.back(), i - starts.back());
                if (argument.size() > best.size())
                    best = argument;
                if (argument.size() > bestFitting.size() && argument.size() <= NameFormulaLength)
                    bestFitting = argument;
                if (c == ',')
                    starts.back() = i + 1;
                else
                    starts.pop_back();
            }
        }
        // A short argument saves little over the name that stands for it.
        constexpr qsizetype Worth = 24;
        return bestFitting.size() > Worth ? bestFitting : best;
    }

    const QHash<QByteArray, int> &m_byKey;
    QSet<QByteArray> m_cells;              // the keys of the figures with a formula
    QHash<QByteArray, QByteArray> m_parts; // an argument: its name
    QSet<QByteArray> m_defined;
    QByteArray m_stem; // the name of the figure's formula, its parts numbered after it
    int m_part = 0;
    QList<QPair<QByteArray, QByteArray>> m_names;
};

// The sheet "Zehn Jahre": each listing's row beside its row of "Kalkulation", with the
// listing's own terms of the depreciation and the payments of the ten years after tax, whose
// IRR the figure "Rendite 10 J. (IRR)" solves.
constexpr int YearsZeile = 0;
constexpr int OwnShare = 1;   // the listing's own building share, else the assumption's
constexpr int Degressive = 2; // "ja": the degressive AfA a building from 2023 on may take
constexpr int FirstYear = 3;  // "Jahr 0" (the capital paid in) … "Jahr 10" (with the sale)
constexpr int SaleYear = 10;
constexpr int FirstBalance = FirstYear + SaleYear + 1; // the loan left at each year's end
const char *const YearsSheet = "Zehn Jahre";

QByteArray number(int n)
{
    return QByteArray::number(n);
}

// The names of the ten years after tax, made as the calculation makes them, each amount
// rounded to the cent where it is made (and a sum rounded to the cent before it is shared out,
// so that the spreadsheet's binary fractions do not tip a half cent): the loan's balance month by
// month, the interest and repayment of each year, the rent and the costs grown from the year
// before, the AfA, the tax effect, the value at the sale and each year's payment.
void defineTenYears(FormulaNames &names)
{
    const QByteArray sheet = QByteArray("'") + YearsSheet + "'!$";
    names.reference("Anteil_eigen", sheet + columnName(OwnShare) + "1");
    names.reference("AfA_degressiv", sheet + columnName(Degressive) + "1");
    names.reference("Zahlungen",
                    sheet + columnName(FirstYear) + "1:$" + columnName(FirstYear + SaleYear) + "1");
    // The loan's balance at the end of each year is a cell of the row (a chain of names
    // through all 120 months nests deeper than a spreadsheet follows); within the year, month
    // by month: the interest added, rounded, the rate paid; a loan paid off stays at 0.
    names.formula("Zinsfaktor", "1+Zinssatz/12");
    for (int y = 1; y <= SaleYear; ++y) {
        const QByteArray j = number(y);
        names.reference("Restschuld_J" + j, sheet + columnName(FirstBalance + y - 1) + "1");
        names.formula("Saldo_J" + j + "_0",
                      y == 1 ? QByteArray("{Darlehen}") : "Restschuld_J" + number(y - 1));
        // Two months to a name where the month before is even, so that the chain of the year
        // stays short: spreadsheets follow names nested only so deep.
        const auto month = [](const QByteArray &before) {
            return "MAX(ROUND(" + before + "*Zinsfaktor,2)-{Monatsrate},0)";
        };
        for (int m = 1; m <= 12; ++m) {
            const QByteArray before = "Saldo_J" + j + "_" + number(m % 2 == 0 ? m - 2 : m - 1);
            names.formula("Saldo_J" + j + "_" + number(m),
                          m % 2 == 0 ? month(month(before)) : month(before));
        }
        names.formula("Saldo_Ende_J" + j, "IF(ISNUMBER({Kaufpreis}),Saldo_J" + j + "_12,\"\")");
    }
    // The rates of the AfA by the year built (§ 7 EStG); an unknown year takes 2 %.
    names.formula("AfA_Satz", "IF(N({Baujahr})>=2023,IF(AfA_degressiv=\"ja\",0.05,0.03),IF(AND(N({"
                              "Baujahr})>0,{Baujahr}<1925),0.025,0.02))");
    names.formula("AfA_Basis", "ROUND(ROUND({Kaufpreis}+{Nebenkosten},2)*IF(ISNUMBER(Anteil_eigen),"
                               "Anteil_eigen,Gebaeudeanteil),2)");
    names.formula("Buchwert_J0", "AfA_Basis");
    for (int y = 1; y <= SaleYear; ++y) {
        const QByteArray j = number(y), before = number(y - 1);
        const QByteArray first = "Saldo_J" + j + "_0", last = "Restschuld_J" + j;
        // The interest: the year's payments less its repayment while the loan runs, else month
        // by month (the year it is paid off).
        QByteArray months;
        for (int quarter = 0; quarter < 4; ++quarter) {
            QByteArray part;
            for (int m = 3 * quarter; m < 3 * (quarter + 1); ++m)
                part += QByteArray(part.isEmpty() ? "" : "+") + "ROUND(Saldo_J" + j + "_" +
                        number(m) + "*Zinssatz/12,2)";
            const QByteArray name = "Zinsen_J" + j + "_" + number(quarter + 1);
            names.formula(name, part);
            months += (months.isEmpty() ? "" : "+") + name;
        }
        names.formula("Zinsen_J" + j, months);
        names.formula("Zins_J" + j, "IF(" + last + ">0,12*{Monatsrate}-" + first + "+" + last +
                                        ",Zinsen_J" + j + ")");
        names.formula("Tilgung_J" + j, first + "-" + last);
        names.formula("Miete_J" + j, y == 1 ? QByteArray("{Jahresmiete}")
                                            : "ROUND(Miete_J" + before + "*(1+Mietsteigerung),2)");
        names.formula("Fix_J" + j, y == 1 ? QByteArray("ROUND({KostenJahr}-{MietausfallBetrag},2)")
                                          : "ROUND(Fix_J" + before + "*(1+Kostensteigerung),2)");
        names.formula("Kosten_J" + j, "Fix_J" + j + "+ROUND(Miete_J" + j + "*Mietausfall,2)");
        // Degressive: the rate of the book value left; linear: of the basis.
        names.formula("AfA_J" + j, "IF(AfA_Satz=0.05,ROUND(Buchwert_J" + before +
                                       "*0.05,2),ROUND(AfA_Basis*AfA_Satz,2))");
        // The book value left by the degressive AfA: 95 % of the year before's, its half
        // cent rounded down as the AfA's is rounded up. Read once, not twice: a spreadsheet
        // writes each name out where it is read, and a formula holds only so much.
        names.formula("Buchwert_J" + j, "ROUND(Buchwert_J" + before + "*0.95-0.000001,2)");
        names.formula("Steuer_J" + j, "ROUND(-ROUND(Miete_J" + j + "-Kosten_J" + j + "-Zins_J" + j +
                                          "-AfA_J" + j + ",2)*Einkommensteuer,2)");
        names.formula("Wert_J" + j, y == 1 ? QByteArray("ROUND({Kaufpreis}*(1+Wertsteigerung),2)")
                                           : "ROUND(Wert_J" + before + "*(1+Wertsteigerung),2)");
        QByteArray cashFlow =
            "Miete_J" + j + "-Kosten_J" + j + "-Zins_J" + j + "-Tilgung_J" + j + "+Steuer_J" + j;
        if (y == SaleYear)
            cashFlow += "+Wert_J" + j + "-" + last;
        names.formula("Cashflow_J" + j, cashFlow);
        names.formula("Zahlung_J" + j,
                      "IF(ISNUMBER({CashflowNachSteuer}),Cashflow_J" + j + ",\"\")");
    }
    names.formula("Zahlung_J0",
                  "IF(ISNUMBER({CashflowNachSteuer}),-({Eigenkapital}+{Nebenkosten}),\"\")");
}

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
    case Kind::WholePercent:
        return "0%";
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
        for (int k = 0; k <= int(Kind::WholePercent); ++k) {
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
    void tenYears(const CalcSheetWriter::Input &input);

private:
    void check(lxw_error error) { m_ok = m_ok && error == LXW_NO_ERROR; }
    lxw_format *format(Kind kind) const { return m_formats[size_t(kind)]; }
    // One labelled assumption in row, named name; an empty value leaves the cell empty.
    void assumption(lxw_worksheet *sheet, lxw_row_t row, const char *name, const char *label,
                    std::optional<double> value, Kind kind);

    lxw_workbook *m_workbook;
    lxw_format *m_bold;
    lxw_format *m_date;
    std::array<lxw_format *, size_t(Kind::WholePercent) + 1> m_formats{};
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
    assumption(sheet, row++, "Gebaeudeanteil",
               "Gebäudeanteil am Kaufpreis mit Nebenkosten (Basis der AfA), wenn die Zeile keinen "
               "eigenen nennt",
               rate(a.buildingShare), Kind::Rate);
    assumption(sheet, row++, "Einkommensteuer", "Persönlicher Einkommensteuersatz",
               rate(a.incomeTax), Kind::Rate);
    assumption(sheet, row++, "Mietsteigerung", "Steigerung der Kaltmiete pro Jahr",
               rate(a.rentIncrease), Kind::Rate);
    assumption(sheet, row++, "Kostensteigerung",
               "Steigerung der nicht umlegbaren Kosten (ohne Mietausfall) pro Jahr",
               rate(a.costIncrease), Kind::Rate);
    assumption(sheet, row++, "Wertsteigerung",
               "Wertsteigerung pro Jahr bis zum Verkauf nach 10 Jahren", rate(a.valueIncrease),
               Kind::Rate);
    // The choices: empty where the user left them off.
    assumption(sheet, row++, "Mietniveau_Aufschlag",
               "Ohne Ist-Miete: Mietniveau des Kreises statt Sollmiete, Aufschlag Neuvermietung "
               "(leer: aus)",
               a.kreisLevelMarkup ? rate(*a.kreisLevelMarkup) : std::nullopt, Kind::Rate);
    assumption(sheet, row++, "Hausgeld_Anteil",
               "Wohnungen: Hausgeld statt Schätzung, nicht umlegbarer Anteil (leer: aus)",
               a.hausgeldShare ? rate(*a.hausgeldShare) : std::nullopt, Kind::Rate);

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
    FormulaNames names(all, byKey);
    defineTenYears(names);
    for (const auto &[name, formula] : names.names())
        check(workbook_define_name(m_workbook, name.constData(), formula.constData()));
    std::vector<QByteArray> formulas;
    formulas.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const lxw_col_t c = lxw_col_t(FirstFigure + i);
        formulas.push_back(names.cellFormula(all[i].key));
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
            if (value.number)
                check(worksheet_write_formula_num(sheet, row, c, formulas[i].constData(),
                                                  cellFormat,
                                                  CalcFigures::sheetNumber(kind, *value.number)));
            else
                check(worksheet_write_formula_str(sheet, row, c, formulas[i].constData(),
                                                  cellFormat, text.constData()));
        }
        ++row;
    }
    worksheet_freeze_panes(sheet, 1, 2);
    worksheet_autofilter(sheet, 0, 0, row > 1 ? row - 1 : 1, columns - 1);
}

void Sheets::tenYears(const CalcSheetWriter::Input &input)
{
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, YearsSheet);
    if (!sheet) {
        m_ok = false;
        return;
    }
    check(worksheet_write_string(sheet, 0, YearsZeile, "Zeile", m_bold));
    worksheet_set_column(sheet, YearsZeile, YearsZeile, 6, nullptr);
    check(worksheet_write_string(sheet, 0, OwnShare, "Gebäudeanteil eigen", m_bold));
    worksheet_set_column(sheet, OwnShare, OwnShare, 12, nullptr);
    check(worksheet_write_string(sheet, 0, Degressive, "AfA degressiv", m_bold));
    worksheet_set_column(sheet, Degressive, Degressive, 10, nullptr);
    std::array<QByteArray, SaleYear + 1> formulas;
    for (int y = 0; y <= SaleYear; ++y) {
        const lxw_col_t c = lxw_col_t(FirstYear + y);
        formulas[size_t(y)] = "=Zahlung_J" + number(y);
        const QByteArray caption = y == 0          ? QByteArray("Jahr 0 (Eigenkapital)")
                                   : y == SaleYear ? "Jahr " + number(y) + " mit Verkauf"
                                                   : "Jahr " + number(y);
        check(worksheet_write_string(sheet, 0, c, caption.constData(), m_bold));
        worksheet_set_column(sheet, c, c, 13, nullptr);
    }
    std::array<QByteArray, SaleYear> balanceFormulas;
    for (int y = 1; y <= SaleYear; ++y) {
        const lxw_col_t c = lxw_col_t(FirstBalance + y - 1);
        balanceFormulas[size_t(y - 1)] = "=Saldo_Ende_J" + number(y);
        const QByteArray caption = "Restschuld Ende J. " + number(y);
        check(worksheet_write_string(sheet, 0, c, caption.constData(), m_bold));
        worksheet_set_column(sheet, c, c, 13, nullptr);
    }
    lxw_format *money = format(Kind::Money);
    lxw_row_t row = 1;
    for (const CalcSheetWriter::Listing &one : input.listings) {
        const CalcResult &r = one.result;
        const CalcListing &l = one.listing;
        if (one.listRow >= 0)
            check(worksheet_write_number(sheet, row, YearsZeile, one.listRow + 2.0,
                                         format(Kind::Count)));
        if (l.overrides.buildingShare)
            check(worksheet_write_number(sheet, row, OwnShare,
                                         double(l.overrides.buildingShare->units) / Rate::Whole,
                                         format(Kind::Rate)));
        if (l.overrides.degressiveAfa)
            check(worksheet_write_string(sheet, row, Degressive, "ja", nullptr));
        // The payments as the program has them: the capital paid in, each year's cash flow
        // after tax, the last with the sale's proceeds.
        std::array<std::optional<qint64>, SaleYear + 1> paid{};
        const std::vector<CalcYear> years = Calculation::years(r, input.assumptions, SaleYear);
        for (int y = 1; y <= SaleYear; ++y) {
            const lxw_col_t c = lxw_col_t(FirstBalance + y - 1);
            const QByteArray &formula = balanceFormulas[size_t(y - 1)];
            if (y <= int(years.size()))
                check(
                    worksheet_write_formula_num(sheet, row, c, formula.constData(), money,
                                                double(years[size_t(y - 1)].balanceCents) / 100.0));
            else
                check(worksheet_write_formula_str(sheet, row, c, formula.constData(), money, ""));
        }
        if (r.cashFlowAfterTaxCents && r.capitalCents) {
            paid[0] = -*r.capitalCents;
            for (int y = 1; y <= SaleYear && y <= int(years.size()); ++y)
                paid[size_t(y)] = years[size_t(y - 1)].cashFlowAfterTaxCents;
            if (paid[SaleYear] && r.saleValueCents && r.saleBalanceCents)
                *paid[SaleYear] += *r.saleValueCents - *r.saleBalanceCents;
        }
        for (int y = 0; y <= SaleYear; ++y) {
            const lxw_col_t c = lxw_col_t(FirstYear + y);
            const QByteArray &formula = formulas[size_t(y)];
            if (paid[size_t(y)])
                check(worksheet_write_formula_num(sheet, row, c, formula.constData(), money,
                                                  double(*paid[size_t(y)]) / 100.0));
            else
                check(worksheet_write_formula_str(sheet, row, c, formula.constData(), money, ""));
        }
        ++row;
    }
    worksheet_freeze_panes(sheet, 1, 1);
}

} // namespace

bool CalcSheetWriter::add(lxw_workbook *workbook, const Input &input, const ListSheet &list)
{
    Sheets sheets(workbook);
    sheets.assumptions(input);
    sheets.calculation(input, list);
    sheets.tenYears(input);
    return sheets.ok();
}

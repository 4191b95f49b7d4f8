/*
 * Writes two worksheets into a libxlsxwriter workbook. "Annahmen" holds the calculation's
 * assumptions, each under a workbook-wide defined name, followed by the Länder's transfer-tax
 * table. "Kalkulation" holds one row per listing: the listing's inputs as plain values, then every
 * figure as a formula over those names and the same row's other columns. Each formula cell carries
 * the program's own result as its cached value, so the file shows figures before a spreadsheet
 * recalculates. Column formulas are parsed once into Templates and filled in per row; every
 * write's error flows into Sheets::ok().
 */
#include "lists/CalcSheetWriter.h"

#include "calc/CalcSteps.h"
#include "calc/Calculation.h"
#include "calc/TransferTaxTable.h"

#include <xlsxwriter.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// The columns of "Kalkulation": first the listing's inputs as values, then every figure as a
// formula. Formulas name other columns as {Key} (the cell of that column in the same row).
enum Col
{
    // Each enumerator's value is its column index (Zeile is column A), and columns() must list its
    // entries in exactly this order, because a formula's {Key} is turned into the letter of the
    // column found at that index.
    Zeile,
    Titel,
    Plz,
    LandName,
    Objektart,
    Einheiten,
    EinheitenQuelle,
    Preis,
    Garage,
    MieteIst,
    Mietbasis,
    Flaeche,
    Baujahr,
    ProvisionArt,
    ProvisionAngabe,
    // Purchase price including the garage; most figures depend on this column having a number.
    Kaufpreis,
    Steuersatz,
    Steuer,
    NotarBetrag,
    Provisionssatz,
    Provision,
    Nebenkosten,
    NebenkostenSatz,
    Gesamt,
    Eigenkapital,
    Darlehen,
    Monatsrate,
    Zins,
    TilgungBetrag,
    Miete,
    Jahresmiete,
    Alter,
    InstandhaltungSatz,
    Instandhaltung,
    Verwaltung,
    MietausfallBetrag,
    KostenJahr,
    KostenMonat,
    Faktor,
    Nettorendite,
    Cashflow,
    EkRendite,
    // The two price limits: raw estimates that the target columns after them refine to whole
    // euros.
    GrenzeRendite,
    GrenzeCashflow,
    // ZielRendite, ZielCashflow and ZielFaktor must stay next to each other, because Zielpreis
    // reads them as one range.
    ZielRendite,
    ZielCashflow,
    ZielFaktor,
    Zielpreis,
    // The number of columns; it sizes every per-column array.
    ColumnCount
};

// Sheets uses each value as an index into its formats and loops up to Hundredths, so Hundredths
// must stay the last kind.
enum class Kind
{
    // Text has no number format.
    Text,
    Whole,     // a count or a year
    Euro,      // whole euro
    Cents,     // euro and cent
    RateKind,  // a rate to a thousandth of a per cent
    Yield,     // a per cent to two decimals
    Area,      // m²
    Hundredths // the price factor
};

struct Column
{
    // The name a formula uses as {key}; it has to be unique among the columns.
    const char *key;
    const char *caption;
    Kind kind;
    // Column width as passed to worksheet_set_column.
    double width;
    QByteArray formula; // empty: an input, written as a value
};

// The texts of a target price that no price, or every price, meets: as the steps say them.
const char *const NoPriceText = "bei keinem Preis erreicht";
// Both texts appear inside the formulas and as cached results in target(), so a cached value
// matches what its formula yields.
const char *const AnyPriceText = "bei jedem Preis erreicht";

// The program's limit of a price, in whole euro.
const QByteArray MaxPrice = QByteArray::number(Calculation::MaxPriceEuro);

// The purchase price at the estimate of column limit (whole euro) with the garage.
QByteArray priceAt(const char *limit)
{
    // Adds the garage back onto a limit that excludes it; N() makes an empty garage cell count as
    // 0, e.g. a limit of 200000 with a garage of 15000 gives 215000.
    return QByteArray("({") + limit + "}+N({Garage}))";
}

// The commission's terms as the row's inputs give them: "ProvisionArt" names the form
// ("Satz", "Betrag", "Monatsmieten", each maybe "zzgl. MwSt.", or "keine"; empty where the
// exposé says nothing), "ProvisionAngabe" its figure. Monthly rents without any rent, and an
// exposé that says nothing, take the default rate of the kind of property.
const QByteArray MonthsUsable = "AND(LEFT({ProvisionArt},4)=\"Mona\",ISNUMBER({Miete}))";
// A commission that stays whatever the price: none, an amount, monthly rents.
const QByteArray FixedCommission =
    "OR({ProvisionArt}=\"keine\",LEFT({ProvisionArt},6)=\"Betrag\"," + MonthsUsable + ")";
const QByteArray VatFactor =
    "IF(AND(ISNUMBER(SEARCH(\"zzgl\",{ProvisionArt})),OR(LEFT({ProvisionArt},4)<>\"Mona\","
    "ISNUMBER({Miete}))),1." +
    QByteArray::number(Commission::VatPercent) + ",1)";
// The rate a commission by rate takes, before VAT: the exposé's, else the default.
const QByteArray StatedRate = "IF(LEFT({ProvisionArt},4)=\"Satz\",{ProvisionAngabe},IF({"
                              "Objektart}=\"sonstiges\",Provision_sonstige,"
                              "Provision_Wohnung_Haus))";

// Whether the net yield is met at that price: the net rent at least the target share of the
// price and its side costs, each rounded to the cent as the steps round them.
QByteArray meetsYield()
{
    // The candidate price is built from the GrenzeRendite cell of the same row.
    const QByteArray x = priceAt("GrenzeRendite");
    // Tax, notary and a proportional commission are each rounded to the cent at the candidate
    // price, as the Steuer, NotarBetrag and Provision columns round them; a fixed commission is
    // taken as the row's Provision value.
    return "ROUND({Jahresmiete}-{KostenJahr},2)>=Ziel_Nettorendite*(" + x + "+ROUND(" + x +
           "*{Steuersatz},2)+ROUND(" + x + "*Notar,2)+IF(" + FixedCommission +
           ",{Provision},ROUND(" + x + "*" + StatedRate + "*" + VatFactor + ",2)))";
}

// Whether the cash flow is met at that price: the month's rate on its loan (price less the
// equity, rounded to the cent) no more than the room the rent leaves.
QByteArray meetsCashFlow()
{
    // The candidate price is built from the GrenzeCashflow cell of the same row.
    const QByteArray x = priceAt("GrenzeCashflow");
    // The equity is clamped between 0 and the price, as in the Eigenkapital column, and the rate
    // is rounded to the cent, as in Monatsrate.
    return "ROUND((" + x + "-MIN(MAX(ROUND(" + x + "*Eigenkapitalquote,2),0)," + x +
           "))*(Zinssatz+Tilgung)/12,2)<=ROUND({Miete}-{KostenMonat}-Ziel_Cashflow,2)";
}

// The target price from the estimate in column limit: the highest whole euro that the steps'
// rounding can still let meet the target. The rounding moves the exact limit by less than
// half a euro either way, so every price a euro below the estimate meets it: the estimate when
// it meets the target, else the euro below.
QByteArray highestOf(const char *limit, QByteArray (*meets)())
{
    // The limit cell as a formula reference.
    const QByteArray f = QByteArray("{") + limit + "}";
    // A limit above MaxPrice gives AnyPriceText; a limit of at least 1 that meets the target gives
    // the limit itself; otherwise the euro below, as long as that is still at least 1. E.g. 239000
    // failing the check gives 238999; 1 failing gives NoPriceText.
    return "IF(" + f + ">" + MaxPrice + ",\"" + AnyPriceText + "\",IF(AND(" + f + ">=1," + meets() +
           ")," + f + ",IF(" + f + "-1>=1," + f + "-1,\"" + NoPriceText + "\")))";
}

// Built once, on the first call, and shared by every later row and workbook.
const std::array<Column, ColumnCount> &columns()
{
    // NoPriceText and AnyPriceText quoted as formula string literals.
    static const QByteArray keiner = QByteArray("\"") + NoPriceText + "\"";
    static const QByteArray jeder = QByteArray("\"") + AnyPriceText + "\"";
    // Monthly room the rent leaves for the loan's rate once costs and the target cash flow are
    // taken off; the same expression as in meetsCashFlow.
    static const QByteArray room = "ROUND({Miete}-{KostenMonat}-Ziel_Cashflow,2)";
    // Yearly rate per euro of price; zero or less means the loan costs nothing per euro, so every
    // price meets the cash-flow target.
    static const QByteArray perEuro = "(1-Eigenkapitalquote)*(Zinssatz+Tilgung)";
    // The price, garage excluded, at which price over yearly rent equals the target factor.
    static const QByteArray factorLimit = "Ziel_Faktor*{Jahresmiete}-N({Garage})";
    // The range of the three target-price cells, read by COUNTIF, COUNT and MIN in Zielpreis.
    static const QByteArray targets = "{ZielRendite}:{ZielFaktor}";
    // Most formulas begin with ISNUMBER({Kaufpreis}) and yield "" otherwise, so a row whose Preis
    // is empty, 0 or above MaxPrice shows only its inputs. Later figures test earlier ones in the
    // same way, so a missing rent, area or tax rate empties everything that depends on it. Miete
    // prefers a positive MieteIst over Sollmiete_m2 times Fläche; Instandhaltung picks its rate by
    // age (32 and over, 22 and over, else under 22), and an unknown age takes the ab_32 rate.
    static const std::array<Column, ColumnCount> all = {{
        {"Zeile", "Zeile", Kind::Whole, 6, {}},
        {"Titel", "Titel", Kind::Text, 30, {}},
        {"Plz", "PLZ", Kind::Text, 7, {}},
        {"LandName", "Land", Kind::Text, 20, {}},
        {"Objektart", "Objektart", Kind::Text, 15, {}},
        {"Einheiten", "Einheiten", Kind::Whole, 9, {}},
        {"EinheitenQuelle", "Einheiten laut", Kind::Text, 12, {}},
        {"Preis", "Kaufpreis", Kind::Euro, 13, {}},
        {"Garage", "Garage", Kind::Euro, 10, {}},
        {"MieteIst", "Kaltmiete Ist", Kind::Cents, 12, {}},
        {"Mietbasis", "Miete Ist/Soll", Kind::Text, 12, {}},
        {"Flaeche", "Wohnfläche", Kind::Area, 11, {}},
        {"Baujahr", "Baujahr", Kind::Whole, 8, {}},
        {"ProvisionArt", "Provision Art", Kind::Text, 14, {}},
        {"ProvisionAngabe", "Provision laut Exposé", Kind::RateKind, 11, {}},
        {"Kaufpreis", "Kaufpreis mit Garage", Kind::Euro, 13,
         "IF(AND(N({Preis})>0,N({Preis})<=" + MaxPrice + "),{Preis}+N({Garage}),\"\")"},
        {"Steuersatz", "Grunderwerbsteuer %", Kind::RateKind, 11,
         "IF(ISNUMBER({Kaufpreis}),IFERROR(VLOOKUP({LandName},Grunderwerbsteuer,2,FALSE),"
         "IF(ISNUMBER(GrESt_Einstellungen),GrESt_Einstellungen,\"\")),\"\")"},
        {"Steuer", "Grunderwerbsteuer", Kind::Cents, 13,
         "IF(ISNUMBER({Steuersatz}),ROUND({Kaufpreis}*{Steuersatz},2),\"\")"},
        {"NotarBetrag", "Notar und Grundbuch", Kind::Cents, 13,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Kaufpreis}*Notar,2),\"\")"},
        // The commission's share of the purchase: its rate, else the amount's share.
        {"Provisionssatz", "Provision %", Kind::RateKind, 11,
         "IF(ISNUMBER({Kaufpreis}),IF(AND(NOT(" + FixedCommission + ")," + VatFactor + "=1)," +
             StatedRate + ",ROUND({Provision}/{Kaufpreis},5)),\"\")"},
        {"Provision", "Provision", Kind::Cents, 13,
         "IF(ISNUMBER({Kaufpreis}),IF({ProvisionArt}=\"keine\",0,ROUND(IF(LEFT({ProvisionArt},"
         "6)=\"Betrag\",{ProvisionAngabe},IF(" +
             MonthsUsable + ",{ProvisionAngabe}*{Miete},{Kaufpreis}*" + StatedRate + "))*" +
             VatFactor + ",2)),\"\")"},
        {"Nebenkosten", "Kaufnebenkosten", Kind::Cents, 14,
         "IF(ISNUMBER({Steuer}),{Steuer}+{NotarBetrag}+{Provision},\"\")"},
        {"NebenkostenSatz", "Kaufnebenkosten %", Kind::RateKind, 11,
         "IF(ISNUMBER({Steuer}),{Steuersatz}+Notar+{Provisionssatz},\"\")"},
        {"Gesamt", "Gesamtinvestition", Kind::Cents, 15,
         "IF(ISNUMBER({Nebenkosten}),{Kaufpreis}+{Nebenkosten},\"\")"},
        {"Eigenkapital", "Eigenkapital", Kind::Cents, 13,
         "IF(ISNUMBER({Kaufpreis}),MIN(MAX(ROUND({Kaufpreis}*Eigenkapitalquote,2),0),"
         "{Kaufpreis}),\"\")"},
        {"Darlehen", "Darlehen", Kind::Cents, 14,
         "IF(ISNUMBER({Kaufpreis}),{Kaufpreis}-{Eigenkapital},\"\")"},
        {"Monatsrate", "Rate/Monat", Kind::Cents, 11,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Darlehen}*(Zinssatz+Tilgung)/12,2),\"\")"},
        {"Zins", "Zins 1. Monat", Kind::Cents, 11,
         "IF(ISNUMBER({Kaufpreis}),ROUND({Darlehen}*Zinssatz/12,2),\"\")"},
        {"TilgungBetrag", "Tilgung 1. Monat", Kind::Cents, 11,
         "IF(ISNUMBER({Kaufpreis}),{Monatsrate}-{Zins},\"\")"},
        {"Miete", "Kaltmiete/Monat", Kind::Cents, 12,
         "IF(ISNUMBER({Kaufpreis}),IF(N({MieteIst})>0,{MieteIst},IF(AND(N({Flaeche})>0,"
         "N(Sollmiete_m2)>0),ROUND(Sollmiete_m2*{Flaeche},2),\"\")),\"\")"},
        {"Jahresmiete", "Kaltmiete/Jahr", Kind::Cents, 12, "IF(ISNUMBER({Miete}),{Miete}*12,\"\")"},
        {"Alter", "Alter", Kind::Whole, 6,
         "IF(AND(ISNUMBER({Kaufpreis}),N({Baujahr})>0),MAX(YEAR(Stichtag)-{Baujahr},0),\"\")"},
        {"InstandhaltungSatz", "Instandhaltung/m²", Kind::Cents, 11,
         "IF(ISNUMBER({Kaufpreis}),IF(ISNUMBER({Alter}),IF({Alter}>=32,Instandhaltung_ab_32,"
         "IF({Alter}>=22,Instandhaltung_ab_22,Instandhaltung_unter_22)),Instandhaltung_ab_32),"
         "\"\")"},
        {"Instandhaltung", "Instandhaltung/Jahr", Kind::Cents, 12,
         "IF(AND(ISNUMBER({Kaufpreis}),N({Flaeche})>0),ROUND({Flaeche}*{InstandhaltungSatz},2),"
         "\"\")"},
        {"Verwaltung", "Verwaltung/Jahr", Kind::Cents, 12,
         "IF(ISNUMBER({Kaufpreis}),MAX(N({Einheiten}),1)*IF({Objektart}=\"Wohnung\","
         "Verwaltung_Wohnung,Verwaltung_sonstige),\"\")"},
        {"MietausfallBetrag", "Mietausfall/Jahr", Kind::Cents, 12,
         "IF(ISNUMBER({Jahresmiete}),ROUND({Jahresmiete}*Mietausfall,2),\"\")"},
        {"KostenJahr", "Nicht umlegbar/Jahr", Kind::Cents, 12,
         "IF(AND(ISNUMBER({Jahresmiete}),ISNUMBER({Instandhaltung})),"
         "{Instandhaltung}+{Verwaltung}+{MietausfallBetrag},\"\")"},
        {"KostenMonat", "Nicht umlegbar/Monat", Kind::Cents, 12,
         "IF(ISNUMBER({KostenJahr}),ROUND({KostenJahr}/12,2),\"\")"},
        {"Faktor", "Faktor", Kind::Hundredths, 8,
         "IF(ISNUMBER({Jahresmiete}),ROUND({Kaufpreis}/{Jahresmiete},2),\"\")"},
        {"Nettorendite", "Nettorendite", Kind::Yield, 11,
         "IF(AND(ISNUMBER({KostenJahr}),ISNUMBER({Gesamt})),"
         "ROUND(({Jahresmiete}-{KostenJahr})/{Gesamt},4),\"\")"},
        {"Cashflow", "Cashflow/Monat", Kind::Cents, 12,
         "IF(ISNUMBER({KostenMonat}),{Miete}-{KostenMonat}-{Monatsrate},\"\")"},
        {"EkRendite", "EK-Rendite", Kind::Yield, 10,
         "IF(AND(ISNUMBER({Cashflow}),ISNUMBER({Nebenkosten})),IF({Eigenkapital}+{Nebenkosten}>0,"
         "ROUND(({Cashflow}+{TilgungBetrag})*12/({Eigenkapital}+{Nebenkosten}),4),\"\"),\"\")"},
        // The highest whole-euro prices that may meet the targets: the exact limits without the
        // steps' rounding, raised by the most that rounding can move them (1,5 ct of side costs;
        // half a cent of the rate, spread over the loan's share of the price).
        {"GrenzeRendite", "Preisgrenze Nettorendite", Kind::Euro, 13,
         "IF(AND(ISNUMBER({Kaufpreis}),N(Ziel_Nettorendite)>0,ISNUMBER({KostenJahr}),"
         "ISNUMBER({NebenkostenSatz})),IF(ROUND({Jahresmiete}-{KostenJahr},2)>0,"
         "INT((ROUND({Jahresmiete}-{KostenJahr},2)/Ziel_Nettorendite-IF(" +
             FixedCommission + ",{Provision},0))/(1+{Steuersatz}+Notar+IF(" + FixedCommission +
             ",0," + StatedRate + "*" + VatFactor + "))-N({Garage})+0.015),\"\"),\"\")"},
        {"GrenzeCashflow", "Preisgrenze Cashflow", Kind::Euro, 13,
         "IF(AND(ISNUMBER({Kaufpreis}),ISNUMBER(Ziel_Cashflow),ISNUMBER({KostenMonat})),IF(AND(" +
             room + ">=0," + perEuro + ">0),INT(((" + room +
             "+0.005)*12/(Zinssatz+Tilgung)+0.005)/(1-Eigenkapitalquote)-N({Garage})),\"\"),"
             "\"\")"},
        {"ZielRendite", "Zielpreis Nettorendite", Kind::Euro, 13,
         "IF(AND(ISNUMBER({Kaufpreis}),N(Ziel_Nettorendite)>0),IF(AND(ISNUMBER({KostenJahr}),"
         "ISNUMBER({NebenkostenSatz})),IF(ISNUMBER({GrenzeRendite})," +
             highestOf("GrenzeRendite", meetsYield) + "," + keiner + "),\"\"),\"\")"},
        {"ZielCashflow", "Zielpreis Cashflow", Kind::Euro, 13,
         "IF(AND(ISNUMBER({Kaufpreis}),ISNUMBER(Ziel_Cashflow)),IF(ISNUMBER({KostenMonat}),IF(" +
             room + "<0," + keiner + ",IF(" + perEuro + "<=0," + jeder + "," +
             highestOf("GrenzeCashflow", meetsCashFlow) + ")),\"\"),\"\")"},
        {"ZielFaktor", "Zielpreis Faktor", Kind::Euro, 13,
         "IF(AND(ISNUMBER({Kaufpreis}),N(Ziel_Faktor)>0),IF(ISNUMBER({Jahresmiete}),IF(" +
             factorLimit + ">" + MaxPrice + "," + jeder + ",IF(INT(ROUND(" + factorLimit +
             ",4))>=1,INT(ROUND(" + factorLimit + ",4))," + keiner + ")),\"\"),\"\")"},
        // The lowest price meets every target; one that no price meets, or one without its
        // figures, decides the whole.
        {"Zielpreis", "Zielpreis", Kind::Euro, 13,
         "IF(ISNUMBER({Kaufpreis}),IF(COUNTIF(" + targets + "," + keiner + ")>0," + keiner +
             ",IF(OR(AND(N(Ziel_Nettorendite)>0,{ZielRendite}=\"\"),AND(ISNUMBER(Ziel_Cashflow),"
             "{ZielCashflow}=\"\"),AND(N(Ziel_Faktor)>0,{ZielFaktor}=\"\")),\"\",IF(COUNT(" +
             targets + ")>0,MIN(" + targets + "),IF(COUNTIF(" + targets + "," + jeder + ")>0," +
             jeder + ",\"\")))),\"\")"},
    }};
    // A reference to the static array, valid for the whole program run.
    return all;
}

// Letters of a 0-based column index in the spreadsheet's base-26 scheme without a zero digit: 0
// gives "A", 25 gives "Z", 26 gives "AA"; 27 starts with c = 28, whose (c - 1) % 26 = 1 gives 'B',
// then c = 1 gives 'A', so "AB".
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

QByteArray columnKey(int c)
{
    // Linear lookup is enough, since Template calls it only while parsing, once per formula.
    return columns()[size_t(c)].key;
}

// A formula split once into its text and the columns it names, so that each row only joins
// the pieces with its row number.
struct Template
{
    // The text pieces between column references; texts[i] comes before columns[i], and the last
    // piece follows the last reference.
    QList<QByteArray> texts; // one more than columns
    // Column letters without a row, e.g. "H" for Preis.
    QList<QByteArray> columns;

    // A '{' with a '}' after it starts a reference; every other character, including a '{' with no
    // closing brace, is copied as text. E.g. "IF({Preis}>0,1)" gives texts "IF(" and ">0,1)"
    // around the column "H".
    explicit Template(const QByteArray &formula)
    {
        QByteArray text;
        for (qsizetype i = 0; i < formula.size(); ++i) {
            const qsizetype end = formula.indexOf('}', i);
            if (formula.at(i) != '{' || end < 0) {
                text += formula.at(i);
                continue;
            }
            const QByteArray key = formula.mid(i + 1, end - i - 1);
            int found = -1;
            for (int c = 0; c < ColumnCount && found < 0; ++c)
                found = key == columnKey(c) ? c : -1;
            // An unknown key is caught here in debug builds.
            Q_ASSERT(found >= 0);
            texts.append(text);
            columns.append(columnName(found));
            text.clear();
            // Continues after the closing brace, since the loop's increment steps past it.
            i = end;
        }
        // The text after the last reference, or the whole formula when it names no column.
        texts.append(text);
    }

    // Into a buffer kept from cell to cell, so that a row's formulas allocate nothing.
    void forRow(const QByteArray &row, std::string &out) const
    {
        // assign and append reuse the buffer's capacity, so a row of cells allocates only once the
        // buffer is large enough.
        out.assign(texts.first().constData(), size_t(texts.first().size()));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            out.append(columns.at(i).constData(), size_t(columns.at(i).size()));
            // The same row number follows every column letter, so "H" becomes "H5" in the sheet's
            // fifth row.
            out.append(row.constData(), size_t(row.size()));
            out.append(texts.at(i + 1).constData(), size_t(texts.at(i + 1).size()));
        }
    }
};

// A cell's stored result: nothing, a number or a text.
struct Cached
{
    enum class Type
    {
        Empty,
        Number,
        Text
    } type = Type::Empty;
    double number = 0;
    QByteArray text;

    // A number cached as it stands.
    static Cached of(double value) { return {Type::Number, value, {}}; }
    // Cents to euros: 23950 becomes 239.5.
    static Cached cents(qint64 value) { return of(double(value) / 100.0); }
    // A Rate as a fraction of Rate::Whole, which the percent formats display times 100.
    static Cached rate(Rate value) { return of(double(value.units) / double(Rate::Whole)); }
    template <typename T> static Cached cents(const std::optional<T> &value)
    {
        // An absent value leaves the cell's result empty.
        return value ? cents(*value) : Cached();
    }
    static Cached ofText(const QString &value)
    {
        // An empty text is treated like no text, so no empty string is written as a cell's value.
        return value.isEmpty() ? Cached() : Cached{Type::Text, 0, value.toUtf8()};
    }
};

// The program's target price as the matching target column caches it.
Cached target(const TargetPrice &t)
{
    switch (t.status) {
    case TargetPrice::Status::Price:
        return Cached::of(double(t.euro));
    case TargetPrice::Status::Unreachable:
        return Cached{Cached::Type::Text, 0, NoPriceText};
    case TargetPrice::Status::NoLimit:
        return Cached{Cached::Type::Text, 0, AnyPriceText};
    case TargetPrice::Status::NoFigures:
    case TargetPrice::Status::NotSet:
        break;
    }
    // NoFigures and NotSet cache nothing, matching the "" their formulas yield.
    return {};
}

// These texts must match the formulas' comparisons: "Wohnung" selects Verwaltung_Wohnung,
// "sonstiges" selects Provision_sonstige, and "Einfamilienhaus" falls to Provision_Wohnung_Haus
// and Verwaltung_sonstige.
QString typeText(ObjectType type)
{
    switch (type) {
    case ObjectType::Flat:
        return QStringLiteral("Wohnung");
    case ObjectType::SingleFamilyHouse:
        return QStringLiteral("Einfamilienhaus");
    case ObjectType::Other:
        break;
    }
    return QStringLiteral("sonstiges");
}

// The form of the commission as "ProvisionArt" names it; empty where the exposé says nothing.
QString commissionFormText(const Commission &c, const std::optional<Rate> &own)
{
    // The suffix that VatFactor looks for with SEARCH("zzgl").
    const QString vat = c.plusVat ? QStringLiteral(" zzgl. MwSt.") : QString();
    switch (c.kind) {
    case Commission::Kind::None:
        return QStringLiteral("keine");
    case Commission::Kind::Rate:
        // The user's own rate carries no VAT suffix, so VatFactor stays 1; it still begins with
        // "Satz", so StatedRate takes ProvisionAngabe.
        return own ? QStringLiteral("Satz (eigene Angabe)") : QStringLiteral("Satz") + vat;
    case Commission::Kind::Amount:
        return QStringLiteral("Betrag") + vat;
    case Commission::Kind::MonthlyRents:
        return QStringLiteral("Monatsmieten") + vat;
    case Commission::Kind::Unknown:
        break;
    }
    // An unknown commission gives an empty form, which is neither fixed nor "Satz", so the
    // formulas take the default rate of the kind of property.
    return QString();
}

// The figure of the commission: a rate, euro, or monthly rents.
Cached commissionFigure(const Commission &c)
{
    switch (c.kind) {
    case Commission::Kind::Rate:
        return Cached::rate(c.rate);
    case Commission::Kind::Amount:
        return Cached::cents(c.cents);
    case Commission::Kind::MonthlyRents:
        // Hundredths of a month: 250 becomes 2.5 monthly rents.
        return Cached::of(double(c.monthsHundredths) / 100.0);
    case Commission::Kind::None:
    case Commission::Kind::Unknown:
        break;
    }
    return Cached();
}

// The number format of the commission's figure.
Kind commissionFigureKind(const Commission &c)
{
    // Chooses the format of the ProvisionAngabe cell according to what the figure is; a rate, as
    // well as a form without a figure, keeps the rate format.
    switch (c.kind) {
    case Commission::Kind::Amount:
        return Kind::Cents;
    case Commission::Kind::MonthlyRents:
        return Kind::Hundredths;
    default:
        break;
    }
    return Kind::RateKind;
}

// The rent the listing states (the user's own before the exposé's), in cents; 0 for none.
qint64 statedRentCents(const CalcListing &l)
{
    // A value that is zero or negative counts as no rent, whether from the user or from the
    // exposé.
    if (l.overrides.coldRentCents && *l.overrides.coldRentCents > 0)
        return *l.overrides.coldRentCents;
    return l.coldRentCents && *l.coldRentCents > 0 ? *l.coldRentCents : 0;
}

// Names where the Miete formula will take the rent from, in the formula's own order: the user's
// rent, the exposé's, then Sollmiete_m2 times the area when both are positive; empty when there is
// none.
QString rentBasisText(const CalcListing &l, qint64 targetRentPerSqmCents)
{
    if (l.overrides.coldRentCents && *l.overrides.coldRentCents > 0)
        return QStringLiteral("eigene");
    if (statedRentCents(l) > 0)
        return QStringLiteral("Ist");
    if (l.livingAreaCentiSqm > 0 && targetRentPerSqmCents > 0)
        return QStringLiteral("Soll");
    return QString();
}

// The stored result of every column of one listing's row: its inputs and the program's figures.
std::array<Cached, ColumnCount> rowValues(const CalcSheetWriter::Listing &one,
                                          const CalcSheetWriter::Input &input, const QString &title)
{
    const CalcListing &l = one.listing;
    const CalcResult &r = one.result;
    const CalcAssumptions &a = input.assumptions;
    std::array<Cached, ColumnCount> v;
    // listRow is 0-based; with the header row and 1-based rows, list row 0 becomes sheet row 2.
    if (one.listRow >= 0)
        v[Zeile] = Cached::of(one.listRow + 2.0);
    v[Titel] = Cached::ofText(title);
    v[Plz] = Cached::ofText(l.postCode.trimmed());
    v[LandName] = Cached::ofText(Laender::name(r.land));
    v[Objektart] = Cached::ofText(typeText(l.type));
    // At least one unit, as the Verwaltung formula's MAX(N({Einheiten}),1) counts it.
    v[Einheiten] = Cached::of(std::max(l.units, 1));
    // The source of the unit count is shown only for more than one unit.
    if (l.units > 1)
        v[EinheitenQuelle] = Cached::ofText(
            CalcSteps::sourceText(l.unitsEstimated ? InputSource::Estimated : InputSource::Expose));
    if (l.priceEuro > 0)
        v[Preis] = Cached::of(double(l.priceEuro));
    if (l.garagePriceEuro > 0)
        v[Garage] = Cached::of(double(std::min(l.garagePriceEuro, Calculation::MaxPriceEuro)));
    if (statedRentCents(l) > 0)
        v[MieteIst] = Cached::cents(statedRentCents(l));
    v[Mietbasis] = Cached::ofText(rentBasisText(l, input.context.targetRentPerSqmCents));
    if (l.livingAreaCentiSqm > 0)
        v[Flaeche] = Cached::cents(l.livingAreaCentiSqm);
    if (l.yearBuilt > 0)
        v[Baujahr] = Cached::of(l.yearBuilt);
    const Commission stated =
        l.overrides.commission ? Commission::ofRate(*l.overrides.commission) : l.commission;
    v[ProvisionArt] = Cached::ofText(commissionFormText(stated, l.overrides.commission));
    v[ProvisionAngabe] = commissionFigure(stated);
    // Without a price only the inputs carry values; every figure's formula yields "" in that case,
    // and so do their cached results.
    if (r.has(CalcGap::NoPrice))
        return v;

    v[Kaufpreis] = Cached::cents(r.purchaseCents);
    // Tax rate, tax and the side-cost rate are only cached when side costs exist, since without a
    // Land rate and a settings rate their formulas yield "".
    if (r.sideCostsCents) {
        v[Steuersatz] = Cached::rate(r.taxRate);
        v[Steuer] = Cached::cents(r.taxCents);
        v[NebenkostenSatz] = Cached::rate(*r.sideCostsRate);
    }
    v[NotarBetrag] = Cached::cents(r.notaryCents);
    v[Provisionssatz] = Cached::rate(r.commissionRate);
    v[Provision] = Cached::cents(r.commissionCents);
    v[Nebenkosten] = Cached::cents(r.sideCostsCents);
    v[Gesamt] = Cached::cents(r.totalInvestmentCents);
    v[Eigenkapital] = Cached::cents(r.equityCents);
    v[Darlehen] = Cached::cents(r.loanCents);
    v[Monatsrate] = Cached::cents(r.monthlyRateCents);
    v[Zins] = Cached::cents(r.firstInterestCents);
    v[TilgungBetrag] = Cached::cents(r.firstRepaymentCents);
    const bool hasRent = r.rentBasis != RentBasis::None;
    // The net figures also need an area, since KostenJahr requires the Instandhaltung column,
    // which needs a positive Fläche.
    const bool hasNet = hasRent && r.areaCentiSqm > 0;
    if (hasRent) {
        v[Miete] = Cached::cents(r.monthlyRentCents);
        v[Jahresmiete] = Cached::cents(r.yearlyRentCents);
        v[MietausfallBetrag] = Cached::cents(r.rentLossCents);
    }
    if (r.yearBuilt > 0)
        v[Alter] = Cached::of(r.age);
    v[InstandhaltungSatz] = Cached::cents(r.maintenancePerSqmCents);
    if (r.areaCentiSqm > 0)
        v[Instandhaltung] = Cached::cents(r.maintenanceCents);
    v[Verwaltung] = Cached::cents(r.managementCents);
    if (hasNet) {
        v[KostenJahr] = Cached::cents(r.costsYearlyCents);
        v[KostenMonat] = Cached::cents(r.costsMonthlyCents);
    }
    if (r.priceFactorHundredths)
        v[Faktor] = Cached::of(double(*r.priceFactorHundredths) / 100.0);
    if (r.netYieldBasisPoints)
        v[Nettorendite] = Cached::of(double(*r.netYieldBasisPoints) / 10000.0);
    v[Cashflow] = Cached::cents(r.cashFlowCents);
    if (r.equityReturnBasisPoints)
        v[EkRendite] = Cached::of(double(*r.equityReturnBasisPoints) / 10000.0);

    // The estimates, as their formulas make them.
    const long double garage = r.garageCents / 100.0L;
    const long double net = (r.yearlyRentCents - r.costsYearlyCents) / 100.0L;
    // The same guards as the formula: a positive target yield, net costs known, a side-cost rate
    // known, and a positive net rent.
    if (a.targetNetYield && a.targetNetYield->units > 0 && hasNet && r.sideCostsRate && net > 0) {
        const long double y = a.targetNetYield->units / (long double)Rate::Whole;
        const Commission &c = r.commission;
        // A fixed commission (none, an amount or monthly rents) is taken off the rent-backed total
        // as euros, while a proportional one joins the side-cost rate s.
        const long double fixed = c.isProportional() ? 0 : r.commissionCents / 100.0L;
        long double s = (r.taxRate.units + r.notaryRate.units) / (long double)Rate::Whole;
        if (c.isProportional())
            s += c.rate.units / (long double)Rate::Whole *
                 (c.plusVat ? 100 + Commission::VatPercent : 100) / 100.0L;
        v[GrenzeRendite] =
            Cached::of(double(std::floor((net / y - fixed) / (1 + s) - garage + 0.015L)));
    }
    // The share of the price financed by the loan and the yearly rate per euro of loan, both as
    // fractions.
    const long double loanShare = (Rate::Whole - a.equityShare.units) / (long double)Rate::Whole;
    const long double annuity = (a.interest.units + a.repayment.units) / (long double)Rate::Whole;
    // Mirrors the formula's guards: a cash-flow target, net costs known, and a positive rate per
    // euro of price.
    if (a.targetCashFlowCents && hasNet && loanShare * annuity > 0) {
        const long double room =
            (r.monthlyRentCents - r.costsMonthlyCents - *a.targetCashFlowCents) / 100.0L;
        // A negative room leaves the limit empty, and ZielCashflow then shows NoPriceText. E.g.
        // room 100, annuity 0.06, loanShare 0.8: (100.005 × 12 / 0.06 + 0.005) / 0.8 = 25001.26,
        // giving 25001.
        if (room >= 0)
            v[GrenzeCashflow] = Cached::of(
                double(std::floor(((room + 0.005L) * 12 / annuity + 0.005L) / loanShare - garage)));
    }
    // The target prices come from the program's own results rather than from the limits above.
    v[ZielRendite] = target(r.targetNetYield);
    v[ZielCashflow] = target(r.targetCashFlow);
    v[ZielFaktor] = target(r.targetPriceFactor);
    v[Zielpreis] = target(r.targetPrice);
    return v;
}

// Spreadsheet number-format codes; "0.0##%" shows a rate with one to three decimals of a percent.
const char *numberFormat(Kind kind)
{
    switch (kind) {
    case Kind::Whole:
        return "0";
    case Kind::Euro:
        return "#,##0 \"€\"";
    case Kind::Cents:
        return "#,##0.00 \"€\"";
    case Kind::RateKind:
        return "0.0##%";
    case Kind::Yield:
        return "0.00%";
    case Kind::Area:
        return "#,##0.00 \"m²\"";
    case Kind::Hundredths:
        return "0.00";
    case Kind::Text:
        break;
    }
    // Text cells get no number format.
    return nullptr;
}

// Holds the formats, created once per workbook, and an ok flag that turns false at the first
// failed call and never turns true again.
class Sheets
{
public:
    explicit Sheets(lxw_workbook *workbook) : m_workbook(workbook)
    {
        m_bold = workbook_add_format(workbook);
        format_set_bold(m_bold);
        // One format per Kind that has a code; the Text slot stays null.
        for (int k = 0; k <= int(Kind::Hundredths); ++k) {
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
    // Writing goes on after an error; only the overall result records it.
    void check(lxw_error error) { m_ok = m_ok && error == LXW_NO_ERROR; }
    lxw_format *format(Kind kind) const { return m_formats[size_t(kind)]; }
    // One labelled assumption in row, named name; an empty value leaves the cell empty.
    void assumption(lxw_worksheet *sheet, lxw_row_t row, const char *name, const char *label,
                    std::optional<double> value, Kind kind);

    // The formats belong to the workbook and live as long as it does.
    lxw_workbook *m_workbook;
    lxw_format *m_bold;
    lxw_format *m_date;
    std::array<lxw_format *, size_t(Kind::Hundredths) + 1> m_formats{};
    bool m_ok = true;
};

// Writes the label into column A, the value into B and the name into C, and defines the name as an
// absolute reference to the B cell.
void Sheets::assumption(lxw_worksheet *sheet, lxw_row_t row, const char *name, const char *label,
                        std::optional<double> value, Kind kind)
{
    check(worksheet_write_string(sheet, row, 0, label, nullptr));
    // Without a value the B cell stays empty: ISNUMBER on the name is then false and N() gives 0,
    // which the formulas use to switch a target off.
    if (value)
        check(worksheet_write_number(sheet, row, 1, *value, format(kind)));
    check(worksheet_write_string(sheet, row, 2, name, nullptr));
    // Rows are 0-based here, the reference 1-based: row 1 gives $B$2.
    const QByteArray where = "=Annahmen!$B$" + QByteArray::number(row + 1);
    check(workbook_define_name(m_workbook, name, where.constData()));
}

void Sheets::assumptions(const CalcSheetWriter::Input &input)
{
    const CalcAssumptions &a = input.assumptions;
    const CalcContext &c = input.context;
    // Without the sheet nothing else is written, and ok() reports false.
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

    // A Rate as a fraction of Rate::Whole, a cent amount as euros.
    const auto rate = [](Rate r) { return std::optional<double>(double(r.units) / Rate::Whole); };
    const auto euro = [](qint64 cents) { return std::optional<double>(double(cents) / 100.0); };
    lxw_row_t row = 1;
    check(worksheet_write_string(sheet, row, 0, "Stichtag (Steuersatz, Alter des Gebäudes)",
                                 nullptr));
    // An invalid day leaves the cell empty, yet the name Stichtag is still defined.
    if (c.day.isValid()) {
        lxw_datetime day = {c.day.year(), c.day.month(), c.day.day(), 0, 0, 0};
        check(worksheet_write_datetime(sheet, row, 1, &day, m_date));
    }
    check(worksheet_write_string(sheet, row, 2, "Stichtag", nullptr));
    // Fixed at $B$2 because the day is always written in row 1.
    check(workbook_define_name(m_workbook, "Stichtag", "=Annahmen!$B$2"));
    ++row;
    assumption(sheet, row++, "Eigenkapitalquote", "Eigenkapital, Anteil am Kaufpreis",
               rate(a.equityShare), Kind::RateKind);
    assumption(sheet, row++, "Zinssatz", "Zinssatz p. a.", rate(a.interest), Kind::RateKind);
    assumption(sheet, row++, "Tilgung", "Anfängliche Tilgung p. a.", rate(a.repayment),
               Kind::RateKind);
    assumption(sheet, row++, "Notar", "Notar und Grundbuch, vom Kaufpreis", rate(a.notary),
               Kind::RateKind);
    assumption(sheet, row++, "Provision_Wohnung_Haus",
               "Maklerprovision Wohnung und Einfamilienhaus, wenn das Exposé keine nennt",
               rate(a.commissionFlatOrHouse), Kind::RateKind);
    assumption(sheet, row++, "Provision_sonstige",
               "Maklerprovision anderer Objekte, wenn das Exposé keine nennt",
               rate(a.commissionOther), Kind::RateKind);
    assumption(sheet, row++, "Instandhaltung_unter_22",
               "Instandhaltung pro m² Wohnfläche und Jahr, Gebäude unter 22 Jahren",
               euro(a.maintenanceUnder22Cents), Kind::Cents);
    assumption(sheet, row++, "Instandhaltung_ab_22",
               "Instandhaltung pro m² Wohnfläche und Jahr, ab 22 Jahren",
               euro(a.maintenanceFrom22Cents), Kind::Cents);
    assumption(sheet, row++, "Instandhaltung_ab_32",
               "Instandhaltung pro m² Wohnfläche und Jahr, ab 32 Jahren oder Baujahr unbekannt",
               euro(a.maintenanceFrom32Cents), Kind::Cents);
    assumption(sheet, row++, "Verwaltung_Wohnung", "Verwaltung pro Einheit und Jahr, Wohnung",
               euro(a.managementFlatCents), Kind::Cents);
    assumption(sheet, row++, "Verwaltung_sonstige",
               "Verwaltung pro Einheit und Jahr, andere Objekte", euro(a.managementOtherCents),
               Kind::Cents);
    assumption(sheet, row++, "Mietausfall", "Mietausfall, von der Kaltmiete", rate(a.rentLoss),
               Kind::RateKind);
    assumption(sheet, row++, "Sollmiete_m2",
               "Sollmiete pro m² und Monat, wenn das Exposé keine Miete nennt",
               euro(c.targetRentPerSqmCents), Kind::Cents);
    // Optional assumptions pass nullopt, which leaves the value cell empty.
    assumption(sheet, row++, "GrESt_Einstellungen",
               "Grunderwerbsteuer der Einstellungen, wenn das Land unbekannt ist",
               c.settingsTax ? rate(*c.settingsTax) : std::nullopt, Kind::RateKind);
    assumption(sheet, row++, "Ziel_Nettorendite", "Ziel: Nettorendite mindestens",
               a.targetNetYield ? rate(*a.targetNetYield) : std::nullopt, Kind::Yield);
    assumption(sheet, row++, "Ziel_Cashflow", "Ziel: Cashflow pro Monat mindestens",
               a.targetCashFlowCents ? euro(*a.targetCashFlowCents) : std::nullopt, Kind::Cents);
    assumption(sheet, row++, "Ziel_Faktor", "Ziel: Faktor höchstens",
               a.targetPriceFactorHundredths
                   ? std::optional<double>(*a.targetPriceFactorHundredths / 100.0)
                   : std::nullopt,
               Kind::Hundredths);

    // The Länder's rates in force on the day; a Land without one takes the settings' tax.
    ++row;
    // Column A names the Land and column B its rate, which the Steuersatz formula's VLOOKUP reads
    // as its second column.
    check(worksheet_write_string(sheet, row, 0, "Land", m_bold));
    check(worksheet_write_string(sheet, row, 1, "Grunderwerbsteuer", m_bold));
    check(worksheet_write_string(sheet, row, 2, "seit", m_bold));
    // The 0-based row of the first Land.
    const lxw_row_t first = ++row;
    // The built-in table is used when the context brings none.
    const TransferTaxTable &taxes = c.taxes ? *c.taxes : TransferTaxTable::builtIn();
    // Land keys run from 1 to Laender::Count.
    for (int key = 1; key <= Laender::Count; ++key) {
        const auto entry = taxes.on(Laender::fromKey(key), c.day);
        // A Land without a rate in force on the day gets no row, so VLOOKUP fails for it and
        // Steuersatz falls back to GrESt_Einstellungen.
        if (!entry)
            continue;
        check(worksheet_write_string(sheet, row, 0, Laender::name(entry->land).toUtf8().constData(),
                                     nullptr));
        check(worksheet_write_number(sheet, row, 1, double(entry->rate.units) / Rate::Whole,
                                     format(Kind::RateKind)));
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
}

void Sheets::calculation(const CalcSheetWriter::Input &input,
                         const CalcSheetWriter::ListSheet &list)
{
    // Without the sheet no rows are written, and ok() reports false.
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, "Kalkulation");
    if (!sheet) {
        m_ok = false;
        return;
    }
    const std::array<Column, ColumnCount> &all = columns();
    // One Template per column; an input column's empty formula gives a Template that is never
    // filled in.
    std::vector<Template> formulas;
    formulas.reserve(ColumnCount);
    for (lxw_col_t c = 0; c < ColumnCount; ++c) {
        const Column &column = all[c];
        formulas.emplace_back(column.formula);
        check(worksheet_write_string(sheet, 0, c, column.caption, m_bold));
        worksheet_set_column(sheet, c, c, column.width, nullptr);
    }
    // The title comes from the list's own sheet, so the two stay side by side.
    const QByteArray titleRef = list.titleColumn >= 0 ? "'" + list.name.toUtf8() + "'!$" +
                                                            columnName(list.titleColumn) + "$"
                                                      : QByteArray();

    lxw_row_t row = 1;
    std::string formula;
    for (const CalcSheetWriter::Listing &one : input.listings) {
        QString title;
        // The title is read only when the list's row exists; it serves as the Titel cell's cached
        // value.
        if (list.rows && one.listRow >= 0 && one.listRow < list.rows->size())
            title = list.rows->at(one.listRow).value(list.titleColumn);
        const std::array<Cached, ColumnCount> values = rowValues(one, input, title);
        // The sheet's 1-based row number, which every template of this row is filled with.
        const QByteArray rowText = QByteArray::number(row + 1);
        for (lxw_col_t c = 0; c < ColumnCount; ++c) {
            const Cached &value = values[c];
            lxw_format *cellFormat = format(all[c].kind);
            // The exposé's figure may be an amount or monthly rents; a user's own rate keeps the
            // column's rate format.
            if (c == ProvisionAngabe && !one.listing.overrides.commission)
                cellFormat = format(commissionFigureKind(one.listing.commission));
            formula.clear();
            // Titel holds a reference to the list's own sheet (list row 0 is sheet row 2); without
            // a title column or a list row, the cell stays empty.
            if (c == Titel) {
                if (titleRef.isEmpty() || one.listRow < 0)
                    continue;
                formula.assign(titleRef.constData(), size_t(titleRef.size()));
                formula += std::to_string(one.listRow + 2);
            } else if (!all[c].formula.isEmpty()) {
                formulas[c].forRow(rowText, formula);
            }
            // Inputs are written as plain values; an empty value leaves the cell blank.
            if (formula.empty()) {
                if (value.type == Cached::Type::Number)
                    check(worksheet_write_number(sheet, row, c, value.number, cellFormat));
                else if (value.type == Cached::Type::Text)
                    check(worksheet_write_string(sheet, row, c, value.text.constData(), nullptr));
            } else if (value.type == Cached::Type::Number) {
                // A formula whose result the program knows as a number caches that number.
                check(worksheet_write_formula_num(sheet, row, c, formula.c_str(), cellFormat,
                                                  value.number));
            } else {
                // Any other formula caches text, which is an empty string when the program has no
                // result.
                check(worksheet_write_formula_str(sheet, row, c, formula.c_str(), cellFormat,
                                                  value.text.constData()));
            }
        }
        ++row;
    }
    // Keeps the header row and the Zeile and Titel columns in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 2);
    // The filter covers the header and every data row; without listings it still spans rows 0 to
    // 1.
    worksheet_autofilter(sheet, 0, 0, row > 1 ? row - 1 : 1, ColumnCount - 1);
}

} // namespace

bool CalcSheetWriter::add(lxw_workbook *workbook, const Input &input, const ListSheet &list)
{
    // Assumptions come first, so Annahmen is the first sheet and the names exist before
    // Kalkulation's formulas refer to them.
    Sheets sheets(workbook);
    sheets.assumptions(input);
    sheets.calculation(input, list);
    // False when any write or any sheet creation failed; the workbook itself is neither closed nor
    // freed here.
    return sheets.ok();
}

/*
 * Builds both lists' column tables from one source. The immonet captions and widths are the first
 * ImmonetCount entries of the ImmobilienScout24 ones, with only the MieteSollBerechnet caption
 * renamed. kind() assigns each Column a Kind and gives Text to any other number. foreclosureWord()
 * is one shared string, used both as a caption and as a row's cell text.
 */
#include "lists/ResultColumns.h"

QStringList ResultColumns::is24Captions()
{
    return {QStringLiteral("Preis"),         QStringLiteral("Miete"),
            QStringLiteral("Garage"),        QStringLiteral("Provision"),
            QStringLiteral("Rendite"),       QStringLiteral("Rendite mit Provision"),
            QStringLiteral("Link"),          QStringLiteral("Titel"),
            QStringLiteral("Baujahr"),       QStringLiteral("Wohnfläche"),
            QStringLiteral("Miete/m²"),      QStringLiteral("Miete soll berechnet"),
            QStringLiteral("Rendite soll"),  QStringLiteral("Endpreis"),
            QStringLiteral("Zimmer"),        foreclosureWord(),
            QStringLiteral("Anbieter"),      QStringLiteral("Preis pro m²"),
            QStringLiteral("Zustand"),       QStringLiteral("Impressum"),
            QStringLiteral("Gewerbefläche"), QStringLiteral("Vermietbare Fläche"),
            QStringLiteral("Gesamtfläche"),  QStringLiteral("Objektart"),
            QStringLiteral("Straße"),        QStringLiteral("PLZ"),
            QStringLiteral("Ort"),           QStringLiteral("Miete ist"),
            QStringLiteral("Miete soll")};
}

QList<int> ResultColumns::is24Widths()
{
    // Holds one width per column in Column order, 29 entries to match is24Captions().
    // immonetWidths() depends on that order when it takes the first 20.
    return {70, 70,  70, 70,  70,  70, 100, 200, 70,  70,  70, 70, 70, 70, 70,
            70, 150, 70, 150, 100, 70, 70,  70,  100, 100, 50, 50, 70, 70};
}

QStringList ResultColumns::immonetCaptions()
{
    QStringList captions = is24Captions().mid(0, ImmonetCount);
    // Indexing by MieteSollBerechnet (11) is valid because it lies below ImmonetCount (20).
    captions[MieteSollBerechnet] = QStringLiteral("Miete soll");
    return captions;
}

QList<int> ResultColumns::immonetWidths()
{
    return is24Widths().mid(0, ImmonetCount);
}

ResultColumns::Kind ResultColumns::kind(int column)
{
    switch (column) {
    case Preis:
    case Miete:
    case Garage:
    case Provision:
    case MieteSollBerechnet:
    case Endpreis:
    case MieteIst:
    case MieteSoll:
        return Kind::Money;
    case MieteProM2:
    case PreisProM2:
        return Kind::MoneyPerArea;
    case Rendite:
    case RenditeMitProvision:
    case RenditeSoll:
        return Kind::Percent;
    case Wohnflaeche:
    case Gewerbeflaeche:
    case VermietbareFlaeche:
    case Gesamtflaeche:
        return Kind::Area;
    case Zimmer:
        return Kind::Count;
    case Baujahr:
        return Kind::Year;
    case Link:
    case Impressum:
        return Kind::Link;
    default:
        return Kind::Text;
    }
}

const QString &ResultColumns::foreclosureWord()
{
    // The function-local static is built once, on first use, and returned by reference.
    static const QString word = QStringLiteral("Zwangsversteigerung");
    return word;
}

bool ResultColumns::isFreeText(int column)
{
    const Kind k = kind(column);
    // The range check is needed because kind() calls any unknown number Text; with it, -1 and
    // Is24Count give false.
    return column >= 0 && column < Is24Count && (k == Kind::Text || k == Kind::Link);
}

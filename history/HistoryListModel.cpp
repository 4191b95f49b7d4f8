/*
 * Shows the history's listings as a flat table model. The columns up to WatchColumn are read
 * straight from each ListingSummary. The investor's columns, from CalcFirstColumn on, come from
 * m_calc: cells that calculate() works out whenever the listings or the assumptions change. m_calc
 * stays in the same order as m_listings, so one row index reaches both. Watch notes sit in a hash
 * keyed by listing id and are looked up on every data() call, so setWatched only has to signal a
 * change.
 */
#include "history/HistoryListModel.h"

#include "lists/ListingFigures.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

QString dateTimeText(const QDateTime &time)
{
    // The store hands out UTC times; they are shown in local time. An invalid time gives an empty
    // text.
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString priceText(double price)
{
    return std::isnan(price) ? QString() : SightingMark::euros(price);
}

// Unknown figures sort below every known one.
QVariant sortNumber(double value)
{
    // As a QVariant double, minus infinity compares below every finite figure, so the unknown
    // figures gather at one end in either sort direction.
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

} // namespace

HistoryListModel::HistoryListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_context.day = QDate::currentDate();
}

void HistoryListModel::setListings(QList<ListingSummary> listings)
{
    // The cells are worked out inside the reset, so no view ever reads a row whose m_calc entry is
    // missing.
    beginResetModel();
    m_listings = std::move(listings);
    calculate();
    endResetModel();
}

void HistoryListModel::setCalculation(const CalcAssumptions &assumptions,
                                      const CalcContext &context)
{
    m_assumptions = assumptions;
    m_context = context;
    calculate();
    // Only the calculation's columns depend on the assumptions, so only they are signalled. An
    // empty table is skipped because index(count() - 1, …) would be invalid.
    if (!m_listings.isEmpty())
        emit dataChanged(index(0, CalcFirstColumn), index(count() - 1, ColumnCount - 1));
}

void HistoryListModel::calculate()
{
    m_calc.clear();
    m_calc.reserve(m_listings.size());
    // One list of cells per listing, appended in listing order, which data() relies on when it
    // indexes m_calc by row.
    for (const ListingSummary &l : std::as_const(m_listings))
        m_calc.append(ListingFigures::cells(l.figures, l.searchAddress, m_assumptions, m_context));
}

void HistoryListModel::setWatched(QHash<qint64, QString> notes)
{
    m_watched = std::move(notes);
    // Every column from 0 is signalled, because the note feeds WatchColumn, its tooltip and the
    // filter text.
    if (!m_listings.isEmpty())
        emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1));
}

double HistoryListModel::changePercent(const ListingSummary &listing)
{
    // A first price of 0 would divide by zero. First 200000 and now 190000 give (190000 − 200000)
    // / 200000 × 100 = −5.
    if (std::isnan(listing.firstPrice) || std::isnan(listing.price) || listing.firstPrice == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return (listing.price - listing.firstPrice) / listing.firstPrice * 100.0;
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int HistoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any index with a valid parent before its row is used to index
    // m_listings.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const ListingSummary &l = m_listings.at(index.row());
    const int column = index.column();
    const auto watched = m_watched.constFind(l.id);
    const bool isWatched = watched != m_watched.constEnd();
    // Calculation cells answer every role except FilterRole, which falls through to the
    // listing-wide text, the same text for every column.
    if (column >= CalcFirstColumn && role != FilterRole) {
        const CalcColumns::Cell &cell = m_calc.at(index.row()).at(column - CalcFirstColumn);
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::ToolTipRole:
            return cell.note.isEmpty() ? QVariant() : QVariant(cell.note);
        case SortRole:
            // A cell without a value sorts as an unknown figure, like the unknowns in the
            // history's own columns.
            return cell.value ? QVariant(double(*cell.value))
                              : sortNumber(std::numeric_limits<double>::quiet_NaN());
        case Qt::TextAlignmentRole:
            return int((column == CalcFirstColumn ? Qt::AlignLeft : Qt::AlignRight) |
                       Qt::AlignVCenter);
        default:
            return QVariant();
        }
    }
    // Title, place, the gone text and the watch note, joined by spaces, so the filter finds a
    // listing by any of them.
    if (role == FilterRole)
        return QString(l.title + QLatin1Char(' ') + l.place +
                       (l.gone ? QLatin1Char(' ') + goneText() : QString()) +
                       (isWatched ? QLatin1Char(' ') + *watched : QString()));
    if (role == Qt::ToolTipRole) {
        // The whole title, place or note, which its column may cut. A tooltip that looks like
        // markup is drawn as rich text, so the text goes in escaped and shows as written.
        const QString text = column == TitleColumn                ? l.title
                             : column == PlaceColumn              ? l.place
                             : column == WatchColumn && isWatched ? *watched
                                                                  : QString();
        if (text.isEmpty())
            return QVariant();
        // The paragraph wrapper makes the tooltip rich text, so the escaped text shows as written
        // and its line breaks survive as <br>.
        return QString(QStringLiteral("<p>") +
                       text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                       QStringLiteral("</p>"));
    }
    if (role == Qt::TextAlignmentRole) {
        // Relies on the enum order: every column from FirstPriceColumn to YieldColumn holds a
        // number.
        const bool number = column >= FirstPriceColumn && column <= YieldColumn;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role == SortRole) {
        switch (column) {
        case TitleColumn:
            return l.title;
        case PlaceColumn:
            return l.place;
        case FirstSeenColumn:
            return l.firstSeen.toMSecsSinceEpoch();
        case LastSeenColumn:
            return l.lastSeen.toMSecsSinceEpoch();
        case FirstPriceColumn:
            return sortNumber(l.firstPrice);
        case PriceColumn:
            return sortNumber(l.price);
        case ChangeColumn:
            return sortNumber(changePercent(l));
        case YieldColumn:
            return sortNumber(l.yield);
        case StateColumn:
            return l.gone ? 1 : 0;
        case WatchColumn:
            // The '1' keeps a watched listing with an empty note ("1") apart from an unwatched one
            // (""), which sorts below it.
            return isWatched ? QString(QLatin1Char('1') + *watched) : QString();
        default:
            return QVariant();
        }
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case TitleColumn:
        return l.title;
    case PlaceColumn:
        return l.place;
    case FirstSeenColumn:
        return dateTimeText(l.firstSeen);
    case LastSeenColumn:
        return dateTimeText(l.lastSeen);
    case FirstPriceColumn:
        return priceText(l.firstPrice);
    case PriceColumn:
        return priceText(l.price);
    case ChangeColumn: {
        const double change = changePercent(l);
        if (std::isnan(change))
            return QString();
        // Uses the default locale with one decimal, so −5 gives "-5,0 %" under a German locale.
        return QLocale().toString(change, 'f', 1) + QStringLiteral(" %");
    }
    case YieldColumn:
        return std::isnan(l.yield) ? QString() : QLocale().toString(l.yield, 'f', 2);
    case StateColumn:
        return l.gone ? goneText() : QString();
    // U+2605 is the star. simplified() folds line breaks and runs of spaces into single spaces.
    case WatchColumn:
        // The note on one line; the tooltip holds it whole.
        return isWatched ? QString(QChar(0x2605) + QLatin1Char(' ') + watched->simplified())
                         : QString();
    default:
        return QVariant();
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions = {
        QStringLiteral("Titel"),          QStringLiteral("Ort"),
        QStringLiteral("Zuerst gesehen"), QStringLiteral("Zuletzt gesehen"),
        QStringLiteral("Preis zuerst"),   QStringLiteral("Preis jetzt"),
        QStringLiteral("Änderung"),       QStringLiteral("Rendite"),
        QStringLiteral("Status"),         QStringLiteral("Gemerkt")};
    if (section >= CalcFirstColumn)
        return CalcColumns::captions().value(section - CalcFirstColumn);
    // These captions must stay in enum order, from TitleColumn to WatchColumn.
    return captions.value(section);
}

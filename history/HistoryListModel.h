#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcColumns.h"
#include "calc/CalcContext.h"
#include "history/HistoryStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The listings of the history as a table: title, place, first and last seen, price at first
// sight and now, change in percent, yield and whether the latest search of its start address
// still found it, whether it is on the watch list ("★" and its note), and the investor's
// figures from the listing's recorded numbers; title, place and
// note also as tooltips, as written. SortRole gives each cell's value to
// sort by (numbers as numbers, times as times); FilterRole the text that the filter field searches.
class HistoryListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        TitleColumn,
        PlaceColumn,
        FirstSeenColumn,
        LastSeenColumn,
        FirstPriceColumn,
        PriceColumn,
        ChangeColumn,
        YieldColumn,
        StateColumn,
        WatchColumn,
        CalcFirstColumn, // the investor's figures (CalcColumns) from here
        ColumnCount = CalcFirstColumn + CalcColumns::Count
    };
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int FilterRole = Qt::UserRole + 2;

    explicit HistoryListModel(QObject *parent = nullptr);

    void setListings(QList<ListingSummary> listings);
    // The assumptions and settings the calculation's columns are worked out with, each
    // listing's Land from its own figures or its search's address; until set, the defaults.
    void setCalculation(const CalcAssumptions &assumptions, const CalcContext &context);
    const ListingSummary &listing(int row) const { return m_listings.at(row); }
    // The listings on the watch list by id, with their notes.
    void setWatched(QHash<qint64, QString> notes);
    bool isWatched(int row) const { return m_watched.contains(m_listings.at(row).id); }
    int count() const { return static_cast<int>(m_listings.size()); }

    // Change from the first price to the latest in percent; NaN when either is unknown.
    static double changePercent(const ListingSummary &listing);
    static QString goneText() { return QStringLiteral("nicht mehr gefunden"); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void calculate();

    QList<ListingSummary> m_listings;
    QList<QList<CalcColumns::Cell>> m_calc; // per listing
    CalcAssumptions m_assumptions;
    CalcContext m_context;
    QHash<qint64, QString> m_watched;
};

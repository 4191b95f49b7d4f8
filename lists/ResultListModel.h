#pragma once

#include "lists/Listing.h"
#include "lists/RowMark.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// A result list: one listing per row under fixed column captions, shown as the texts
// ListingText makes of it. The harvesters append rows and ask for a sort after each; the
// window shows the model in a QTreeView. Only the caption (column 0, "Preis") can be edited:
// the edited text is shown and exported, and the price is then no figure any more; an edit
// does not re-sort.
class ResultListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Every cell of a marked row answers this role with its RowMark (as int) and
    // Qt::ToolTipRole with the mark's text; the view draws the mark. No column is added.
    static constexpr int MarkRole = Qt::UserRole + 1;
    // Every cell of a row that meets all the targets the user set answers this role with true
    // and Qt::ToolTipRole with targetsMetText() (after the mark's text, one line each).
    static constexpr int TargetsMetRole = Qt::UserRole + 2;
    static QString targetsMetText();

    ResultListModel(const QStringList &captions, QChar decimalSeparator, QObject *parent = nullptr);

    // Appends a listing's row at the end without sorting. While replacing, the earlier rows
    // of the same listing leave the list first (rowsRemoved), so the list keeps one row per
    // listing: the latest, placed by the next sort.
    void addRow(const Listing &listing);

    // What makes two rows the same listing: a key, empty for a row that cannot be told apart
    // (such a row never replaces nor is replaced). Unset: no row replaces another.
    using ListingKey = std::function<QString(const Listing &listing)>;
    void setListingKey(ListingKey key);
    // Rows added from now on replace the earlier rows of their listing (true), or are
    // appended beside them (false, the start).
    void setReplacing(bool replacing) { m_replacing = replacing; }

    // Rows added from now on were found by the search that started at this address.
    void setSearchAddress(const QString &address) { m_searchAddress = address; }
    // The start address of the search that found the row at a list position.
    QString searchAddress(int row) const;
    // The start address of the search whose rows are added now.
    QString searchAddress() const { return m_searchAddress; }

    // Columns the view shows after the list's own, worked out from each row's listing and
    // search address: a text, empty where there is no figure, and a tooltip. They are not
    // part of captions() or cells(), so the exports keep the list's own columns.
    struct ExtraCell
    {
        QString text;
        QString toolTip;
        std::optional<qint64> value; // the figure the text shows, in the text's unit
    };
    // A row's extra cells and whether the row meets every target the user set (false when
    // none is set).
    struct ExtraRow
    {
        QList<ExtraCell> cells;
        bool targetsMet = false;
    };
    using ExtraColumns =
        std::function<ExtraRow(const Listing &listing, const QString &searchAddress)>;
    void setExtraColumns(const QStringList &captions, ExtraColumns compute);
    // Works every row's extra cells out again.
    void updateExtraColumns();

    // Sorts by ListView1Compare: "Rendite" highest first, rows whose "Rendite" is not a
    // finite number last; equal rows keep the order in which they were added. Rows already in place
    // stay; each row added since the last sort moves to its place, O(n) per row.
    void sort();
    using QAbstractTableModel::sort;

    int count() const;
    // "Liste leeren": removes all rows; the columns stay.
    void clear();
    QStringList captions() const;
    // The row's caption and sub-items as shown, for export.
    QStringList cells(int row) const;
    // The listing of the row at a list position, which must be one of the list.
    const Listing &listing(int row) const;
    // The figure of a number column of the row as its cell shows it (ListingText::figure);
    // absent for a text column, an empty cell and an edited caption. For a column after the
    // list's own: the value of its cell, in the cell's unit, where it has one.
    std::optional<long double> figure(int row, int column) const;
    // True for a column of the list's own that holds a number (ResultColumns::Kind).
    bool isNumberColumn(int column) const;
    QChar decimalSeparator() const;

    // Marks the row at a list position; the mark stays with the row when it is sorted.
    void setMark(int row, RowMark mark, const QString &toolTip);
    RowMark mark(int row) const;
    // Whether the row at a list position meets every target the user set (ExtraRow).
    bool targetsMet(int row) const;

    // The compare rule of both lists, which sort() follows: rows whose "Rendite" (sub-item 3,
    // as its cell shows it, to the hundredth) is a finite number come first, the highest
    // first; then every other row. -1 when first goes before second, +1 when after, 0 when
    // neither (sort() then keeps the order in which they were added).
    static int ListView1Compare(const Listing &first, const Listing &second);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Row
    {
        Listing listing;
        QStringList cells; // ListingText's, the caption as edited
        bool captionEdited = false;
        std::optional<long double> key; // the row's sort key, see sortKey()
        RowMark mark = RowMark::None;
        QString markText;
        QString searchAddress;
        ExtraRow extra;
        QString listingKey; // m_listingKey's, empty without one
    };

    // Removes every row of key; the rows behind each move up by one position.
    void removeRowsOf(const QString &key);

    // The tooltip of the row's cells: its mark's text and targetsMetText(), one line each.
    static QString rowToolTip(const Row &row);

    // "Rendite" as a number when it is a finite one.
    static std::optional<long double> sortKey(const Listing &listing);
    // The compare rule on two sort keys.
    static int compareKeys(const std::optional<long double> &first,
                           const std::optional<long double> &second);

    QStringList m_captions;
    QChar m_decimalSeparator;
    QString m_searchAddress;
    QStringList m_extraCaptions;
    ExtraColumns m_extra;
    ListingKey m_listingKey;
    bool m_replacing = false;
    const Row &rowAt(int position) const { return m_rows.at(m_order[size_t(position)]); }

    QList<Row> m_rows;        // in the order of adding; never moved
    std::vector<int> m_order; // list position -> index in m_rows; ints move by one memmove
    int m_sorted = 0;         // positions [0, m_sorted) are in sorted order
};

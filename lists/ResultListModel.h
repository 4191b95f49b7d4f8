#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <vector>

// A result list: rows of text cells under fixed column captions. The harvesters append
// rows and ask for a sort after each; the window shows the model in a QTreeView.
// Only the caption (column 0) can be edited; an edit does not re-sort.
class ResultListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ResultListModel(const QStringList &captions, QChar decimalSeparator, QObject *parent = nullptr);

    // Appends a row at the end without sorting: its caption followed by its sub-items in
    // column order. A row may hold fewer or more texts than there are columns.
    void addRow(const QStringList &cells);

    // Sorts by "Rendite", highest first; rows whose "Rendite" is not a finite number go
    // last; equal rows keep the order in which they were added. Rows already in place
    // stay; each row added since the last sort moves to its place, O(n) per row.
    void sort();
    using QAbstractTableModel::sort;

    int count() const;
    // "Liste leeren": removes all rows; the columns stay.
    void clear();
    QStringList captions() const;
    // The row's caption and sub-items as stored, for export.
    QStringList cells(int row) const;
    QChar decimalSeparator() const;

    // The compare rule of both lists: sub-item 3 ("Rendite") of each row converted with
    // the decimal separator; -1 when either conversion fails (also for a row with fewer
    // than four sub-items), +1 when first < second, -1 when first > second, 0 when equal.
    static int ListView1Compare(const QStringList &first, const QStringList &second,
                                QChar decimalSeparator);

    // Converts a number text as a classic StrToFloat does: optional blanks around, an
    // optional sign, digits with at most one decimal separator, an optional exponent
    // ("E", optional sign, digits); "INF", "-INF" and "NAN" give the non-finite values.
    // Returns false for anything else, the value is then untouched.
    static bool textToFloat(const QString &text, QChar decimalSeparator, long double &value);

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
        QStringList cells;
        bool finite = false; // "Rendite" converts to a finite number
        long double key = 0; // that number, when finite
    };

    static Row makeRow(const QStringList &cells, QChar decimalSeparator);
    static bool comesBefore(const Row &a, const Row &b);

    QStringList m_captions;
    QChar m_decimalSeparator;
    const Row &rowAt(int position) const { return m_rows.at(m_order[size_t(position)]); }

    QList<Row> m_rows;        // in the order of adding; never moved
    std::vector<int> m_order; // list position -> index in m_rows; ints move by one memmove
    int m_sorted = 0;         // positions [0, m_sorted) are in sorted order
};

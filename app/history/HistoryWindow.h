#pragma once

#include <QDialog>

class HistoryListModel;
class HistoryStore;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

// "Verlauf": every listing ever recorded, with first and last seen, first and latest price,
// change, yield, title and place; a filter field; sortable columns; listings that the latest
// search of their start address did not find any more; the selected listing's price history
// as a small chart. A double-click opens the exposé in the default browser (http and https
// only). Reads the store when loaded; holds no connection of its own.
class HistoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HistoryWindow(QWidget *parent = nullptr);

    // Shows the store's listings (none when store is null); the store must stay open while
    // the window shows the price history of a listing.
    void load(HistoryStore *store);

private:
    // Gives each column room for its caption and its texts within available pixels where
    // they can be had; their total width.
    int sizeColumns(int available);
    void showPriceHistory();
    void openSelected();
    void updateCount();

    HistoryStore *m_store = nullptr;
    HistoryListModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QLineEdit *m_filter = nullptr;
    QLabel *m_count = nullptr;
    QTableView *m_table = nullptr;
    QChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
};

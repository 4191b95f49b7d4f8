#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"

#include <QDialog>

class HistoryFilter;
class HistoryListModel;
class HistoryStore;
class QCheckBox;
class QPushButton;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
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
    // The assumptions and settings of the investor's figures in the columns after the
    // history's own.
    void setCalculation(const CalcAssumptions &assumptions, const CalcContext &context);
    // Shows only the listings of one saved search (name) until "Alle zeigen".
    void showSearch(const QString &name, const QList<qint64> &listings);

private:
    // Gives each column room for its caption and its texts within available pixels where
    // they can be had; their total width.
    int sizeColumns(int available);
    void showPriceHistory();
    void openSelected();
    void updateCount();
    // The watch list's part: the notes read afresh, the buttons of the selected listing.
    void loadWatched();
    void updateWatchButtons();
    QString selectedKey() const;

    HistoryStore *m_store = nullptr;
    HistoryListModel *m_model = nullptr;
    HistoryFilter *m_proxy = nullptr;
    QCheckBox *m_watchedOnly = nullptr;
    QLabel *m_searchLabel = nullptr;
    QPushButton *m_showAll = nullptr;
    QPushButton *m_watch = nullptr;
    QPushButton *m_note = nullptr;
    QLineEdit *m_filter = nullptr;
    QLabel *m_count = nullptr;
    QTableView *m_table = nullptr;
    QChartView *m_chartView = nullptr;
    QChart *m_chart = nullptr;
};

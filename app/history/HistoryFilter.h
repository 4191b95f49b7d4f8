#pragma once

#include <QSet>
#include <QSortFilterProxyModel>

class HistoryListModel;

// The history window's rows: those whose texts hold the filter field's text, and where asked
// only the listings on the watch list ("Gemerkt") and only those of one search.
class HistoryFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit HistoryFilter(HistoryListModel &model, QObject *parent = nullptr);

    void setWatchedOnly(bool watchedOnly);
    bool watchedOnly() const { return m_watchedOnly; }
    // Only the listings of these ids; all again after showAll().
    void setListings(const QSet<qint64> &ids);
    void showAll();
    bool limitedToListings() const { return m_limited; }
    // The rows are shown again after the watch list changed.
    void watchListChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    HistoryListModel &m_model;
    bool m_watchedOnly = false;
    bool m_limited = false;
    QSet<qint64> m_ids;
};

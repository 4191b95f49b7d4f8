/*
 * Narrows the history model's rows in three steps: the watched-only check, then the set of listing
 * ids, then the base class's text match. Each setter stores its state and calls invalidateFilter
 * so that every row is judged again.
 */
#include "app/history/HistoryFilter.h"

#include "history/HistoryListModel.h"

HistoryFilter::HistoryFilter(HistoryListModel &model, QObject *parent)
    : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(&model);
}

void HistoryFilter::setWatchedOnly(bool watchedOnly)
{
    m_watchedOnly = watchedOnly;
    invalidateFilter();
}

void HistoryFilter::setListings(const QSet<qint64> &ids)
{
    m_ids = ids;
    // The limit holds even for an empty set: no row passes then, unlike after showAll().
    m_limited = true;
    invalidateFilter();
}

void HistoryFilter::showAll()
{
    m_ids.clear();
    m_limited = false;
    invalidateFilter();
}

void HistoryFilter::watchListChanged()
{
    // The watch list only decides which rows pass while watched-only is on, so otherwise nothing
    // is filtered again.
    if (m_watchedOnly)
        invalidateFilter();
}

bool HistoryFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_watchedOnly && !m_model.isWatched(sourceRow))
        return false;
    if (m_limited && !m_ids.contains(m_model.listing(sourceRow).id))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

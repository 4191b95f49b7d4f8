#pragma once

#include "app/resultlist/ResultMarkDelegate.h"

#include <functional>

// The result list's marks with the watch list's star: a marked listing ("Merken") shows a blue
// star in the first column, after the history's mark where it has one.
class WatchStarDelegate : public ResultMarkDelegate
{
    Q_OBJECT

public:
    // watched: whether the listing at a list position is on the watch list.
    WatchStarDelegate(std::function<bool(int row)> watched, QObject *parent = nullptr);

    static QIcon starIcon();

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool(int row)> m_watched;
};

#pragma once

#include "history/HistoryStore.h"

#include <QSqlQuery>
#include <QString>

// What the tables kept beside the history's own have in common: they live in the open history
// store's file (its connection, its transactions) and tell a failing statement as the store
// tells its failures. An object of them is made for a moment over an open store.
class HistoryTable
{
public:
    HistoryStore::Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }

protected:
    explicit HistoryTable(HistoryStore &store) : m_db(store.database()) {}

    QSqlQuery query() const { return QSqlQuery(m_db); }
    // Runs the prepared query; false with failure() set when it failed.
    bool exec(QSqlQuery &query);
    // Runs statements as one transaction; false (rolled back) when one of them failed.
    template <class Steps> bool transaction(Steps steps)
    {
        if (!execText(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        if (!steps()) {
            execText(QStringLiteral("ROLLBACK"));
            return false;
        }
        return execText(QStringLiteral("COMMIT"));
    }

private:
    bool execText(const QString &statement);

    QSqlDatabase m_db;
    HistoryStore::Failure m_failure = HistoryStore::Failure::None;
    QString m_errorText;
};

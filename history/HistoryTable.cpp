/*
 * Runs statements on the history store's connection and keeps the first failure with its text, so
 * a rollback that follows a failed step cannot replace the error that caused it.
 */
#include "history/HistoryTable.h"

#include <QSqlError>

bool HistoryTable::exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    const QSqlError error = query.lastError();
    // A rollback after a failure keeps the failure that caused it.
    if (m_failure == HistoryStore::Failure::None) {
        m_failure = HistoryStore::failureOf(error);
        m_errorText = error.text();
    }
    return false;
}

bool HistoryTable::execText(const QString &statement)
{
    QSqlQuery q = query();
    // A statement that cannot even be prepared records its failure at once, over whatever was
    // recorded before.
    if (!q.prepare(statement)) {
        m_failure = HistoryStore::failureOf(q.lastError());
        m_errorText = q.lastError().text();
        return false;
    }
    return exec(q);
}

#pragma once

#include "app/searches/RunReport.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

class QLabel;
class QTreeWidget;

// The summary of a run of the saved searches, a small window the user closes: the marked
// listings that became cheaper or are no longer found first, then one line per search with
// its rows, new, cheaper and dearer listings and those no longer found. A line opened
// (double-click, Enter, "Im Verlauf zeigen") asks for the history of that search.
class SearchSummaryWindow : public QDialog
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        RowsColumn,
        NewColumn,
        CheaperColumn,
        DearerColumn,
        GoneColumn,
        NoteColumn,
        ColumnCount
    };

    explicit SearchSummaryWindow(QWidget *parent = nullptr);

    void showRun(const QList<SearchOutcome> &outcomes, const QDateTime &ended, bool byItself);
    const QList<SearchOutcome> &outcomes() const { return m_outcomes; }

signals:
    void historyAsked(const SearchOutcome &outcome);

private:
    void openCurrent();

    QList<SearchOutcome> m_outcomes;
    QLabel *m_heading = nullptr;
    QLabel *m_watched = nullptr;
    QTreeWidget *m_table = nullptr;
};

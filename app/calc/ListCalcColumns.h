#pragma once

#include "app/calc/CalcSubject.h"
#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcResult.h"
#include "export/CalcSheetWriter.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>

class ResultListModel;
class ResultListView;

// The investor's figures of a result list's rows, in columns after the list's own: worked out
// as a row is added, hidden and shown through the header's menu, and read by the calculation
// window and the Excel export.
class ListCalcColumns : public QObject
{
    Q_OBJECT

public:
    // list: the rows, shown in view.
    ListCalcColumns(ResultListModel &list, ResultListView &view, QObject *parent = nullptr);

    // The selected row as the calculation reads it; nothing when no row is selected or the
    // row holds no numbers for it.
    std::optional<CalcSubject> calcListingOfSelectedRow() const;
    // Shows the investor's figures of each row in columns after the list's own (CalcColumns),
    // worked out as a row is added with these assumptions (not owned) and the context the
    // function gives; updateCalcColumns() works them out again after a change.
    void showCalcColumns(const CalcAssumptions *assumptions, std::function<CalcContext()> context);
    // True once showCalcColumns() has been called.
    bool shown() const { return m_assumptions != nullptr; }
    void updateCalcColumns();
    // The captions of the calculation's columns hidden through the header's menu.
    QStringList hiddenCalcColumns() const;
    void setHiddenCalcColumns(const QStringList &captions);
    // The calculation of the row at a list position, as its columns show it.
    CalcResult calcResultOfRow(int row) const;
    // The calculation's input of every row, for the Excel export's sheets.
    CalcSheetWriter::Input calcSheetInput() const;

signals:
    // The user hid or showed a calculation column.
    void hiddenCalcColumnsChanged();

private:
    CalcContext calcContextOf(const QString &searchAddress) const;
    // The header's menu: one check item per calculation column.
    void showHeaderMenu(const QPoint &pos);
    void applyHiddenCalcColumns();

    ResultListModel *m_list;
    ResultListView *m_view;
    const CalcAssumptions *m_assumptions = nullptr;
    std::function<CalcContext()> m_calcContext;
    QStringList m_hiddenCalc;
};

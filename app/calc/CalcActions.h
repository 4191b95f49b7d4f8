#pragma once

#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "harvest/SearchWindow.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <functional>

class CalcWindow;
class FormStorage;
class HistoryStore;
class ListCalcColumns;
class QAction;
class QDoubleSpinBox;
class QMenu;
class QWidget;
class ResultListView;

// The window's controls the calculation uses, as the window's form names them.
struct CalcControls
{
    QAction *open;        // "Kalkulation…" of the row menu
    QAction *edit;        // "Einstellungen" → "Kalkulation…"
    QMenu *rowMenu;       // the result list's row menu
    ResultListView *list; // the first tab's list
    QDoubleSpinBox *tax;  // SteuerEd: the figures follow its value
    QDoubleSpinBox *rent; // MieteSollEd: the figures follow its value
};

// The investor's calculation as the main window offers it: the assumptions in force (kept by
// the form storage), the calculation window of the selected row ("Kalkulation…" of the row
// menu, Enter on the list) that follows the selection while it is open, the assumptions dialog
// ("Einstellungen" → "Kalkulation…"), and the calculation's columns of the first tab's list,
// worked out again when the assumptions or the settings panel's tax and target rent change.
class CalcActions : public QObject
{
    Q_OBJECT

public:
    // window: parent of the calculation window and the boxes. columns: the list's calculation
    // columns, shown from now on. storage: keeps the assumptions and the hidden columns.
    // panel: the settings panel's values as they are now. store: the history store the user's
    // own figures live in; null when it cannot be opened.
    CalcActions(QWidget &window, const CalcControls &controls, ListCalcColumns &columns,
                FormStorage &storage, std::function<HarvestSettings()> panel,
                std::function<HistoryStore *()> store, QObject *parent = nullptr);

    const CalcAssumptions &assumptions() const { return m_assumptions; }
    // What the calculation takes from the settings panel and the day, now.
    CalcContext context() const;
    // The settings panel's part of the calculation's context: its tax as the panel's text
    // shows it (none when that is no rate: negative, or beyond what a rate holds) and its
    // target rent per m² and month in cents, rounded to the cent.
    static CalcContext contextOf(const HarvestSettings &panel, QDate day);

    // Before the window is first shown: the saved assumptions and hidden columns.
    void restore();
    // Shows the calculation window of the selected row; false when the row holds no listing
    // to work out (no row selected, no numbers).
    bool showSelected();

private:
    // "Kalkulation…" of the row menu; "Einstellungen" → "Kalkulation…".
    void Kalkulation1Click();
    void KalkulationAnnahmen1Click();
    // The calculation window follows the selected row while it is open.
    void calcSelectionChanged();
    void saveHiddenColumns();

    QWidget &m_window;
    CalcControls m_controls;
    ListCalcColumns &m_columns;
    FormStorage &m_storage;
    std::function<HarvestSettings()> m_panel;
    std::function<HistoryStore *()> m_store;
    CalcAssumptions m_assumptions = CalcAssumptions::forNewUser(); // until restore()
    QPointer<CalcWindow> m_calcWindow;
};

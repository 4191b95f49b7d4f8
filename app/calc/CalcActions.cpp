/*
 * Connects the main window's calculation menu items, list selection and settings spin boxes to the
 * list's calculation columns, the calculation window and the assumptions dialog. The assumptions
 * in force live in m_assumptions: restore reads them back, and dialog OK replaces and saves them.
 * Each refresh builds a fresh context from the panel callback and today's date. The calculation
 * window is created on first use and deletes itself on close; the QPointer then turns null, and
 * the next show creates a new one.
 */
#include "app/calc/CalcActions.h"

#include "app/calc/CalcAssumptionsDialog.h"
#include "app/calc/CalcWindow.h"
#include "app/calc/ListCalcColumns.h"
#include "app/platform/ErrorReport.h"
#include "app/resultlist/ResultListView.h"
#include "settings/FormStorage.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>

#include <cmath>
#include <utility>

CalcActions::CalcActions(QWidget &window, const CalcControls &controls, ListCalcColumns &columns,
                         FormStorage &storage, std::function<HarvestSettings()> panel,
                         std::function<HistoryStore *()> store, QObject *parent)
    : QObject(parent), m_window(window), m_controls(controls), m_columns(columns),
      m_storage(storage), m_panel(std::move(panel)), m_store(std::move(store))
{
    // The list's rows show the investor's figures after their own columns.
    m_columns.showCalcColumns(&m_assumptions, [this] { return context(); });

    const CalcControls &c = m_controls;
    connect(c.open, &QAction::triggered, this, &CalcActions::Kalkulation1Click);
    connect(c.edit, &QAction::triggered, this, &CalcActions::KalkulationAnnahmen1Click);
    // Checked each time the menu opens: the item is enabled only when the selected row holds a
    // listing.
    connect(c.rowMenu, &QMenu::aboutToShow, this, [this] {
        m_controls.open->setEnabled(m_columns.calcListingOfSelectedRow().has_value());
    });
    connect(c.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CalcActions::calcSelectionChanged);
    connect(&m_columns, &ListCalcColumns::hiddenCalcColumnsChanged, this,
            &CalcActions::saveHiddenColumns);
    // The figures follow the settings panel's tax and target rent.
    for (QDoubleSpinBox *edit : {c.tax, c.rent})
        connect(edit, &QDoubleSpinBox::valueChanged, &m_columns,
                &ListCalcColumns::updateCalcColumns);
}

CalcContext CalcActions::contextOf(const HarvestSettings &panel, QDate day)
{
    CalcContext context;
    context.day = day;
    // The panel shows two decimals; that text is the rate.
    if (std::isfinite(panel.SteuerEd))
        context.settingsTax =
            Rate::fromDecimalText(QString::number(double(panel.SteuerEd), 'f', 2));
    // Rounds half away from zero: 12.34 euros per m² gives 1234 cents.
    context.targetRentPerSqmCents = std::llround(panel.MieteSollEd * 100);
    return context;
}

CalcContext CalcActions::context() const
{
    return contextOf(m_panel(), QDate::currentDate());
}

void CalcActions::restore()
{
    // Assumptions and hidden columns are both in place before the one recalculation that follows.
    m_storage.restoreAssumptions(m_assumptions);
    m_columns.setHiddenCalcColumns(m_storage.restoreHiddenColumns());
    m_columns.updateCalcColumns();
}

void CalcActions::saveHiddenColumns()
{
    // A failed save only reports the storage's error text; the columns stay hidden as the user set
    // them.
    if (!m_storage.saveHiddenColumns(m_columns.hiddenCalcColumns()))
        QMessageBox::critical(&m_window, QStringLiteral("Fehler"), m_storage.errorString());
}

bool CalcActions::showSelected()
{
    bool shown = false;
    ErrorReport::guard(&m_window, [&] {
        const std::optional<CalcSubject> subject = m_columns.calcListingOfSelectedRow();
        if (!subject)
            return;
        // Set before the window is built, so an exception from the steps after it still returns
        // true.
        shown = true;
        if (!m_calcWindow) {
            m_calcWindow = new CalcWindow(&m_window);
            m_calcWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Fetched again for each show, so the window sees the store as it is now, which may be
        // null.
        m_calcWindow->setStore(m_store());
        m_calcWindow->setSubject(*subject, m_assumptions, context());
        m_calcWindow->show();
        m_calcWindow->raise();
        m_calcWindow->activateWindow();
    });
    return shown;
}

void CalcActions::Kalkulation1Click()
{
    showSelected();
}

void CalcActions::calcSelectionChanged()
{
    // A closed window has deleted itself and the QPointer is null; a hidden one is not updated
    // either.
    if (!m_calcWindow || !m_calcWindow->isVisible())
        return;
    ErrorReport::guard(&m_window, [&] {
        // When the new row holds no listing, the window keeps the subject it shows.
        if (const std::optional<CalcSubject> subject = m_columns.calcListingOfSelectedRow())
            m_calcWindow->setSubject(*subject, m_assumptions, context());
    });
}

void CalcActions::KalkulationAnnahmen1Click()
{
    ErrorReport::guard(&m_window, [&] {
        CalcAssumptionsDialog dialog(&m_window);
        dialog.setAssumptions(m_assumptions);
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_assumptions = dialog.assumptions();
        // Even when saving fails, the new assumptions stay in force for this run and the columns
        // and window below are updated.
        if (!m_storage.saveAssumptions(m_assumptions))
            QMessageBox::critical(&m_window, QStringLiteral("Fehler"), m_storage.errorString());
        m_columns.updateCalcColumns();
        // Updated even while hidden, so a later show starts from the new assumptions.
        if (m_calcWindow)
            m_calcWindow->setAssumptions(m_assumptions, context());
    });
}

#pragma once

#include "app/calc/CalcSubject.h"
#include "calc/CalcAssumptions.h"
#include "calc/CalcContext.h"
#include "calc/CalcResult.h"

#include <QWidget>

class HistoryStore;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QListWidget;
class QTableWidget;
class QTreeWidget;

// The calculation of one listing: every step in words and figures, each input marked where it
// comes from, the figures, ten years (loan, rent, costs, tax, cash flow), and fields for the
// user's own rent, Hausgeld share, commission, Land, building share and depreciation of this
// listing. Those are kept with the listing in the history
// and change the figures at once. "Als PDF speichern…" writes all of it as one A4 page.
class CalcWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CalcWindow(QWidget *parent = nullptr);

    // The history the user's figures are kept in and the prices read from; null: neither.
    // Not owned.
    void setStore(HistoryStore *store) { m_store = store; }
    // Shows a listing, with the user's figures the history keeps for it.
    void setSubject(const CalcSubject &subject, const CalcAssumptions &assumptions,
                    const CalcContext &context);
    // New assumptions or settings for the listing shown.
    void setAssumptions(const CalcAssumptions &assumptions, const CalcContext &context);

    const CalcResult &result() const { return m_result; }

    // "Als PDF speichern…": asks for a file name and writes the page there.
    void savePdf();
    // Writes the page to path; a failed write is reported in a message box. True when written.
    bool savePdfTo(const QString &path);
    QFileDialog *pdfDialog();

private:
    void overridesEdited();
    void showOverrides();
    void update();

    HistoryStore *m_store = nullptr;
    CalcSubject m_subject;
    CalcAssumptions m_assumptions;
    CalcContext m_context;
    CalcResult m_result;
    QList<PricePoint> m_prices;

    QLabel *m_title;
    QLabel *m_address;
    QLabel *m_link;
    QCheckBox *m_ownRent;
    QDoubleSpinBox *m_rent;
    QCheckBox *m_ownHausgeld;
    QDoubleSpinBox *m_hausgeld;
    QCheckBox *m_ownCommission;
    QDoubleSpinBox *m_commission;
    QComboBox *m_land;
    QCheckBox *m_ownBuildingShare;
    QDoubleSpinBox *m_buildingShare;
    QCheckBox *m_degressiveAfa; // only for a building from 2023 on
    QTreeWidget *m_figures;
    QListWidget *m_steps;
    QTableWidget *m_years;
    QFileDialog *m_pdfDialog = nullptr;
    bool m_loading = false;
};

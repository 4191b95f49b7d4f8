#pragma once

#include "calc/CalcAssumptions.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDoubleSpinBox;
struct CalcAssumptionField;

// "Einstellungen" → "Kalkulation…": every assumption of the investor's calculation in one
// German dialog, one spin edit each (German number format), the three targets each with a box
// that switches it on. "Standardwerte" shows the defaults; OK keeps what is shown.
class CalcAssumptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalcAssumptionsDialog(QWidget *parent = nullptr);

    // Shows the assumptions. A value a spin edit cannot hold is ignored: the edit keeps its
    // value, as the saved settings of the main window do.
    void setAssumptions(const CalcAssumptions &assumptions);
    // What the dialog shows now.
    CalcAssumptions assumptions() const;

private:
    struct Row
    {
        const CalcAssumptionField *field;
        QDoubleSpinBox *spin;
        QCheckBox *on; // for a target; else null
    };
    QList<Row> m_rows;
};

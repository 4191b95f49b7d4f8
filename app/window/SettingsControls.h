#pragma once

#include "lists/StoredSettings.h"

#include <QChar>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// The controls of the first tab that hold the seven saved settings, and what they hold as
// StoredSettings: the values as the controls show them, and back.
struct SettingsControls
{
    QDoubleSpinBox *SteuerEd;
    QDoubleSpinBox *MieteSollEd;
    QSpinBox *BauJahrEd;
    QCheckBox *FilterBaujahrCheck;
    QCheckBox *KeinGewerbeCheck;
    QCheckBox *WohnflgleichGesamtFlCheck;
    QCheckBox *OnlyIstRenditeCheck;

    // The settings as the controls hold them now; numbers as their texts show them.
    StoredSettings values(QChar decimalSeparator) const;
    // Shows the settings. A number a control cannot hold is ignored like one that is no
    // number: the control keeps its value rather than taking its nearest limit.
    void show(const StoredSettings &settings) const;

    // The value of a floating-point spin edit as its text shows it, in extended precision:
    // the text "3,57" gives 3.57L, not the double nearest to 3.57.
    static long double spinValue(const QDoubleSpinBox *spin, QChar decimalSeparator);
};

#pragma once

#include "harvest/SearchWindow.h"

#include <QChar>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// The settings panel: the controls of the first tab that hold the seven saved settings and the
// second tab's broker commission. The one place they are read: values() gives what they hold
// as one HarvestSettings, which the searches build their rows with, the investor's
// calculation takes its tax and target rent from (CalcActions::contextOf) and the form
// storage saves the seven settings of.
struct SettingsControls
{
    QDoubleSpinBox *SteuerEd;
    QDoubleSpinBox *MieteSollEd;
    QSpinBox *BauJahrEd;
    QCheckBox *FilterBaujahrCheck;
    QCheckBox *KeinGewerbeCheck;
    QCheckBox *WohnflgleichGesamtFlCheck;
    QCheckBox *OnlyIstRenditeCheck;
    QDoubleSpinBox *MaklerEd;

    // The values as the controls hold them now; numbers as their texts show them.
    HarvestSettings values(QChar decimalSeparator) const;
    // Shows the seven saved settings. A number a control cannot hold is ignored like one that is no
    // number: the control keeps its value rather than taking its nearest limit.
    void show(const StoredSettings &settings) const;

    // The value of a floating-point spin edit as its text shows it, in extended precision:
    // the text "3,57" gives 3.57L, not the double nearest to 3.57.
    static long double spinValue(const QDoubleSpinBox *spin, QChar decimalSeparator);
};

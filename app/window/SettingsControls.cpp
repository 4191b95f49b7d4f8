/*
 * Moves the settings between the panel's spin edits and check boxes and the HarvestSettings and
 * StoredSettings records. values() reads every control and takes the numbers of floating-point
 * edits from their shown text through spinValue; show() writes back only the numbers a control's
 * range admits, and sets every check box.
 */
#include "app/window/SettingsControls.h"

#include "lists/NumberText.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <cmath>

long double SettingsControls::spinValue(const QDoubleSpinBox *spin, QChar decimalSeparator)
{
    long double value = 0;
    // cleanText() is the text without prefix and suffix; when NumberText::toFloat cannot parse it,
    // the spin box's double value is returned instead.
    if (NumberText::toFloat(spin->cleanText(), decimalSeparator, value))
        return value;
    return static_cast<long double>(spin->value());
}

HarvestSettings SettingsControls::values(QChar decimalSeparator) const
{
    HarvestSettings settings;
    settings.SteuerEd = spinValue(SteuerEd, decimalSeparator);
    settings.MieteSollEd = spinValue(MieteSollEd, decimalSeparator);
    settings.BauJahrEd = BauJahrEd->value();
    settings.FilterBaujahrCheck = FilterBaujahrCheck->isChecked();
    settings.KeinGewerbeCheck = KeinGewerbeCheck->isChecked();
    settings.WohnflgleichGesamtFlCheck = WohnflgleichGesamtFlCheck->isChecked();
    settings.OnlyIstRenditeCheck = OnlyIstRenditeCheck->isChecked();
    settings.MaklerEd = spinValue(MaklerEd, decimalSeparator);
    return settings;
}

void SettingsControls::show(const StoredSettings &settings) const
{
    // A value is taken only when it is finite and within the control's limits: a stored 150
    // against a maximum of 100 leaves the edit at its current value.
    const auto holds = [](long double value, double minimum, double maximum) {
        return std::isfinite(value) && value >= minimum && value <= maximum;
    };
    if (holds(settings.SteuerEd, SteuerEd->minimum(), SteuerEd->maximum()))
        SteuerEd->setValue(static_cast<double>(settings.SteuerEd));
    if (holds(settings.MieteSollEd, MieteSollEd->minimum(), MieteSollEd->maximum()))
        MieteSollEd->setValue(static_cast<double>(settings.MieteSollEd));
    if (holds(settings.BauJahrEd, BauJahrEd->minimum(), BauJahrEd->maximum()))
        BauJahrEd->setValue(static_cast<int>(std::llround(settings.BauJahrEd)));
    FilterBaujahrCheck->setChecked(settings.FilterBaujahrCheck);
    KeinGewerbeCheck->setChecked(settings.KeinGewerbeCheck);
    WohnflgleichGesamtFlCheck->setChecked(settings.WohnflgleichGesamtFlCheck);
    OnlyIstRenditeCheck->setChecked(settings.OnlyIstRenditeCheck);
}

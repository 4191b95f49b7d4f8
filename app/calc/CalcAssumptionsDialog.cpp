/*
 * Builds one form row for each calculation assumption field. Each row has a German-formatted spin
 * box showing the field's integer divided by its scale; an optional field also has a tick box in
 * front that enables its spin box. setAssumptions and assumptions convert between an assumptions
 * object and the rows through each field's get and set. The constructor and the defaults button
 * first show a fuller set of starting values, then the real defaults, so an unticked field still
 * holds a useful value once ticked.
 */
#include "app/calc/CalcAssumptionsDialog.h"

#include "settings/CalcAssumptionFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The spin edit shows two decimals of its unit: per cent, euro or the factor.
constexpr int ShownDecimals = 2;

// A percent field's integer is 1000 times the shown value, any other field's 100 times. For
// example, 4500 shows as 4.50 % and a factor of 2500 as 25.00. With two decimals shown, 4504 for a
// percent field shows as 4.50 and comes back as 4500.
double scaleOf(const CalcAssumptionField &field)
{
    return field.unit == CalcAssumptionField::Unit::Percent ? 1000.0 : 100.0;
}

QString suffixOf(const CalcAssumptionField &field)
{
    switch (field.unit) {
    case CalcAssumptionField::Unit::Percent:
        return QStringLiteral(" %");
    case CalcAssumptionField::Unit::Euro:
        return QStringLiteral(" €");
    case CalcAssumptionField::Unit::Factor:
        // A factor has no unit sign, so it gets the empty suffix below.
        break;
    }
    return QString();
}

} // namespace

CalcAssumptionsDialog::CalcAssumptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalcAssumptionsDialog"));
    setWindowTitle(QStringLiteral("Kalkulation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Numbers are shown and typed with a decimal comma.
    const QLocale german(QLocale::German, QLocale::Germany);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Annahmen für die Kalkulation jedes Angebots. Ein Ziel "
                                            "oder eine Wahl zählt nur, wenn ihr Kästchen "
                                            "angekreuzt ist."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const CalcAssumptions defaults = CalcAssumptions::forNewUser();
    for (const CalcAssumptionField &field : CalcAssumptionField::all()) {
        auto *spin = new QDoubleSpinBox(this);
        spin->setObjectName(field.valueName);
        spin->setLocale(german);
        spin->setDecimals(ShownDecimals);
        // The field's integer bounds are turned into shown units by the same scale as the values.
        spin->setRange(field.minimum / scaleOf(field), field.maximum / scaleOf(field));
        spin->setSuffix(suffixOf(field));
        spin->setAlignment(Qt::AlignRight);
        spin->setAccessibleName(field.caption);
        QCheckBox *on = nullptr;
        if (field.optional) {
            on = new QCheckBox(field.caption + QLatin1Char(':'), this);
            on->setObjectName(field.valueName + QStringLiteral("_An"));
            on->setAccessibleName(field.caption + QStringLiteral(" verwenden"));
            // Disabled until ticked. The toggled connection keeps it following the box, including
            // the ticks that setAssumptions sets.
            spin->setEnabled(false);
            connect(on, &QCheckBox::toggled, spin, &QWidget::setEnabled);
            form->addRow(on, spin);
        } else {
            form->addRow(field.caption + QLatin1Char(':'), spin);
        }
        m_rows.append({&field, spin, on});
    }
    // A target or a choice that is off still shows a value to start from.
    CalcAssumptions shown = defaults;
    shown.kreisLevelMarkup = CalcAssumptions::DefaultLevelMarkup;
    shown.hausgeldShare = CalcAssumptions::DefaultHausgeldShare;
    shown.targetNetYield = Rate::percent(4);
    shown.targetCashFlowCents = 0;
    shown.targetPriceFactorHundredths = 2500;
    shown.targetCashFlowAfterTaxCents = 0;
    setAssumptions(shown);
    setAssumptions(defaults);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *reset =
        buttons->addButton(QStringLiteral("Standardwerte"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("DefaultsButton"));
    connect(reset, &QPushButton::clicked, this, [this] {
        // The choices that are off keep the value they start from when ticked.
        CalcAssumptions start = CalcAssumptions::forNewUser();
        start.kreisLevelMarkup = CalcAssumptions::DefaultLevelMarkup;
        start.hausgeldShare = CalcAssumptions::DefaultHausgeldShare;
        setAssumptions(start);
        setAssumptions(CalcAssumptions::forNewUser());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CalcAssumptionsDialog::setAssumptions(const CalcAssumptions &assumptions)
{
    for (const Row &row : qAsConst(m_rows)) {
        const std::optional<qint64> value = row.field->get(assumptions);
        // A tick box is ticked exactly when the assumptions hold a value for its field.
        if (row.on)
            row.on->setChecked(value.has_value());
        if (!value)
            continue;
        const double shown = *value / scaleOf(*row.field);
        // A value outside the spin box's range leaves the box at its previous value.
        if (shown >= row.spin->minimum() && shown <= row.spin->maximum())
            row.spin->setValue(shown);
    }
}

CalcAssumptions CalcAssumptionsDialog::assumptions() const
{
    // Every row writes its field, so only fields without a row keep the default-constructed
    // values.
    CalcAssumptions result;
    for (const Row &row : m_rows) {
        std::optional<qint64> value;
        if (!row.on || row.on->isChecked())
            value = std::llround(row.spin->value() * scaleOf(*row.field));
        // An unticked optional field is written as no value.
        row.field->set(result, value);
    }
    return result;
}

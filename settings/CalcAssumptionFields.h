#pragma once

#include "calc/CalcAssumptions.h"

#include <QString>

#include <optional>
#include <vector>

// Every assumption of the investor's calculation as one field: its value as a whole number of
// its unit (thousandths of a per cent for a rate, cents for an amount, hundredths for the
// price factor), the stored value's name, its German caption and the range a control holds.
// The settings store and the assumptions dialog both go through this one list.
struct CalcAssumptionField
{
    enum class Unit
    {
        Percent, // Rate units: three decimals of a per cent
        Euro,    // cents
        Factor,  // hundredths
    };

    int id;            // which assumption (the order of all())
    QString valueName; // in the settings store
    QString caption;   // German, for the dialog and its accessible names
    Unit unit;
    bool optional; // a target or a choice: may be absent
    qint64 minimum;
    qint64 maximum;
    // What an absent value is called: a target not set, a choice not taken ("aus").
    QString offText = QStringLiteral("kein Ziel");

    std::optional<qint64> get(const CalcAssumptions &assumptions) const;
    void set(CalcAssumptions &assumptions, std::optional<qint64> value) const;

    // The number of decimals of the unit (3, 2, 2).
    int decimals() const { return unit == Unit::Percent ? 3 : 2; }
    bool holds(qint64 value) const { return value >= minimum && value <= maximum; }
    // The stored text: a point before the decimals, none after the last digit that counts
    // ("3.57", "11.5", "-200"); empty for an absent target.
    QString storedText(std::optional<qint64> value) const;
    // The value of a stored text, exactly; absent for "" (no target). std::nullopt in
    // parsed means the text is no number of the unit (it is then ignored).
    bool parseStored(const QString &text, std::optional<qint64> &parsed) const;

    static const std::vector<CalcAssumptionField> &all();
};

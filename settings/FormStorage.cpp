/*
 * Reads and writes the main window's placement, the first tab's settings, the calculation
 * assumptions and the hidden columns as string values under one registry key. restore() reads all
 * values in one RegistryBatch and keeps the caller's current value wherever a stored one is absent
 * or unreadable. save() writes nothing until restore() has set m_restored. Every write goes
 * through writeAll(), which stops at the first failing value and leaves an error text in m_error.
 * Positions are stored twice, with the primary screen's size added to the name and without it, and
 * restorePlacement() prefers the first.
 */
#include "settings/FormStorage.h"

#include "lists/NumberText.h"
#include "settings/CalcAssumptionFields.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

const QString kFormVersion = QStringLiteral("FormVersion");
const QString kFlags = QStringLiteral("Flags");
const QString kShowCmd = QStringLiteral("ShowCmd");
const QString kPixelsPerInch = QStringLiteral("PixelsPerInch");
const QString kMinMaxPos = QStringLiteral("MinMaxPos");
const QString kNormPos = QStringLiteral("NormPos");
const QString kVisible = QStringLiteral("Visible");

const QString kSteuerEd = QStringLiteral("SteuerEd_Value");
const QString kMieteSollEd = QStringLiteral("MieteSollEd_Value");
const QString kBauJahrEd = QStringLiteral("BauJahrEd_Value");
const QString kFilterBaujahrCheck = QStringLiteral("FilterBaujahrCheck_Checked");
const QString kKeinGewerbeCheck = QStringLiteral("KeinGewerbeCheck_Checked");
const QString kWohnflgleichGesamtFlCheck = QStringLiteral("WohnflgleichGesamtFlCheck_Checked");
const QString kOnlyIstRenditeCheck = QStringLiteral("OnlyIstRenditeCheck_Checked");

// Gives a name suffix such as (1920x1080), so each screen size keeps its own position.
QString screenSuffix(QSize size)
{
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

QString fourNumbers(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

// An absent or non-integer text gives fallback; blanks around the number are allowed.
int toInt(const std::optional<QString> &text, int fallback)
{
    if (!text)
        return fallback;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The numbers of a position value, separated by commas or blanks.
QStringList words(const QString &text)
{
    QString spaced = text;
    // Commas become blanks and empty parts are dropped, so "10, 20,30 40" gives four numbers.
    spaced.replace(QLatin1Char(','), QLatin1Char(' '));
    return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int word(const QStringList &list, int index, int fallback)
{
    // A missing or non-integer number gives fallback, so a short or damaged position value keeps
    // the defaults of the numbers it lacks.
    if (index >= list.size())
        return fallback;
    bool ok = false;
    const int value = list.at(index).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

FormStorage::FormStorage(Registry &registry, const QString &programName, QChar decimalSeparator)
    : m_registry(registry), m_keyPath(keyPath(programName)), m_decimalSeparator(decimalSeparator)
{
}

QString FormStorage::keyPath(const QString &programName)
{
    return QStringLiteral("Software\\") + programName + QStringLiteral("\\TMainForm");
}

std::optional<bool> FormStorage::parseStoredBool(const QString &text)
{
    const QString t = text.trimmed();
    // Only True or False, in any case, count; any other text yields nullopt and the field keeps
    // its current value.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<QString> FormStorage::read(const QString &name)
{
    return m_registry.readString(m_keyPath, name);
}

bool FormStorage::restore(WindowPlacement &window, StoredSettings &settings)
{
    // One read of the store for all values: a batch without writes stores nothing.
    RegistryBatch batch(m_registry);
    // A read problem skips every value, so each field keeps its current value, and the return
    // below reports the problem.
    m_readProblem = m_registry.readProblem();
    // A missing or non-numeric FormVersion counts as 0 and the values are read; a negative one
    // skips them all.
    if (m_readProblem.isEmpty() && toInt(read(kFormVersion), 0) >= 0) {
        restorePlacement(window);

        // A value that is absent, or no number for this decimal separator, leaves the field
        // unchanged.
        const auto number = [&](const QString &name, long double &field) {
            if (const std::optional<QString> text = read(name)) {
                if (const auto value = NumberText::fromStored(*text, m_decimalSeparator))
                    field = *value;
            }
        };
        const auto check = [&](const QString &name, bool &field) {
            if (const std::optional<QString> text = read(name)) {
                if (const auto value = parseStoredBool(*text))
                    field = *value;
            }
        };
        number(kSteuerEd, settings.SteuerEd);
        number(kMieteSollEd, settings.MieteSollEd);
        number(kBauJahrEd, settings.BauJahrEd);
        check(kFilterBaujahrCheck, settings.FilterBaujahrCheck);
        check(kKeinGewerbeCheck, settings.KeinGewerbeCheck);
        check(kWohnflgleichGesamtFlCheck, settings.WohnflgleichGesamtFlCheck);
        check(kOnlyIstRenditeCheck, settings.OnlyIstRenditeCheck);
    }
    batch.commit();
    // Set even after a read problem, so a later save() still writes.
    m_restored = true;
    return m_readProblem.isEmpty();
}

void FormStorage::restorePlacement(WindowPlacement &window)
{
    const PlacementData current = window.placement();
    const int currentPixelsPerInch = window.pixelsPerInch();
    const QString suffix = screenSuffix(window.primaryScreenSize());

    // The value stored for the current screen size, else the plain one; absent when both are
    // absent or empty.
    const auto position = [&](const QString &name) -> std::optional<QString> {
        std::optional<QString> text = read(name + suffix);
        if (!text || text->isEmpty())
            text = read(name);
        if (!text || text->isEmpty())
            return std::nullopt;
        return text;
    };

    PlacementData stored = current;
    // Each stored number falls back to the window's current one, except showCmd, whose fallback 1
    // shows the window normally.
    stored.flags = toInt(read(kFlags), current.flags);
    const int showCmd = toInt(read(kShowCmd), 1);
    const int pixelsPerInch = toInt(read(kPixelsPerInch), currentPixelsPerInch);

    const std::optional<QString> minMaxPos = position(kMinMaxPos);
    if (minMaxPos) {
        const QStringList n = words(*minMaxPos);
        stored.minPosition = QPoint(word(n, 0, 0), word(n, 1, 0));
        stored.maxPosition = QPoint(word(n, 2, 0), word(n, 3, 0));
    }
    const std::optional<QString> normPos = position(kNormPos);
    if (normPos) {
        const QStringList n = words(*normPos);
        const PlacementRect &edge = current.normalRect;
        // Missing numbers of the normal rectangle keep the window's current edges.
        stored.normalRect = PlacementRect{word(n, 0, edge.left), word(n, 1, edge.top),
                                          word(n, 2, edge.right), word(n, 3, edge.bottom)};
    }

    // The stored placement is applied only when a position was stored, it was saved at the current
    // pixel density and its normal rectangle has a positive width; otherwise the window keeps its
    // current placement.
    if ((minMaxPos || normPos) && pixelsPerInch == currentPixelsPerInch &&
        stored.normalRect.left < stored.normalRect.right) {
        // The show state is set separately below, so applying the placement keeps the current one.
        stored.showCmd = current.showCmd;
        window.applyPlacement(stored);
    }

    // 3 maximizes; 2, 6 and 7 minimize; any other value, the fallback 1 included, shows the window
    // normally. This runs even when no placement was applied.
    switch (showCmd) {
    case 3:
        window.applyShowState(ShowState::Maximized);
        break;
    case 2:
    case 6:
    case 7:
        window.applyShowState(ShowState::Minimized);
        break;
    default: // 1, 5, 9 and any other value
        window.applyShowState(ShowState::Normal);
        break;
    }
}

bool FormStorage::save(const WindowPlacement &window, const StoredSettings &settings,
                       bool destroying)
{
    // Before restore() nothing is written, and a destroying save after an earlier save is skipped;
    // both count as success.
    if (!m_restored || (destroying && m_saved))
        return true;
    m_error.clear();

    const PlacementData p = window.placement();
    const QString suffix = screenSuffix(window.primaryScreenSize());
    const QString minMaxPos =
        fourNumbers(p.minPosition.x(), p.minPosition.y(), p.maxPosition.x(), p.maxPosition.y());
    const QString normPos =
        fourNumbers(p.normalRect.left, p.normalRect.top, p.normalRect.right, p.normalRect.bottom);
    const auto word = [](bool checked) {
        return checked ? QStringLiteral("True") : QStringLiteral("False");
    };

    // Each position goes under the suffixed name and the plain one, so a run on another screen
    // size still finds one; Visible is 1 only for the save made while destroying.
    const std::vector<std::pair<QString, QString>> values = {
        {kFormVersion, QStringLiteral("0")},
        {kFlags, QString::number(p.flags)},
        {kShowCmd, QString::number(p.showCmd)},
        {kPixelsPerInch, QString::number(window.pixelsPerInch())},
        {kMinMaxPos + suffix, minMaxPos},
        {kMinMaxPos, minMaxPos},
        {kNormPos + suffix, normPos},
        {kNormPos, normPos},
        {kVisible, destroying ? QStringLiteral("1") : QStringLiteral("0")},
        {kSteuerEd, NumberText::stored(settings.SteuerEd, m_decimalSeparator)},
        {kMieteSollEd, NumberText::stored(settings.MieteSollEd, m_decimalSeparator)},
        {kBauJahrEd, NumberText::stored(settings.BauJahrEd, m_decimalSeparator)},
        {kFilterBaujahrCheck, word(settings.FilterBaujahrCheck)},
        {kKeinGewerbeCheck, word(settings.KeinGewerbeCheck)},
        {kWohnflgleichGesamtFlCheck, word(settings.WohnflgleichGesamtFlCheck)},
        {kOnlyIstRenditeCheck, word(settings.OnlyIstRenditeCheck)},
    };

    const bool ok = writeAll(values);
    // Set even when writing failed, so a later destroying save is skipped.
    m_saved = true;
    return ok;
}

bool FormStorage::writeAll(const std::vector<std::pair<QString, QString>> &values)
{
    m_error.clear();
    RegistryBatch batch(m_registry);
    for (const auto &[name, value] : values) {
        // The first failing write ends the loop: the values after it are not tried and the batch
        // is not committed.
        if (!m_registry.writeString(m_keyPath, name, value)) {
            m_error = m_registry.errorString();
            if (m_error.isEmpty())
                m_error = QStringLiteral("Der Wert „%1“ der Einstellungen konnte nicht "
                                         "gespeichert werden.")
                              .arg(name);
            return false;
        }
    }
    // The writes are stored only by this commit, which can fail on its own.
    if (!batch.commit()) {
        m_error = m_registry.errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("Die Einstellungen unter „%1“ konnten nicht gespeichert "
                                     "werden.")
                          .arg(m_keyPath);
        return false;
    }
    return true;
}

void FormStorage::restoreAssumptions(CalcAssumptions &assumptions)
{
    RegistryBatch batch(m_registry);
    for (const CalcAssumptionField &field : CalcAssumptionField::all()) {
        const std::optional<QString> text = read(field.valueName);
        std::optional<qint64> value;
        // A field changes only when its text is stored, parses as a number of its unit, and is
        // either absent or inside the field's range; anything else keeps the current assumption.
        if (text && field.parseStored(*text, value) && (!value || field.holds(*value)))
            field.set(assumptions, value);
    }
    batch.commit();
}

bool FormStorage::saveAssumptions(const CalcAssumptions &assumptions)
{
    std::vector<std::pair<QString, QString>> values;
    // Every field is written, an absent one as an empty text, which parseStored() reads back as
    // absent.
    for (const CalcAssumptionField &field : CalcAssumptionField::all())
        values.emplace_back(field.valueName, field.storedText(field.get(assumptions)));
    return writeAll(values);
}

namespace {
const QString HiddenColumnsName = QStringLiteral("Kalkulation_AusgeblendeteSpalten");
}

QStringList FormStorage::restoreHiddenColumns()
{
    const std::optional<QString> text = read(HiddenColumnsName);
    // The captions are joined by semicolons; empty parts are skipped, so an empty stored text
    // gives no hidden column.
    return text ? text->split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
}

bool FormStorage::saveHiddenColumns(const QStringList &captions)
{
    return writeAll({{HiddenColumnsName, captions.join(QLatin1Char(';'))}});
}

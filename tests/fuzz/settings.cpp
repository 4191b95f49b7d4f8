// The restore of the saved settings from an arbitrary registry file: the input is written as
// registry.ini, the INI registry and the form storage restore it into the design values.
// Nothing crashes; every setting is either its design value or what the file holds for it;
// the placement is applied only with a left edge left of the right edge. Then a value is
// written under another key and everything read before reads the same afterwards, and the
// value written reads back exactly; saving and restoring again gives the same settings.
//
// Input: the file's bytes. The name and text of the extra value are taken from the file's
// first line (before and after its first '=', as UTF-8).

#include "lists/NumberText.h"
#include "settings/FormStorage.h"
#include "settings/nix/IniRegistry.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

class Window : public WindowPlacement
{
public:
    PlacementData placement() const override
    {
        PlacementData p;
        p.normalRect = PlacementRect{100, 100, 900, 700};
        return p;
    }
    int pixelsPerInch() const override { return 96; }
    QSize primaryScreenSize() const override { return QSize(1920, 1080); }
    void applyPlacement(const PlacementData &p) override
    {
        applied = p;
        ++placements;
    }
    void applyShowState(ShowState) override { ++showStates; }

    PlacementData applied;
    int placements = 0;
    int showStates = 0;
};

const QString kNames[] = {
    QStringLiteral("FormVersion"),
    QStringLiteral("Flags"),
    QStringLiteral("ShowCmd"),
    QStringLiteral("PixelsPerInch"),
    QStringLiteral("MinMaxPos(1920x1080)"),
    QStringLiteral("MinMaxPos"),
    QStringLiteral("NormPos(1920x1080)"),
    QStringLiteral("NormPos"),
    QStringLiteral("Visible"),
    QStringLiteral("SteuerEd_Value"),
    QStringLiteral("MieteSollEd_Value"),
    QStringLiteral("BauJahrEd_Value"),
    QStringLiteral("FilterBaujahrCheck_Checked"),
    QStringLiteral("KeinGewerbeCheck_Checked"),
    QStringLiteral("WohnflgleichGesamtFlCheck_Checked"),
    QStringLiteral("OnlyIstRenditeCheck_Checked"),
};

QByteArray show(const std::optional<QString> &value)
{
    return value ? "\"" + fuzz::printable(*value) + "\"" : QByteArray("absent");
}

// The number field is its design value or the stored text's number.
bool numberFrom(long double field, long double design, const std::optional<QString> &stored)
{
    if (field == design)
        return true;
    if (!stored)
        return false;
    const auto parsed = NumberText::fromStored(*stored, QLatin1Char(','));
    return parsed && *parsed == field && std::isfinite(field);
}

bool boolFrom(bool field, bool design, const std::optional<QString> &stored)
{
    if (field == design)
        return true;
    const QString word = stored ? stored->trimmed() : QString();
    return word.compare(field ? QLatin1String("true") : QLatin1String("false"),
                        Qt::CaseInsensitive) == 0;
}

// Close enough for a value stored with 18 significant digits and read back. A value within
// 18-digit rounding of the largest long double may be stored as a text beyond it, which reads
// back as no number; no spin edit holds such a value, so that case is not checked.
bool nearlySame(long double a, long double b)
{
    if (a == b || std::fabs(a) > 1e4931L)
        return true;
    return std::fabs(a - b) <= std::fabs(a) * 1e-16L;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), QByteArray("no temporary folder"));
    const QString path = folder.filePath(QStringLiteral("registry.ini"));
    const QString key = FormStorage::keyPath(QStringLiteral("tessaly"));

    fuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes) == bytes.size(),
                   QByteArray("cannot write registry.ini"));
    }

    IniRegistry registry(path);
    std::optional<QString> before[std::size(kNames)];
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        before[i] = registry.readString(key, kNames[i]);

    const StoredSettings design;
    StoredSettings settings;
    Window window;
    FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    storage.restore(window, settings);
    FUZZ_CHECK(storage.isRestored(), QByteArray("not marked restored"));

    const auto stored = [&](const QString &name) {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (kNames[i] == name)
                return before[i];
        }
        return std::optional<QString>();
    };
    FUZZ_CHECK(
        numberFrom(settings.SteuerEd, design.SteuerEd, stored(QStringLiteral("SteuerEd_Value"))),
        show(stored(QStringLiteral("SteuerEd_Value"))));
    FUZZ_CHECK(numberFrom(settings.MieteSollEd, design.MieteSollEd,
                          stored(QStringLiteral("MieteSollEd_Value"))),
               show(stored(QStringLiteral("MieteSollEd_Value"))));
    FUZZ_CHECK(
        numberFrom(settings.BauJahrEd, design.BauJahrEd, stored(QStringLiteral("BauJahrEd_Value"))),
        show(stored(QStringLiteral("BauJahrEd_Value"))));
    FUZZ_CHECK(boolFrom(settings.FilterBaujahrCheck, design.FilterBaujahrCheck,
                        stored(QStringLiteral("FilterBaujahrCheck_Checked"))),
               show(stored(QStringLiteral("FilterBaujahrCheck_Checked"))));
    FUZZ_CHECK(boolFrom(settings.KeinGewerbeCheck, design.KeinGewerbeCheck,
                        stored(QStringLiteral("KeinGewerbeCheck_Checked"))),
               show(stored(QStringLiteral("KeinGewerbeCheck_Checked"))));
    FUZZ_CHECK(boolFrom(settings.WohnflgleichGesamtFlCheck, design.WohnflgleichGesamtFlCheck,
                        stored(QStringLiteral("WohnflgleichGesamtFlCheck_Checked"))),
               show(stored(QStringLiteral("WohnflgleichGesamtFlCheck_Checked"))));
    FUZZ_CHECK(boolFrom(settings.OnlyIstRenditeCheck, design.OnlyIstRenditeCheck,
                        stored(QStringLiteral("OnlyIstRenditeCheck_Checked"))),
               show(stored(QStringLiteral("OnlyIstRenditeCheck_Checked"))));
    FUZZ_CHECK(window.placements <= 1 && window.showStates <= 1,
               QByteArray("placement or show state applied more than once"));
    if (window.placements)
        FUZZ_CHECK(window.applied.normalRect.left < window.applied.normalRect.right,
                   QByteArray("placement applied with an empty rectangle"));

    // A write under another key keeps every other value and reads back exactly.
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray firstLine = lineEnd >= 0 ? bytes.left(lineEnd) : bytes;
    const qsizetype equals = firstLine.indexOf('=');
    const QString name = QString::fromUtf8(equals >= 0 ? firstLine.left(equals) : firstLine);
    const QString text = QString::fromUtf8(equals >= 0 ? firstLine.mid(equals + 1) : QByteArray());
    const QString otherKey = QStringLiteral("Software\\Fuzz");
    if (registry.writeString(otherKey, name, text)) {
        const std::optional<QString> back = registry.readString(otherKey, name);
        FUZZ_CHECK(back && *back == text, "name \"" + fuzz::printable(name) + "\", text \"" +
                                              fuzz::printable(text) + "\" read back as " +
                                              show(back));
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const std::optional<QString> after = registry.readString(key, kNames[i]);
            FUZZ_CHECK(after == before[i],
                       kNames[i].toUtf8() + " was " + show(before[i]) + ", is " + show(after));
        }
    }

    // Saving and restoring again gives the same settings.
    FUZZ_CHECK(storage.save(window, settings, false), storage.errorString().toUtf8());
    StoredSettings again;
    Window window2;
    FormStorage storage2(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    storage2.restore(window2, again);
    const QByteArray detail = "restored " + QByteArray::number(double(settings.SteuerEd), 'g', 21) +
                              ", " + QByteArray::number(double(settings.MieteSollEd), 'g', 21) +
                              ", " + QByteArray::number(double(settings.BauJahrEd), 'g', 21);
    FUZZ_CHECK(nearlySame(settings.SteuerEd, again.SteuerEd), detail);
    FUZZ_CHECK(nearlySame(settings.MieteSollEd, again.MieteSollEd), detail);
    FUZZ_CHECK(nearlySame(settings.BauJahrEd, again.BauJahrEd), detail);
    FUZZ_CHECK(settings.FilterBaujahrCheck == again.FilterBaujahrCheck &&
                   settings.KeinGewerbeCheck == again.KeinGewerbeCheck &&
                   settings.WohnflgleichGesamtFlCheck == again.WohnflgleichGesamtFlCheck &&
                   settings.OnlyIstRenditeCheck == again.OnlyIstRenditeCheck,
               detail);
    return 0;
}

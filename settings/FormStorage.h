#pragma once

#include "calc/CalcAssumptions.h"
#include "lists/StoredSettings.h"
#include "settings/Registry.h"
#include "settings/WindowPlacement.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Saves the main window's settings and placement in the current user's registry under
// "Software\<program>\TMainForm" when the window closes, and restores them when it is shown.
// Every value is a string value; numbers are stored with a point whatever the regional
// settings.
class FormStorage
{
public:
    // programName: the program file's name without extension ("tessaly").
    // decimalSeparator: the regional decimal separator the numbers are formatted and read with.
    FormStorage(Registry &registry, const QString &programName, QChar decimalSeparator);

    static QString keyPath(const QString &programName);

    // Restores placement, show state and properties when "FormVersion" (0 when absent) is 0 or
    // more; a value that is absent or cannot be converted leaves its field unchanged. The
    // store is read once. Marks the settings restored in any case. Answers false when the
    // store was damaged or unreadable: nothing is restored then, and readProblem() says why,
    // in German, for the user.
    bool restore(WindowPlacement &window, StoredSettings &settings);
    QString readProblem() const { return m_readProblem; }

    // Writes everything when the settings were restored earlier in this run, else nothing.
    // destroying=false: the window closes ("Visible" "0"). destroying=true: the window is
    // destroyed; writes ("Visible" "1") only when nothing was saved yet in this run.
    // Answers false when a write failed; errorString() then says why. Marks the settings saved.
    bool save(const WindowPlacement &window, const StoredSettings &settings, bool destroying);

    // The investor's assumptions, under value names of their own beside the settings above
    // ("Kalkulation_Zins" = "3.6"; an empty text for a target that is not set). A value that
    // is absent, no number, or outside what the assumptions dialog holds leaves its field
    // unchanged.
    void restoreAssumptions(CalcAssumptions &assumptions);
    // Writes every assumption at once; false with errorString() set when a write failed.
    bool saveAssumptions(const CalcAssumptions &assumptions);
    // The captions of the result list's calculation columns the user hid
    // ("Kalkulation_AusgeblendeteSpalten" = "Faktor;Zielpreis"); none when absent.
    QStringList restoreHiddenColumns();
    bool saveHiddenColumns(const QStringList &captions);

    QString errorString() const { return m_error; }
    bool isRestored() const { return m_restored; }
    bool isSaved() const { return m_saved; }

    // "True"/"False" in any case, blanks trimmed; absent for any other word.
    static std::optional<bool> parseStoredBool(const QString &text);

private:
    void restorePlacement(WindowPlacement &window);
    std::optional<QString> read(const QString &name);
    bool writeAll(const std::vector<std::pair<QString, QString>> &values);

    Registry &m_registry;
    QString m_keyPath;
    QChar m_decimalSeparator;
    QString m_error;
    QString m_readProblem;
    bool m_restored = false;
    bool m_saved = false;
};

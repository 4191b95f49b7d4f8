/*
 * Tests FormStorage, which restores a window's placement and show state and the form's
 * StoredSettings from a registry under keyPath, and writes them back on save. Most tests put raw
 * strings into a RecordingRegistry at the names from valueAt. They run restore on a FakeWindow and
 * check what the window received and how the settings changed. Others store through IniRegistry
 * files in a temporary directory. The tests use the order construct, restore, save. They show that
 * save writes nothing without a prior restore, and nothing more once a save has been made.
 */
#include "lists/NumberText.h"
#include "settings/FormStorage.h"
#include "settings/nix/IniRegistry.h"
#include "tests/fakes/RecordingRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Where the form storage keeps the value of that name.
QString valueAt(const char *name)
{
    // The key under which RecordingRegistry keeps the value of name for the "tessaly" key path.
    // Setting registry.values there is how the tests hand stored text to restore.
    return RecordingRegistry::at(FormStorage::keyPath(QStringLiteral("tessaly")),
                                 QLatin1String(name));
}

// A window as the form storage sees it, recording what was applied.
struct FakeWindow : WindowPlacement
{
    // The starting placement: flags 0, show command 1, min position (-1,-1), max position (-8,-8),
    // normal rectangle left 100, top 50, right 900, bottom 650. positionNumbers relies on this
    // rectangle for the numbers the store leaves out.
    PlacementData current{0, 1, QPoint(-1, -1), QPoint(-8, -8), PlacementRect{100, 50, 900, 650}};
    // Matches the PixelsPerInch written on the first close; a stored 144 against it makes restore
    // skip the placement.
    int ppi = 96;
    // Gives the suffix "(1920x1080)" of the sized MinMaxPos and NormPos names.
    QSize screen{1920, 1080};
    // One entry per applyPlacement call, so tests can tell "not applied" from "applied once".
    std::vector<PlacementData> applied;
    std::vector<ShowState> states;

    PlacementData placement() const override { return current; }
    int pixelsPerInch() const override { return ppi; }
    QSize primaryScreenSize() const override { return screen; }
    void applyPlacement(const PlacementData &p) override { applied.push_back(p); }
    void applyShowState(ShowState s) override { states.push_back(s); }
};

// Compares the seven values the store keeps, field by field.
bool sameSettings(const StoredSettings &a, const StoredSettings &b)
{
    return a.SteuerEd == b.SteuerEd && a.MieteSollEd == b.MieteSollEd &&
           a.BauJahrEd == b.BauJahrEd && a.FilterBaujahrCheck == b.FilterBaujahrCheck &&
           a.KeinGewerbeCheck == b.KeinGewerbeCheck &&
           a.WohnflgleichGesamtFlCheck == b.WohnflgleichGesamtFlCheck &&
           a.OnlyIstRenditeCheck == b.OnlyIstRenditeCheck;
}

} // namespace

// Lets ShowState be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(ShowState)

class tst_FormStorage : public QObject
{
    Q_OBJECT

private slots:
    void keyPath();
    void firstRunKeepsDefaults();
    void firstCloseWritesEveryValueInOrder();
    void roundTripThroughIniFile_data();
    void roundTripThroughIniFile();
    void checkBoxWords_data();
    void checkBoxWords();
    void unconvertibleValuesLeaveFields();
    void rectangleForScreenSizePreferred_data();
    void rectangleForScreenSizePreferred();
    void positionNumbers_data();
    void positionNumbers();
    void pixelsPerInchMismatchKeepsPlacementOnly();
    void showCmd_data();
    void showCmd();
    void negativeFormVersionRestoresNothing();
    void saveLifecycle();
    void writeErrorIsReported();
    void garbageFileLeavesDefaults();
};

void tst_FormStorage::keyPath()
{
    QCOMPARE(FormStorage::keyPath(QStringLiteral("tessaly")),
             QStringLiteral("Software\\tessaly\\TMainForm"));
}

// With an empty store, restore keeps the defaults 3.5, 5 and 1990, applies no placement and writes
// nothing. It still applies the Normal show state once.
void tst_FormStorage::firstRunKeepsDefaults()
{
    RecordingRegistry registry;
    FakeWindow window;
    StoredSettings settings;
    FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    storage.restore(window, settings);

    QVERIFY(sameSettings(settings, StoredSettings()));
    QCOMPARE(settings.SteuerEd, 3.5L);
    QCOMPARE(settings.MieteSollEd, 5.0L);
    QCOMPARE(settings.BauJahrEd, 1990.0L);
    QVERIFY(window.applied.empty());
    QCOMPARE(window.states, std::vector<ShowState>{ShowState::Normal});
    QVERIFY(storage.isRestored());
    QVERIFY(registry.writes.empty());
}

void tst_FormStorage::firstCloseWritesEveryValueInOrder()
{
    RecordingRegistry registry;
    FakeWindow window;
    // Flags 2 and show command 3 become the written Flags "2" and ShowCmd "3"; the rectangle is
    // written as left,top,right,bottom.
    window.current = PlacementData{2, 3, QPoint(-1, -1), QPoint(-8, -8), {10, 20, 1034, 788}};
    StoredSettings settings;
    FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    storage.restore(window, settings);
    settings.KeinGewerbeCheck = true;
    // The false flag comes out as Visible "0" in the list below.
    QVERIFY(storage.save(window, settings, false));

    // Placement values come first, the sized name before the plain one for both MinMaxPos and
    // NormPos, then Visible, then the settings. Although the separator given is a comma, 3.5 is
    // written with a point, and checkboxes are written as True or False.
    const std::vector<std::pair<QString, QString>> expected = {
        {"FormVersion", "0"},
        {"Flags", "2"},
        {"ShowCmd", "3"},
        {"PixelsPerInch", "96"},
        {"MinMaxPos(1920x1080)", "-1,-1,-8,-8"},
        {"MinMaxPos", "-1,-1,-8,-8"},
        {"NormPos(1920x1080)", "10,20,1034,788"},
        {"NormPos", "10,20,1034,788"},
        {"Visible", "0"},
        {"SteuerEd_Value", "3.5"},
        {"MieteSollEd_Value", "5"},
        {"BauJahrEd_Value", "1990"},
        {"FilterBaujahrCheck_Checked", "False"},
        {"KeinGewerbeCheck_Checked", "True"},
        {"WohnflgleichGesamtFlCheck_Checked", "False"},
        {"OnlyIstRenditeCheck_Checked", "False"},
    };
    QCOMPARE(registry.writes, expected);
    QCOMPARE(registry.lastKeyPath, QStringLiteral("Software\\tessaly\\TMainForm"));
    // One batch reads the store at the start, one writes it at the close.
    QCOMPARE(registry.batches, 2);
    QVERIFY(storage.isSaved());
}

void tst_FormStorage::roundTripThroughIniFile_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("shown"); // the tax as the regional format shows it
    QTest::addRow("decimal comma") << QChar(',') << QStringLiteral("3,5");
    QTest::addRow("decimal point") << QChar('.') << QStringLiteral("3.5");
}

// The separator changes only how the value is shown, not what is stored: both rows write "3.5" and
// "3.57" and restore exactly the long double values saved.
void tst_FormStorage::roundTripThroughIniFile()
{
    QFETCH(QChar, separator);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IniRegistry registry(dir.filePath(QStringLiteral("registry.ini")));
    FakeWindow window;

    StoredSettings first;
    FormStorage saving(registry, QStringLiteral("tessaly"), separator);
    // restore must run before save, or save writes nothing (see saveLifecycle).
    saving.restore(window, first);
    first.SteuerEd = 3.5L;
    first.MieteSollEd = 3.57L;
    first.BauJahrEd = 2001;
    first.FilterBaujahrCheck = true;
    first.OnlyIstRenditeCheck = true;
    QVERIFY(saving.save(window, first, false));

    QCOMPARE(registry.readString(FormStorage::keyPath("tessaly"), "SteuerEd_Value"),
             std::optional<QString>("3.5"));
    QCOMPARE(registry.readString(FormStorage::keyPath("tessaly"), "MieteSollEd_Value"),
             std::optional<QString>("3.57"));

    StoredSettings second;
    FakeWindow nextRun;
    FormStorage restoring(registry, QStringLiteral("tessaly"), separator);
    restoring.restore(nextRun, second);
    QVERIFY(sameSettings(second, first));
    QVERIFY(second.MieteSollEd == 3.57L); // exactly the extended value, not the double 3.57
    // NumberText with the regional separator gives "3,5" for the comma row and "3.5" for the point
    // row.
    QCOMPARE(NumberText::general(second.SteuerEd, separator, 18), shown);
    // The placement saved from window is applied once in the next run, with the same normal
    // rectangle.
    QCOMPARE(nextRun.applied.size(), std::size_t(1));
    QCOMPARE(nextRun.applied[0].normalRect, window.current.normalRect);
}

// Only "true" and "false" count, in any letter case and with blanks around them. Other words and
// the empty value leave the checkbox as it was: the empty row starts true and stays true.
void tst_FormStorage::checkBoxWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addRow("True") << "True" << false << true;
    QTest::addRow("true") << "true" << false << true;
    QTest::addRow("TRUE") << "TRUE" << false << true;
    QTest::addRow("blank false") << " false " << true << false;
    QTest::addRow("yes ignored") << "yes" << false << false;
    QTest::addRow("1 ignored") << "1" << false << false;
    QTest::addRow("empty ignored") << "" << true << true;
}

void tst_FormStorage::checkBoxWords()
{
    QFETCH(QString, text);
    QFETCH(bool, before);
    QFETCH(bool, after);
    RecordingRegistry registry;
    registry.values[valueAt("WohnflgleichGesamtFlCheck_Checked")] = text;
    FakeWindow window;
    StoredSettings settings;
    settings.WohnflgleichGesamtFlCheck = before;
    // A temporary storage is enough here, as only the effect of restore on settings is checked.
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);
    QCOMPARE(settings.WohnflgleichGesamtFlCheck, after);
}

// "abc" and "" leave the decimal fields unchanged, and "ja" leaves the checkbox unchanged. "2.005"
// is read with a point as decimal separator even though the storage was given a comma, so
// BauJahrEd becomes 2.005, not 2005.
void tst_FormStorage::unconvertibleValuesLeaveFields()
{
    RecordingRegistry registry;
    registry.values[valueAt("SteuerEd_Value")] = "abc";
    registry.values[valueAt("MieteSollEd_Value")] = "";
    registry.values[valueAt("BauJahrEd_Value")] = "2.005";
    registry.values[valueAt("OnlyIstRenditeCheck_Checked")] = "ja";
    FakeWindow window;
    StoredSettings settings;
    settings.SteuerEd = 6.5L;
    settings.MieteSollEd = 7.25L;
    settings.OnlyIstRenditeCheck = true;
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);
    QCOMPARE(settings.SteuerEd, 6.5L);
    QCOMPARE(settings.MieteSollEd, 7.25L);
    QCOMPARE(settings.BauJahrEd, 2.005L);
    QCOMPARE(settings.OnlyIstRenditeCheck, true);
}

// NormPos with the current screen's suffix wins over plain NormPos; an empty sized value counts as
// absent. A value for another screen size is never used. With neither value, or only a rectangle
// whose left is not less than its right, no placement is applied.
void tst_FormStorage::rectangleForScreenSizePreferred_data()
{
    QTest::addColumn<QString>("sized");   // NormPos(1920x1080); "-" for absent
    QTest::addColumn<QString>("plain");   // NormPos; "-" for absent
    QTest::addColumn<QString>("applied"); // the normal rectangle applied; "-" for none
    QTest::addRow("both stored") << "1,2,801,602"
                                 << "5,6,405,306"
                                 << "1,2,801,602";
    QTest::addRow("other size only plain") << "-"
                                           << "5,6,405,306"
                                           << "5,6,405,306";
    QTest::addRow("sized empty") << ""
                                 << "5,6,405,306"
                                 << "5,6,405,306";
    QTest::addRow("sized only") << "1,2,801,602"
                                << "-"
                                << "1,2,801,602";
    QTest::addRow("neither") << "-"
                             << "-"
                             << "-";
    QTest::addRow("left not left of right") << "500,2,500,602"
                                            << "-"
                                            << "-";
}

void tst_FormStorage::rectangleForScreenSizePreferred()
{
    QFETCH(QString, sized);
    QFETCH(QString, plain);
    QFETCH(QString, applied);
    RecordingRegistry registry;
    // 1280x1024 is not FakeWindow's screen size, so this value must never show up in any row.
    registry.values[valueAt("NormPos(1280x1024)")] = "9,9,99,99"; // another screen size, never used
    if (sized != "-")
        registry.values[valueAt("NormPos(1920x1080)")] = sized;
    if (plain != "-")
        registry.values[valueAt("NormPos")] = plain;
    FakeWindow window;
    StoredSettings settings;
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);

    if (applied == "-") {
        QVERIFY(window.applied.empty());
    } else {
        QCOMPARE(window.applied.size(), std::size_t(1));
        const PlacementRect r = window.applied[0].normalRect;
        // Formats the applied rectangle like the stored text, so the row's "applied" string can be
        // compared directly.
        QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom),
                 applied);
    }
}

// Numbers may be separated by commas or by blanks. In MinMaxPos a missing or unreadable number
// becomes 0. In NormPos it keeps the window's current value: "10,20" gives 10,20,900,650 and
// "a,20,b,40" gives 100,20,900,40. An empty NormPos keeps the whole current rectangle.
void tst_FormStorage::positionNumbers_data()
{
    QTest::addColumn<QString>("minMaxPos");
    QTest::addColumn<QString>("normPos");
    QTest::addColumn<QString>("expected"); // min x,y max x,y | normal rectangle
    QTest::addRow("commas") << "1,2,3,4"
                            << "10,20,30,40"
                            << "1,2,3,4|10,20,30,40";
    QTest::addRow("blanks") << "1 2  3 4"
                            << "10 20 30 40"
                            << "1,2,3,4|10,20,30,40";
    QTest::addRow("missing numbers") << "7"
                                     << "10,20"
                                     << "7,0,0,0|10,20,900,650";
    QTest::addRow("unreadable numbers") << "x,2,y,4"
                                        << "a,20,b,40"
                                        << "0,2,0,4|100,20,900,40";
    QTest::addRow("only MinMaxPos") << "1,2,3,4"
                                    << ""
                                    << "1,2,3,4|100,50,900,650";
}

void tst_FormStorage::positionNumbers()
{
    QFETCH(QString, minMaxPos);
    QFETCH(QString, normPos);
    QFETCH(QString, expected);
    RecordingRegistry registry;
    registry.values[valueAt("MinMaxPos")] = minMaxPos;
    registry.values[valueAt("NormPos")] = normPos;
    // A stored Flags value of 2, unlike the window's 0, shows that the applied placement came from
    // the store.
    registry.values[valueAt("Flags")] = "2";
    FakeWindow window; // normal rectangle 100,50,900,650
    StoredSettings settings;
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);

    QCOMPARE(window.applied.size(), std::size_t(1));
    const PlacementData &p = window.applied[0];
    QCOMPARE(p.flags, 2);
    const QString got = QStringLiteral("%1,%2,%3,%4|%5,%6,%7,%8")
                            .arg(p.minPosition.x())
                            .arg(p.minPosition.y())
                            .arg(p.maxPosition.x())
                            .arg(p.maxPosition.y())
                            .arg(p.normalRect.left)
                            .arg(p.normalRect.top)
                            .arg(p.normalRect.right)
                            .arg(p.normalRect.bottom);
    QCOMPARE(got, expected);
}

// A stored 144 against the window's 96 skips the placement. The show state (3 gives Maximized) and
// both settings are still restored.
void tst_FormStorage::pixelsPerInchMismatchKeepsPlacementOnly()
{
    RecordingRegistry registry;
    registry.values[valueAt("PixelsPerInch")] = "144";
    registry.values[valueAt("NormPos")] = "10,20,810,620";
    registry.values[valueAt("ShowCmd")] = "3";
    registry.values[valueAt("SteuerEd_Value")] = "6.5";
    registry.values[valueAt("KeinGewerbeCheck_Checked")] = "True";
    FakeWindow window;
    StoredSettings settings;
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);

    QVERIFY(window.applied.empty());
    QCOMPARE(window.states, std::vector<ShowState>{ShowState::Maximized});
    QCOMPARE(settings.SteuerEd, 6.5L);
    QVERIFY(settings.KeinGewerbeCheck);
}

// 2, 6 and 7 give Minimized and 3 gives Maximized. Every other row gives Normal, including 0, 1,
// 5, 9, a word and an absent value.
void tst_FormStorage::showCmd_data()
{
    QTest::addColumn<QString>("showCmd"); // "-" for absent
    QTest::addColumn<ShowState>("state");
    QTest::addRow("1") << "1" << ShowState::Normal;
    QTest::addRow("2") << "2" << ShowState::Minimized;
    QTest::addRow("3") << "3" << ShowState::Maximized;
    QTest::addRow("5") << "5" << ShowState::Normal;
    QTest::addRow("6") << "6" << ShowState::Minimized;
    QTest::addRow("7") << "7" << ShowState::Minimized;
    QTest::addRow("9") << "9" << ShowState::Normal;
    QTest::addRow("0") << "0" << ShowState::Normal;
    QTest::addRow("word") << "max" << ShowState::Normal;
    QTest::addRow("absent") << "-" << ShowState::Normal;
}

void tst_FormStorage::showCmd()
{
    QFETCH(QString, showCmd);
    QFETCH(ShowState, state);
    RecordingRegistry registry;
    if (showCmd != "-")
        registry.values[valueAt("ShowCmd")] = showCmd;
    FakeWindow window;
    StoredSettings settings;
    FormStorage(registry, QStringLiteral("tessaly"), QLatin1Char(',')).restore(window, settings);
    QCOMPARE(window.states, std::vector<ShowState>{state});
}

// A negative FormVersion makes restore skip the placement, the show state and the settings
// altogether. The storage still counts as restored, so the following save writes FormVersion "0"
// over it.
void tst_FormStorage::negativeFormVersionRestoresNothing()
{
    RecordingRegistry registry;
    registry.values[valueAt("FormVersion")] = "-1";
    registry.values[valueAt("NormPos")] = "10,20,810,620";
    registry.values[valueAt("SteuerEd_Value")] = "6.5";
    FakeWindow window;
    StoredSettings settings;
    FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    storage.restore(window, settings);
    QVERIFY(window.applied.empty());
    QVERIFY(window.states.empty());
    QCOMPARE(settings.SteuerEd, 3.5L);
    QVERIFY(storage.isRestored());
    QVERIFY(storage.save(window, settings, false));
    QCOMPARE(registry.values[valueAt("FormVersion")], QStringLiteral("0"));
}

void tst_FormStorage::saveLifecycle()
{
    FakeWindow window;
    StoredSettings settings;
    {
        RecordingRegistry registry;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        QVERIFY(storage.save(window, settings, false)); // never restored: nothing written
        // The closing save without restore writes nothing either and returns true, and isSaved
        // stays false.
        QVERIFY(storage.save(window, settings, true));
        QVERIFY(registry.writes.empty());
        QVERIFY(!storage.isSaved());
    }
    {
        RecordingRegistry registry;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        storage.restore(window, settings);
        QVERIFY(storage.save(window, settings, false));
        // Visible holds the flag given to save: "0" here, "1" in the next block.
        QCOMPARE(registry.values[valueAt("Visible")], QStringLiteral("0"));
        const std::size_t written = registry.writes.size();
        QVERIFY(storage.save(window, settings, true)); // saved at closing already
        QCOMPARE(registry.writes.size(), written);
    }
    {
        RecordingRegistry registry;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        storage.restore(window, settings);
        // When the first save passes true, that save writes, and isSaved becomes true.
        QVERIFY(storage.save(window, settings, true));
        QCOMPARE(registry.values[valueAt("Visible")], QStringLiteral("1"));
        QVERIFY(storage.isSaved());
    }
}

void tst_FormStorage::writeErrorIsReported()
{
    {
        RecordingRegistry registry;
        // Every write fails, so save stops at the first value, FormVersion, and errorString names
        // it. isSaved is still true afterwards.
        registry.failing = true;
        FakeWindow window;
        StoredSettings settings;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        storage.restore(window, settings);
        QVERIFY(!storage.save(window, settings, false));
        QCOMPARE(storage.errorString(),
                 QStringLiteral(
                     "Der Wert „FormVersion“ der Einstellungen konnte nicht gespeichert werden."));
        QVERIFY(storage.isSaved());
    }
    {
        // The INI file's folder is a regular file, so the batch cannot be stored.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path leads through the regular file "blocker", so the store's folder cannot exist.
        IniRegistry registry(dir.filePath(QStringLiteral("blocker/registry.ini")));
        FakeWindow window;
        StoredSettings settings;
        FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
        storage.restore(window, settings);
        // With IniRegistry the failure surfaces only when the batch is stored at the end of save,
        // and errorString is filled then.
        QVERIFY(!storage.save(window, settings, false));
        QVERIFY(!storage.errorString().isEmpty());
    }
}

void tst_FormStorage::garbageFileLeavesDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A readable section followed by bytes that are no UTF-8 text: the whole file is garbage.
    static const char bytes[] =
        "[Software\\tessaly\\TMainForm]\nSteuerEd_Value=7\n\xff\xfe\0\x01\n";
    // Subtracting one drops only the literal's closing zero; the embedded \0 stays part of the
    // bytes written.
    file.write(bytes, sizeof bytes - 1);
    file.close();
    IniRegistry registry(path);
    FakeWindow window;
    StoredSettings settings;
    FormStorage storage(registry, QStringLiteral("tessaly"), QLatin1Char(','));
    // restore returns false and explains why in readProblem, yet the storage counts as restored.
    // The readable SteuerEd_Value=7 is not used: every setting keeps its default.
    QVERIFY(!storage.restore(window, settings));
    QVERIFY2(storage.readProblem().startsWith(QStringLiteral("Die gespeicherten Einstellungen")),
             qPrintable(storage.readProblem()));
    QVERIFY(storage.isRestored());
    QVERIFY(sameSettings(settings, StoredSettings()));
    QVERIFY(window.applied.empty());
}

QTEST_GUILESS_MAIN(tst_FormStorage)
#include "tst_FormStorage.moc"

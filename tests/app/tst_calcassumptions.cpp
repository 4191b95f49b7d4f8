// The investor's assumptions: the dialog, its defaults, and how the settings store keeps them.

#include "app/calc/CalcAssumptionsDialog.h"
#include "settings/CalcAssumptionFields.h"
#include "settings/FormStorage.h"
#include "tests/fakes/RecordingRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QtTest>

#include <limits>

namespace {

// This is the program name given to FormStorage::keyPath. Every test reads and writes under the
// key path it derives.
const QString Program = QStringLiteral("tessaly");
// This marks a row whose successful read gives no value, that is, a target switched off. No row
// expects this number as a real value.
constexpr qint64 NoTarget = std::numeric_limits<qint64>::min();

// Every assumption as its stored text, in the fields' order.
QStringList texts(const CalcAssumptions &assumptions)
{
    // Each entry is "name=text" in the fields' order. Two CalcAssumptions therefore compare field
    // by field and show a readable difference on failure, whatever the default locale.
    QStringList out;
    for (const CalcAssumptionField &field : CalcAssumptionField::all())
        out << field.valueName + QLatin1Char('=') + field.storedText(field.get(assumptions));
    return out;
}

const CalcAssumptionField &field(const QString &name)
{
    // A name that matches no field stops the run through qFatal. A mistyped data row thus fails
    // loudly and is never compared against some default.
    for (const CalcAssumptionField &f : CalcAssumptionField::all())
        if (f.valueName == name)
            return f;
    qFatal("no field %s", qPrintable(name));
}

QDoubleSpinBox *spin(QWidget &dialog, const char *name)
{
    // This gives null when no spin box has that object name. Callers use the result without a
    // check, so a wrong name crashes the test.
    return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
}

} // namespace

class TestCalcAssumptions : public QObject
{
    Q_OBJECT

private slots:
    // Tests set a German default locale. Restoring C keeps each test's number formatting from
    // depending on the one before it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void storedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("written");
        // Each row's field name gets the prefix "Kalkulation_". Rates count thousandths of a per
        // cent ("3.6" is 3600), amounts count cents and factors count hundredths.
        const auto row = [](const char *tag, const char *name, const char *text, bool read,
                            qint64 value, const char *written) {
            QTest::addRow("%s", tag)
                << QStringLiteral("Kalkulation_") + QLatin1String(name) << QString::fromUtf8(text)
                << read << value << QString::fromUtf8(written);
        };
        row("rate", "Zins", "3.6", true, 3600, "3.6");
        // Surrounding blanks are dropped and three decimals are kept, so " 3.575 " reads as 3575
        // and is written back as "3.575".
        row("rate, three decimals", "Zins", " 3.575 ", true, 3575, "3.575");
        row("rate, whole", "Eigenkapital", "20", true, 20000, "20");
        row("amount", "InstandhaltungAb22", "14.58", true, 1458, "14.58");
        row("amount, one decimal", "InstandhaltungUnter22", "11.5", true, 1150, "11.5");
        row("negative target", "ZielCashflow", "-200", true, -20000, "-200");
        row("factor", "ZielFaktor", "22.5", true, 2250, "22.5");
        // For a target field an empty text is a valid read that means no target. The parsed value
        // becomes nullopt and is written back empty.
        row("no target", "ZielNettorendite", "", true, NoTarget, "");
        // A comma is rejected even with the German locale set below. Only a point is read.
        row("comma", "Zins", "3,6", false, 0, "");
        row("too many decimals", "Zins", "3.6001", false, 0, "");
        row("word", "Notar", "zwei", false, 0, "");
        row("point alone", "Notar", "2.", false, 0, "");
        // A field that cannot be switched off rejects the empty text that a target accepts.
        row("empty, no target", "Zins", "", false, 0, "");
    }

    // Stored with a point whatever the user's locale, exactly as the calculation holds them.
    void storedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(qint64, value);
        QFETCH(QString, written);
        // A parse or write that followed the default locale would accept "3,6" or write a comma
        // here, and the rows forbid both.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const CalcAssumptionField &f = field(name);
        // The parsed value starts at a number that no row expects. A successful read must
        // therefore overwrite it, with nullopt too.
        std::optional<qint64> parsed = 12345;
        QCOMPARE(f.parseStored(text, parsed), read);
        // For a rejected text, only the false result is checked.
        if (!read)
            return;
        QCOMPARE(parsed, value == NoTarget ? std::nullopt : std::optional<qint64>(value));
        // Writing the parsed value gives the normalised text, such as "3.6" from " 3.6" or "20"
        // for 20000.
        QCOMPARE(f.storedText(parsed), written);
    }

    void dialogStoresAndRestores_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addRow("C") << QLocale::c();
        QTest::addRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }

    // The dialog's values reach the store under the new names only, and come back from it.
    void dialogStoresAndRestores()
    {
        QFETCH(QLocale, locale);
        // This test runs once with the C locale and once with the German one. The spin boxes must
        // show German numbers in both.
        QLocale::setDefault(locale);
        CalcAssumptionsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalkulation"));
        // German numbers whatever the locale; every field has a name for screen readers.
        QCOMPARE(spin(dialog, "Kalkulation_Zins")->text(), QStringLiteral("3,60 %"));
        QCOMPARE(spin(dialog, "Kalkulation_VerwaltungWohnung")->text(), QStringLiteral("439,00 €"));
        QCOMPARE(spin(dialog, "Kalkulation_Gebaeudeanteil")->text(), QStringLiteral("75,00 %"));
        QCOMPARE(spin(dialog, "Kalkulation_Grenzsteuersatz")->text(), QStringLiteral("42,00 %"));
        QCOMPARE(spin(dialog, "Kalkulation_Mietsteigerung")->text(), QStringLiteral("1,50 %"));
        QCOMPARE(spin(dialog, "Kalkulation_Kostensteigerung")->text(), QStringLiteral("2,00 %"));
        QCOMPARE(spin(dialog, "Kalkulation_Wertsteigerung")->text(), QStringLiteral("1,00 %"));
        // Every spin box must carry an accessible name. On failure the message names the box by
        // its object name.
        for (const QDoubleSpinBox *s : dialog.findChildren<QDoubleSpinBox *>())
            QVERIFY2(!s->accessibleName().isEmpty(), qPrintable(s->objectName()));
        // The factor target starts switched off. Its spin box stays disabled until its "_An" box
        // is ticked.
        QVERIFY(!spin(dialog, "Kalkulation_ZielFaktor")->isEnabled());
        // The choices start off, each showing the value a tick takes.
        QVERIFY(!spin(dialog, "Kalkulation_MietniveauAufschlag")->isEnabled());
        QCOMPARE(spin(dialog, "Kalkulation_MietniveauAufschlag")->text(),
                 QStringLiteral("20,00 %"));
        QVERIFY(!spin(dialog, "Kalkulation_HausgeldAnteil")->isEnabled());
        QCOMPARE(spin(dialog, "Kalkulation_HausgeldAnteil")->text(), QStringLiteral("40,00 %"));
        // A new user's two targets are on; one switched off is stored as off.
        QVERIFY(spin(dialog, "Kalkulation_ZielCashflowNachSteuer")->isEnabled());
        // Ticking off the net yield target leaves that assumption unset, and the store gets an
        // empty text for it.
        dialog.findChild<QCheckBox *>("Kalkulation_ZielNettorendite_An")->setChecked(false);

        spin(dialog, "Kalkulation_Zins")->setValue(4.1);
        // Ticking the choice takes over the 20 % that the disabled box already showed.
        dialog.findChild<QCheckBox *>("Kalkulation_MietniveauAufschlag_An")->setChecked(true);
        spin(dialog, "Kalkulation_Eigenkapital")->setValue(25);
        spin(dialog, "Kalkulation_InstandhaltungAb32")->setValue(19.99);
        spin(dialog, "Kalkulation_Grenzsteuersatz")->setValue(35);
        spin(dialog, "Kalkulation_Mietsteigerung")->setValue(2.25);
        dialog.findChild<QCheckBox *>("Kalkulation_ZielCashflow_An")->setChecked(true);
        // A target of -150.5 € becomes -15050 cents.
        spin(dialog, "Kalkulation_ZielCashflow")->setValue(-150.5);
        dialog.findChild<QCheckBox *>("Kalkulation_ZielFaktor_An")->setChecked(true);
        spin(dialog, "Kalkulation_ZielFaktor")->setValue(22.5);
        spin(dialog, "Kalkulation_ZielCashflowNachSteuer")->setValue(-50);
        const CalcAssumptions chosen = dialog.assumptions();
        QCOMPARE(chosen.interest, Rate::percent(4.1));
        QCOMPARE(chosen.maintenanceFrom32Cents, qint64(1999));
        QCOMPARE(chosen.incomeTax, Rate::percent(35));
        QCOMPARE(chosen.rentIncrease, Rate::percent(2.25));
        QCOMPARE(chosen.targetCashFlowCents, std::optional<qint64>(-15050));
        QVERIFY(!chosen.targetNetYield);
        QCOMPARE(chosen.kreisLevelMarkup, std::optional<Rate>(Rate::percent(20)));
        // The Hausgeld share was never ticked, so it stays unset although its box shows 40 %.
        QVERIFY(!chosen.hausgeldShare);
        QCOMPARE(chosen.targetCashFlowAfterTaxCents, std::optional<qint64>(-5000));

        RecordingRegistry registry;
        // The separator comes from the locale, yet both runs expect stored texts with a point.
        FormStorage(registry, Program, locale.decimalPoint().at(0)).saveAssumptions(chosen);
        const QString key = FormStorage::keyPath(Program);
        const auto stored = [&](const char *name) {
            // "-" marks a value that was never written, as distinct from a stored empty text.
            return registry.readString(key, QLatin1String(name)).value_or(QStringLiteral("-"));
        };
        QCOMPARE(stored("Kalkulation_Zins"), QStringLiteral("4.1"));
        QCOMPARE(stored("Kalkulation_Eigenkapital"), QStringLiteral("25"));
        QCOMPARE(stored("Kalkulation_InstandhaltungAb32"), QStringLiteral("19.99"));
        QCOMPARE(stored("Kalkulation_Grenzsteuersatz"), QStringLiteral("35"));
        QCOMPARE(stored("Kalkulation_Mietsteigerung"), QStringLiteral("2.25"));
        // An untouched field is still written, with its default of 75.
        QCOMPARE(stored("Kalkulation_Gebaeudeanteil"), QStringLiteral("75"));
        QCOMPARE(stored("Kalkulation_ZielCashflow"), QStringLiteral("-150.5"));
        QCOMPARE(stored("Kalkulation_ZielFaktor"), QStringLiteral("22.5"));
        // A target that is switched off is stored as empty text, not left out.
        QCOMPARE(stored("Kalkulation_ZielNettorendite"), QString());
        QCOMPARE(stored("Kalkulation_MietniveauAufschlag"), QStringLiteral("20"));
        QCOMPARE(stored("Kalkulation_HausgeldAnteil"), QString());
        QCOMPARE(stored("Kalkulation_ZielCashflowNachSteuer"), QStringLiteral("-50"));
        // There is exactly one write per field, so no value is written under any other name as
        // well.
        QCOMPARE(int(registry.writes.size()), int(CalcAssumptionField::all().size()));
        for (const auto &write : registry.writes)
            QVERIFY2(write.first.startsWith(QLatin1String("Kalkulation_")),
                     qPrintable(write.first));

        CalcAssumptions restored;
        FormStorage(registry, Program, locale.decimalPoint().at(0)).restoreAssumptions(restored);
        QCOMPARE(texts(restored), texts(chosen));
        // A second dialog fed the restored values must give them back unchanged. The factor
        // target, now set, enables its box.
        CalcAssumptionsDialog again;
        again.setAssumptions(restored);
        QCOMPARE(texts(again.assumptions()), texts(chosen));
        QVERIFY(spin(again, "Kalkulation_ZielFaktor")->isEnabled());
    }

    // "Standardwerte" shows what a new user starts with: the two targets on.
    void defaultsButtonRestoresTheDefaults()
    {
        CalcAssumptions other;
        other.equityShare = Rate::percent(35);
        other.rentLoss = Rate::percent(4);
        other.managementOtherCents = 50000;
        other.targetNetYield = Rate::percent(4.5);
        CalcAssumptionsDialog dialog;
        // setAssumptions followed by assumptions() must change nothing before the button is
        // pressed.
        dialog.setAssumptions(other);
        QCOMPARE(texts(dialog.assumptions()), texts(other));
        dialog.findChild<QPushButton *>("DefaultsButton")->click();
        // The button gives forNewUser(), whose targets differ from a default-constructed
        // CalcAssumptions.
        QCOMPARE(texts(dialog.assumptions()), texts(CalcAssumptions::forNewUser()));
        QVERIFY(spin(dialog, "Kalkulation_ZielNettorendite")->isEnabled());
        QVERIFY(spin(dialog, "Kalkulation_ZielCashflowNachSteuer")->isEnabled());
        QVERIFY(!spin(dialog, "Kalkulation_ZielCashflow")->isEnabled());
        QVERIFY(!spin(dialog, "Kalkulation_ZielFaktor")->isEnabled());
    }

    void newUserTargets_data()
    {
        QTest::addColumn<QStringList>("stored");  // name=text, as the store holds them
        QTest::addColumn<QStringList>("targets"); // the four targets' stored texts restored
        // These are forNewUser()'s target texts: net yield 4, cash flow after tax 0, and the other
        // two switched off.
        const QStringList start{"Kalkulation_ZielNettorendite=4",
                                "Kalkulation_ZielCashflow=", "Kalkulation_ZielCashflowNachSteuer=0",
                                "Kalkulation_ZielFaktor="};
        // An empty store leaves the start untouched.
        QTest::addRow("no stored settings: the two targets on") << QStringList() << start;
        // Settings of a program without the target after tax: the new user's 0 € stays.
        QTest::addRow("stored before the target after tax")
            << QStringList{"Kalkulation_Zins=3.6", "Kalkulation_ZielNettorendite=",
                           "Kalkulation_ZielCashflow=", "Kalkulation_ZielFaktor="}
            << QStringList{"Kalkulation_ZielNettorendite=", "Kalkulation_ZielCashflow=",
                           "Kalkulation_ZielCashflowNachSteuer=0", "Kalkulation_ZielFaktor="};
        // Stored empty texts win over the start's values and switch both targets off.
        QTest::addRow("both switched off stay off")
            << QStringList{"Kalkulation_ZielNettorendite=", "Kalkulation_ZielCashflowNachSteuer="}
            << QStringList{"Kalkulation_ZielNettorendite=", "Kalkulation_ZielCashflow=",
                           "Kalkulation_ZielCashflowNachSteuer=", "Kalkulation_ZielFaktor="};
        QTest::addRow("the user's own values")
            << QStringList{"Kalkulation_ZielNettorendite=3.25",
                           "Kalkulation_ZielCashflowNachSteuer=-120.5", "Kalkulation_ZielFaktor=25"}
            << QStringList{"Kalkulation_ZielNettorendite=3.25",
                           "Kalkulation_ZielCashflow=", "Kalkulation_ZielCashflowNachSteuer=-120.5",
                           "Kalkulation_ZielFaktor=25"};
    }

    // The settings store over a new user's targets, as the main window restores them: what
    // is stored wins, an empty text is a target switched off, a missing value is the start's.
    void newUserTargets()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, targets);
        RecordingRegistry registry;
        const QString key = FormStorage::keyPath(Program);
        // section(..., 1) keeps everything after the first '=', so "Kalkulation_ZielCashflow="
        // stores an empty text under that name.
        for (const QString &entry : std::as_const(stored))
            registry.writeString(key, entry.section(QLatin1Char('='), 0, 0),
                                 entry.section(QLatin1Char('='), 1));
        // The restore runs over forNewUser(), so a value that is missing shows the start's value.
        CalcAssumptions restored = CalcAssumptions::forNewUser();
        // The ',' passed here does not change how the point-written texts are read.
        FormStorage(registry, Program, QLatin1Char(',')).restoreAssumptions(restored);
        QStringList shown;
        // The filter keeps the field order, so the expected list is ordered like
        // CalcAssumptionField::all().
        for (const QString &entry : texts(restored))
            if (entry.startsWith(QLatin1String("Kalkulation_Ziel")))
                shown << entry;
        QCOMPARE(shown, targets);

        // Saved and restored again over a new user's start: the same.
        RecordingRegistry again;
        // Saving writes every field, empty targets included, so restoring into a fresh start must
        // reproduce the values exactly.
        FormStorage(again, Program, QLatin1Char(',')).saveAssumptions(restored);
        CalcAssumptions next = CalcAssumptions::forNewUser();
        FormStorage(again, Program, QLatin1Char(',')).restoreAssumptions(next);
        QCOMPARE(texts(next), texts(restored));
    }

    // A stored value that is no number, or one the dialog's field cannot hold, is ignored.
    void valuesOutOfReachAreIgnored()
    {
        RecordingRegistry registry;
        const QString key = FormStorage::keyPath(Program);
        // A 500 % interest rate lies outside the field's range. The default of 3.6 % stays.
        registry.writeString(key, QStringLiteral("Kalkulation_Zins"), QStringLiteral("500"));
        registry.writeString(key, QStringLiteral("Kalkulation_Eigenkapital"),
                             QStringLiteral("viel"));
        // A valid "1.5" is taken, which shows that the other entries are rejected one by one, not
        // all at once.
        registry.writeString(key, QStringLiteral("Kalkulation_Notar"), QStringLiteral("1.5"));
        registry.writeString(key, QStringLiteral("Kalkulation_ZielFaktor"), QStringLiteral("-3"));
        CalcAssumptions restored;
        // The factor is preset to 20.00 so that a rejected "-3" visibly leaves it in place instead
        // of switching it off.
        restored.targetPriceFactorHundredths = 2000;
        FormStorage(registry, Program, QLatin1Char(',')).restoreAssumptions(restored);
        QCOMPARE(restored.interest, Rate::percent(3.6));
        QCOMPARE(restored.equityShare, Rate::percent(20));
        QCOMPARE(restored.notary, Rate::percent(1.5));
        QCOMPARE(restored.targetPriceFactorHundredths, std::optional<qint64>(2000));

        CalcAssumptions tooMuch;
        // The dialog's field cannot hold 150 %, and the dialog then reports 20 % instead.
        tooMuch.equityShare = Rate::percent(150);
        CalcAssumptionsDialog dialog;
        dialog.setAssumptions(tooMuch);
        QCOMPARE(dialog.assumptions().equityShare, Rate::percent(20));
    }
};

int main(int argc, char *argv[])
{
    // Without a display, widgets are made on the offscreen platform. A platform named in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is used, not QCoreApplication, because the tests create widget dialogs.
    QApplication application(argc, argv);
    TestCalcAssumptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calcassumptions.moc"

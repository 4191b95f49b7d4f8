// Qt's own dialogs speak German after the program's application object is made, also on a
// desktop whose language is not German: the buttons of a question box and the texts of the
// file dialog.

#include "app/platform/TessalyApplication.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void questionBoxButtons()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Verlauf löschen"),
                        QStringLiteral("Den ganzen Verlauf löschen?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    void fileDialogTexts()
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto *name = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        const auto *type = dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"));
        const auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(name && type && buttons);
        QCOMPARE(name->text(), QStringLiteral("Datei&name:"));
        QCOMPARE(type->text(), QStringLiteral("Dateien des Typs:"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QStringLiteral("S&peichern"));
    }
};

int main(int argc, char *argv[])
{
    // An English desktop without a display.
    qputenv("LC_ALL", "C");
    qputenv("LANGUAGE", "en");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TessalyApplication application(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslations.moc"

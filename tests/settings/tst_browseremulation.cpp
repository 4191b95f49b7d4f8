// The browser-emulation value: its key, name and value, and a store that refuses the write.

#include "settings/BrowserEmulation.h"
#include "tests/fakes/RecordingRegistry.h"

#include <QtTest>

class TestBrowserEmulation : public QObject
{
    Q_OBJECT

private slots:
    void writtenUnderTheProgramFileName_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::addRow("store takes it") << false;
        QTest::addRow("store refuses it, passed over") << true;
    }

    void writtenUnderTheProgramFileName()
    {
        QFETCH(bool, failing);
        RecordingRegistry registry;
        // Both rows expect the same single write, so a refusing store is passed over without a
        // second try or a different value.
        registry.failing = failing;
        writeBrowserEmulation(registry, QStringLiteral("tessaly"));
        // The one write is the key, the program file name and 11001, joined by '|' as the fake
        // records it.
        QCOMPARE(registry.dwords,
                 QStringList{
                     QStringLiteral("%1|tessaly|11001").arg(QLatin1String(BrowserEmulationKey))});
    }
};

QTEST_GUILESS_MAIN(TestBrowserEmulation)
#include "tst_browseremulation.moc"

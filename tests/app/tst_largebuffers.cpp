// The program's heap setting at start: a large block still comes from the system after a
// larger one was freed, instead of from the heap, where the window's frames of changing size
// would leave it growing over a long search.

#include "app/platform/LargeBuffers.h"
#include "tests/support/CannotSetUp.h"
#include "tests/support/LargeBlockProbe.h"

#include <QtTest>

class TestLargeBuffers : public QObject
{
    Q_OBJECT

private slots:
    void largeBlocksStayOutOfTheHeapAfterALargerOneIsFreed()
    {
        if (!LargeBlockProbe::available())
            TESSALY_CANNOT_SET_UP("only the GNU C library's own allocator has this setting");
        keepLargeBuffersOutOfHeap();
        QVERIFY2(LargeBlockProbe::largeBlockComesFromTheSystem(),
                 "a block of 1 MiB came from the heap after one of 4 MiB was freed");
    }
};

QTEST_APPLESS_MAIN(TestLargeBuffers)
#include "tst_largebuffers.moc"

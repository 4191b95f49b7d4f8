// The program's heap setting at start: a large block still comes from the system after a
// larger one was freed, instead of from the heap, where the window's frames of changing size
// would leave it growing over a long search.

#include "app/LargeBuffers.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define TESSALY_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALY_OWN_ALLOCATOR 1
#endif
#endif

class TestLargeBuffers : public QObject
{
    Q_OBJECT

private slots:
    void largeBlocksStayOutOfTheHeapAfterALargerOneIsFreed()
    {
#if !defined(__GLIBC__) || defined(TESSALY_OWN_ALLOCATOR)
        QSKIP("Only the GNU C library's own allocator has this setting.");
#else
        keepLargeBuffersOutOfHeap();
        // A frame of the whole window, drawn and freed: by default its size becomes the limit
        // under which blocks come from the heap.
        auto *frame = static_cast<volatile char *>(std::malloc(4 << 20));
        QVERIFY(frame);
        for (int i = 0; i < (4 << 20); i += 4096)
            frame[i] = 1;
        std::free(const_cast<char *>(frame));

        const size_t mappedBefore = mallinfo2().hblkhd;
        auto *smaller = static_cast<volatile char *>(std::malloc(1 << 20));
        QVERIFY(smaller);
        smaller[0] = 1;
        const size_t mappedWith = mallinfo2().hblkhd;
        std::free(const_cast<char *>(smaller));
        QVERIFY2(mappedWith >= mappedBefore + (1 << 20),
                 "a block of 1 MiB came from the heap after one of 4 MiB was freed");
#endif
    }
};

QTEST_APPLESS_MAIN(TestLargeBuffers)
#include "tst_largebuffers.moc"

#include "app/platform/LargeBuffers.h"

// Any header of the C library tells whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepLargeBuffersOutOfHeap()
{
#if defined(__GLIBC__)
    // glibc maps blocks of 128 KiB and more on their own, but raises that limit to the size of
    // every such block freed (up to 32 MiB), after which frame-sized blocks come from the heap
    // and leave it fragmented. Setting the limit keeps it where it starts.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

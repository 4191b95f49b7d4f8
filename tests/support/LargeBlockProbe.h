#pragma once

// Whether the program's heap setting is in force: after a block of 4 MiB was taken and
// freed, a block of 1 MiB still comes from the system rather than from the heap.

#include <cstddef>
#include <cstdlib>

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

namespace LargeBlockProbe {

// False where the C library is not glibc or a sanitizer brings its own allocator.
inline bool available()
{
#if defined(__GLIBC__) && !defined(TESSALY_OWN_ALLOCATOR)
    return true;
#else
    return false;
#endif
}

inline bool largeBlockComesFromTheSystem()
{
#if defined(__GLIBC__) && !defined(TESSALY_OWN_ALLOCATOR)
    // A frame of the whole window, drawn and freed: by default its size becomes the limit
    // under which blocks come from the heap.
    auto *frame = static_cast<volatile char *>(std::malloc(4 << 20));
    if (!frame)
        return false;
    for (int i = 0; i < (4 << 20); i += 4096)
        frame[i] = 1;
    std::free(const_cast<char *>(frame));

    const size_t mappedBefore = mallinfo2().hblkhd;
    auto *smaller = static_cast<volatile char *>(std::malloc(1 << 20));
    if (!smaller)
        return false;
    smaller[0] = 1;
    const size_t mappedWith = mallinfo2().hblkhd;
    std::free(const_cast<char *>(smaller));
    return mappedWith >= mappedBefore + (1 << 20);
#else
    return false;
#endif
}

} // namespace LargeBlockProbe

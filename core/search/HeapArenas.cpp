#include "HeapArenas.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pic {

void ShareHeapArenas() {
#if defined(__GLIBC__)
    constexpr int kArenas = 4;
    constexpr int kMappedBlock = 1 << 20;
    // Fixing the threshold fixes the trim threshold too, at 128 KiB, and
    // trimming that often took twice the time over files of 600 KB values.
    constexpr int kTrimmedTop = 2 << 20;
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, kMappedBlock);
    mallopt(M_TRIM_THRESHOLD, kTrimmedTop);
#endif
}

} // namespace pic

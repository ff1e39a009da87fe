#include "HeapArenas.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pic {

void ShareHeapArenas() {
#if defined(__GLIBC__)
    constexpr int kArenas = 4;
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

} // namespace pic

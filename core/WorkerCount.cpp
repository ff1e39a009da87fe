#include "WorkerCount.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace pic {

std::size_t UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

std::size_t WorkersForThisMachine() {
    if (const char* asked = std::getenv("PIC_SEARCH_WORKERS")) {
        std::size_t count = 0;
        const char* end = asked + std::strlen(asked);
        const auto [stop, error] = std::from_chars(asked, end, count);
        if (error == std::errc() && stop == end) {
            return std::min(count, 4 * kMostWorkers);
        }
    }
    const std::size_t cores = UsableCores();
    return cores <= 1 ? 0 : std::min(cores, kMostWorkers);
}

} // namespace pic

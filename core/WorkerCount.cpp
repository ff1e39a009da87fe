/*
 * Sets how many worker threads a search uses: a number in PIC_SEARCH_WORKERS wins, otherwise the
 * usable cores or the fixed maximum decide. The variable is read anew on each call.
 */
#include "WorkerCount.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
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

namespace {

// The workers PIC_SEARCH_WORKERS asks for, when it is set to a number.
std::optional<std::size_t> AskedWorkers() {
    const char* asked = std::getenv("PIC_SEARCH_WORKERS");
    if (asked == nullptr) {
        return std::nullopt;
    }
    std::size_t count = 0;
    const char* end = asked + std::strlen(asked);
    const auto [stop, error] = std::from_chars(asked, end, count);
    // The whole text must be a number that fits: "8x", "-1" and an empty value count as unset.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    // The cap is 4 * 8, so 100 gives 32.
    return std::min(count, 4 * kMostWorkers);
}

} // namespace

std::size_t WorkersForThisMachine() {
    if (const std::optional<std::size_t> asked = AskedWorkers()) {
        return *asked;
    }
    const std::size_t cores = UsableCores();
    // A count of 0, which hardware_concurrency returns when it cannot tell, also means no workers;
    // 16 cores give 8.
    return cores <= 1 ? 0 : std::min(cores, kMostWorkers);
}

std::size_t WorkersWhileReadsWait() {
    return AskedWorkers().value_or(kMostWorkers);
}

} // namespace pic

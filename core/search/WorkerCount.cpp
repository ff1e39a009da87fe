/*
 * Settles how many worker threads a search gets, either from the cores the process may run on or
 * from text that must be a plain decimal count within range.
 */
#include "WorkerCount.h"

#include "core/files/Error.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace pic {

std::size_t UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails where the kernel's mask does not fit in cpu_set_t; the standard library's
    // count then serves.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

std::size_t WorkersForThisMachine() {
    const std::size_t cores = UsableCores();
    // Zero cores, which hardware_concurrency returns when it cannot tell, counts as a single core:
    // no workers.
    return cores <= 1 ? 0 : std::min(cores, kMostWorkers);
}

std::optional<std::size_t> AskedWorkers(std::optional<std::string_view> value) {
    if (!value) {
        return std::nullopt;
    }
    const std::string_view text = *value;
    // Digits only: no sign, blank or exponent, and few enough that the
    // count cannot overflow before it is compared.
    std::size_t count = 0;
    bool isCount = !text.empty() && text.size() <= 3;
    for (const char c : text) {
        isCount = isCount && c >= '0' && c <= '9';
        // This also runs over text already refused, where the count may wrap; that is defined for
        // unsigned types, and isCount stays false.
        count = 10 * count + static_cast<std::size_t>(c - '0');
    }
    if (!isCount || count > kMostAskedWorkers) {
        throw Error("PIC_SEARCH_WORKERS is \"" + std::string(text) +
                    "\": give a whole number of worker threads from 0 to " +
                    std::to_string(kMostAskedWorkers) + ", or leave it unset");
    }
    return count;
}

} // namespace pic

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pic {

// The most threads a search decides entries on by itself: past them, reads
// from a cold disk gain nothing more, and a warm search is bound by the kernel.
inline constexpr std::size_t kMostWorkers = 8;

// The most workers PIC_SEARCH_WORKERS may ask for.
inline constexpr std::size_t kMostAskedWorkers = 32;

// The cores this process may run on (its affinity, as `taskset` sets it).
std::size_t UsableCores();

// The worker threads a search starts on this machine: one per core the
// program may run on, at most kMostWorkers, and none on a single core.
std::size_t WorkersForThisMachine();

// The workers asked for by the value of PIC_SEARCH_WORKERS (nothing when it
// is unset): a whole number from 0 to kMostAskedWorkers in decimal digits
// and nothing else. Throws Error naming the variable for any other value.
std::optional<std::size_t> AskedWorkers(std::optional<std::string_view> value);

} // namespace pic

#pragma once

#include <cstddef>

namespace pic {

// The most threads a search decides entries on: past them, reads from a
// cold disk gain nothing more, and a warm search is bound by the kernel.
inline constexpr std::size_t kMostWorkers = 8;

// The cores this process may run on (its affinity, as `taskset` sets it).
std::size_t UsableCores();

// The worker threads a search starts on this machine: one per core the
// program may run on, at most kMostWorkers, and none on a single core. The
// environment variable PIC_SEARCH_WORKERS, a number from 0 up, says how many
// instead (0: every entry on the caller's thread), for measuring.
std::size_t WorkersForThisMachine();

// The workers a search grows to while its reads wait on the disk:
// kMostWorkers, or as PIC_SEARCH_WORKERS says.
std::size_t WorkersWhileReadsWait();

} // namespace pic

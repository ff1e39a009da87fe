#pragma once

// Linux only: the threads of this process as /proc lists them.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <thread>

namespace pic::test {

inline std::size_t ThreadsOfThisProcess() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                      std::filesystem::directory_iterator()));
}

// The count once the threads joined are gone from the list: the kernel lets
// a joined thread's entry go a moment after the join returns (it clears the
// thread's id, which the join waits for, before it releases the thread).
// Waits for `expected`, for at most five seconds: a thread never joined
// stays, and the count returned then says so.
inline std::size_t ThreadsOnceJoinedAreGone(std::size_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::size_t count = ThreadsOfThisProcess();
    while (count != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        count = ThreadsOfThisProcess();
    }
    return count;
}

} // namespace pic::test

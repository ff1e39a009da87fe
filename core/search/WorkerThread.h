#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace pic {

// A search's worker thread, with a stack of its own size on POSIX: the
// system's default there is the stack limit (8 MB), all of it address
// space, so that under an address-space limit eight workers' stacks left
// too little for the search's data; the workers need far less.
class WorkerThread {
public:
    static constexpr std::size_t kStackBytes = std::size_t{1} << 20;

    // Starts `work`. Throws std::system_error when the system has no thread
    // to give, std::bad_alloc where there is no memory for it.
    explicit WorkerThread(std::function<void()> work);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Joins it, if not yet joined.
    ~WorkerThread();

    void Join();

private:
#ifdef _WIN32
    std::thread thread_;
#else
    unsigned long thread_ = 0; // pthread_t
    bool joined_ = false;
#endif
};

} // namespace pic

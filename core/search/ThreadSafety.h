#pragma once

// Clang's thread-safety analysis (-Wthread-safety): which mutex guards each
// field, and which functions run with it held, checked at compile time in
// the clang build; other compilers see plain declarations.

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define PIC_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define PIC_THREAD_ANNOTATION(x)
#endif

#define PIC_CAPABILITY(name) PIC_THREAD_ANNOTATION(capability(name))
#define PIC_SCOPED_CAPABILITY PIC_THREAD_ANNOTATION(scoped_lockable)
#define PIC_GUARDED_BY(mutex) PIC_THREAD_ANNOTATION(guarded_by(mutex))
#define PIC_REQUIRES(...) PIC_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define PIC_EXCLUDES(...) PIC_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define PIC_ACQUIRE(...) PIC_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define PIC_RELEASE(...) PIC_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace pic {

// std::mutex, as the analysis knows a mutex.
class PIC_CAPABILITY("mutex") Mutex {
public:
    void lock() PIC_ACQUIRE() { mutex_.lock(); }
    void unlock() PIC_RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// A Mutex held for a scope. A wait gives it up while it waits and holds it
// again when it returns, as std::unique_lock's does; a condition is checked
// by the caller's loop, where the analysis sees the mutex held.
class PIC_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) PIC_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() PIC_RELEASE() = default;
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void Wait(std::condition_variable& condition) { condition.wait(lock_); }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace pic

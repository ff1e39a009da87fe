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
// For a scoped holder's own members, which touch what its mutex guards:
// the analysis does not see that the holder holds it.
#define PIC_HOLDER_OF_THE_LOCK PIC_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace pic {

// Locks `lockable`, trying `spins` times before it sleeps.
template <typename Lockable> void LockAfterSpins(Lockable& lockable, int spins) {
    for (int i = 0; i < spins; ++i) {
        if (lockable.try_lock()) {
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    lockable.lock();
}

// std::mutex, as the analysis knows a mutex. It may try `spins` times
// before it sleeps: where its holders hold it for a moment only, and on
// another core, a sleep and a wake cost more than the wait.
class PIC_CAPABILITY("mutex") Mutex {
public:
    explicit Mutex(int spins = 0) : spins_(spins) {}
    void lock() PIC_ACQUIRE() { LockAfterSpins(mutex_, spins_); }
    void unlock() PIC_RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    const int spins_;
    std::mutex mutex_;
};

// A Mutex held for a scope. A wait gives it up while it waits and holds it
// again when it returns, as std::unique_lock's does; a condition is checked
// by the caller's loop, where the analysis sees the mutex held.
class PIC_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) PIC_ACQUIRE(mutex) : lock_(mutex.mutex_, std::defer_lock) {
        LockAfterSpins(lock_, mutex.spins_);
    }
    ~MutexLock() PIC_RELEASE() = default;
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void Wait(std::condition_variable& condition) { condition.wait(lock_); }
    // Gives the mutex up before the scope ends.
    void Unlock() PIC_RELEASE() { lock_.unlock(); }

private:
    std::unique_lock<std::mutex> lock_;
};

} // namespace pic

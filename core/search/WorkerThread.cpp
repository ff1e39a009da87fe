/*
 * Runs a callable on a thread of its own, joined at the latest when the object is destroyed.
 * Windows uses std::thread; elsewhere pthreads are called directly, because std::thread offers no
 * way to choose the stack size. There the callable travels as a heap pointer that the new thread
 * frees.
 */
#include "WorkerThread.h"

#include <system_error>
#include <utility>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace pic {

#ifdef _WIN32

WorkerThread::WorkerThread(std::function<void()> work) : thread_(std::move(work)) {}

WorkerThread::~WorkerThread() {
    Join();
}

void WorkerThread::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

#else

namespace {

void* RunWork(void* work) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(work));
    (*owned)();
    return nullptr;
}

} // namespace

WorkerThread::WorkerThread(std::function<void()> work) {
    static_assert(sizeof(pthread_t) <= sizeof(thread_));
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread{};
    const int error = pthread_create(&thread, &attributes, RunWork, owned.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "pthread_create");
    }
    // Given up only after pthread_create succeeded, so that a failure still frees the callable.
    // The thread may already have deleted it, so `given` must not be dereferenced.
    [[maybe_unused]] const std::function<void()>* given = owned.release(); // the thread's now
    thread_ = static_cast<unsigned long>(thread);
}

WorkerThread::~WorkerThread() {
    Join();
}

void WorkerThread::Join() {
    if (!joined_) {
        // Joining a pthread twice is undefined, hence the flag.
        pthread_join(static_cast<pthread_t>(thread_), nullptr);
        joined_ = true;
    }
}

#endif

} // namespace pic

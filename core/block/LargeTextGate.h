#pragma once

#include "core/block/LineCutter.h"
#include "core/files/ThreadSafety.h"

#include <cstddef>
#include <vector>

namespace pic {

// Lets the readers of one search hold a large text one at a time, and keeps
// the storage they read such texts into, reused from file to file. A search
// on many threads thus holds what it holds on one: one large text and its
// lines at a time, besides each reader's own room for small texts.
class LargeTextGate {
public:
    // A text longer than this, or one on its way there, is large: a reader
    // holds at most this much text of its own (and its lines' views, at
    // most 16 bytes a byte).
    static constexpr std::size_t kLargeText = std::size_t{512} << 10;

    // The storage the holder reads into; only the holder touches it.
    struct Storage {
        std::vector<char> text;
        LineList lines;
    };

    // Waits until no other reader holds the storage, then hands it over.
    Storage& Enter() PIC_EXCLUDES(mutex_) {
        MutexLock lock(mutex_);
        while (held_) {
            lock.Wait(free_);
        }
        held_ = true;
        return storage_;
    }

    void Leave() PIC_EXCLUDES(mutex_) {
        {
            const MutexLock lock(mutex_);
            held_ = false;
        }
        free_.notify_one();
    }

    // Gives back what a huge text needed. Only while no reader holds it.
    void Trim(std::size_t keptBytes) {
        if (storage_.text.capacity() > keptBytes) {
            std::vector<char>().swap(storage_.text);
        }
        storage_.lines.Trim(keptBytes / sizeof(std::string_view));
    }

private:
    Mutex mutex_;
    std::condition_variable free_;
    bool held_ PIC_GUARDED_BY(mutex_) = false;
    Storage storage_;
};

} // namespace pic

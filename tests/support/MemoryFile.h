#pragma once

#include "core/files/FileLayer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

namespace pic::test {

// The bytes read from files while they are open, now and at the most: each
// open file's text read so far is text its reader holds.
struct OpenBytes {
    std::atomic<std::size_t> now{0};
    std::atomic<std::size_t> most{0};

    void Add(std::size_t bytes) {
        const std::size_t total = now += bytes;
        for (std::size_t seen = most; seen < total && !most.compare_exchange_weak(seen, total);) {
        }
    }
};

// Bytes handed out as an opened file: `content` is what the reads give,
// `size` the size the system tells when asked (another when the file grew
// or shrank meanwhile). Each read adds one to `reads`, and `open` counts
// the file while it is open, when given.
class MemoryFile final : public OpenedFile {
public:
    MemoryFile(std::string_view content, std::size_t size, std::atomic<int>* reads = nullptr,
               std::atomic<int>* open = nullptr, OpenBytes* openBytes = nullptr)
        : content_(content), size_(size), reads_(reads), open_(open), openBytes_(openBytes) {
        if (open_ != nullptr) {
            ++*open_;
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() override {
        if (open_ != nullptr) {
            --*open_;
        }
        if (openBytes_ != nullptr) {
            openBytes_->now -= at_;
        }
    }

    std::size_t Size() override { return size_; }

    std::size_t ReadSome(char* where, std::size_t room) override {
        if (reads_ != nullptr) {
            ++*reads_;
        }
        const std::size_t got = std::min(room, content_.size() - at_);
        std::memcpy(where, content_.data() + at_, got);
        at_ += got;
        if (openBytes_ != nullptr) {
            openBytes_->Add(got);
        }
        return got;
    }

private:
    std::string_view content_;
    std::size_t size_;
    std::atomic<int>* reads_;
    std::atomic<int>* open_;
    OpenBytes* openBytes_;
    std::size_t at_ = 0;
};

} // namespace pic::test

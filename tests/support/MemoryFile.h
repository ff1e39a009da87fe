#pragma once

#include "core/FileLayer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

namespace pic::test {

// Bytes handed out as an opened file: `content` is what the reads give,
// `size` the size the system tells when asked (another when the file grew
// or shrank meanwhile). Each read adds one to `reads`, and `open` counts
// the file while it is open, when given.
class MemoryFile final : public OpenedFile {
public:
    MemoryFile(std::string_view content, std::size_t size, std::atomic<int>* reads = nullptr,
               std::atomic<int>* open = nullptr)
        : content_(content), size_(size), reads_(reads), open_(open) {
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
    }

    std::size_t Size() override { return size_; }

    std::size_t ReadSome(char* where, std::size_t room) override {
        if (reads_ != nullptr) {
            ++*reads_;
        }
        const std::size_t got = std::min(room, content_.size() - at_);
        std::memcpy(where, content_.data() + at_, got);
        at_ += got;
        return got;
    }

private:
    std::string_view content_;
    std::size_t size_;
    std::atomic<int>* reads_;
    std::atomic<int>* open_;
    std::size_t at_ = 0;
};

} // namespace pic::test

#pragma once

#include "core/FileLayer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pic::test {

// Bytes handed out as an opened file: `content` is what the reads give,
// `sizeWhenOpened` the size the file had when it was opened (another when it
// grew or shrank meanwhile). Each read adds one to `reads`, when given.
class MemoryFile final : public OpenedFile {
public:
    MemoryFile(std::string_view content, std::size_t sizeWhenOpened, int* reads = nullptr)
        : content_(content), size_(sizeWhenOpened), reads_(reads) {}

    std::size_t Size() const override { return size_; }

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
    int* reads_;
    std::size_t at_ = 0;
};

} // namespace pic::test

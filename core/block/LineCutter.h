#pragma once

#include "LineStorage.h"

#include <span>
#include <string_view>
#include <utility>

namespace pic {

// The lines of one text as views into it. Its storage only grows, so one list
// reused from text to text allocates nothing once it is large enough.
class LineList {
public:
    std::span<const std::string_view> lines() const { return {storage_.data(), count_}; }
    std::size_t size() const { return count_; }
    // The lines its storage has room for.
    std::size_t Room() const { return storage_.size(); }
    // Gives back storage beyond room for `lines` lines; the list is then empty.
    void swap(LineList& other) noexcept {
        storage_.swap(other.storage_);
        std::swap(count_, other.count_);
    }
    void Trim(std::size_t lines) {
        count_ = 0;
        if (storage_.size() > lines) {
            storage_.Release();
        }
    }

private:
    friend void CutLines(std::string_view text, LineList& lines);
    LineStorage storage_;
    std::size_t count_ = 0;
};

// Cuts 8-bit text into lines, replacing what `lines` held. The text ends at
// its first NUL byte; CR LF, a lone CR and a lone LF each end one line; a
// break at the very end adds no empty line.
void CutLines(std::string_view text, LineList& lines);

} // namespace pic

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>

namespace pic {

// Room for the line views of one text. It grows with realloc, which moves a
// large block's pages rather than copying them, and is never zero-filled: a
// huge text's lines cost what they hold, with no second copy while they grow.
class LineStorage {
public:
    LineStorage() = default;
    LineStorage(const LineStorage&) = delete;
    LineStorage& operator=(const LineStorage&) = delete;
    ~LineStorage() { std::free(data_); }

    std::string_view* data() const { return data_; }
    std::size_t size() const { return size_; }

    // Room for at least `size` views, those held kept; grown by half at least,
    // so that growing view by view costs little.
    void Grow(std::size_t size) {
        if (size <= size_) {
            return;
        }
        size = std::max(size, size_ + size_ / 2);
        void* grown = std::realloc(data_, size * sizeof(std::string_view));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<std::string_view*>(grown);
        size_ = size;
    }

    void swap(LineStorage& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    void Release() {
        std::free(std::exchange(data_, nullptr));
        size_ = 0;
    }

private:
    std::string_view* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace pic

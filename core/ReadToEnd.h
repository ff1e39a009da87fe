#pragma once

#include <cstddef>
#include <vector>

namespace pic {

// Reads a file whose size is expected to be `expected` into `buffer` (which
// grows, never shrinks) until `readSome(where, room)` returns 0, and returns
// the bytes read. Room for one byte more than expected means the read that
// meets the end usually comes straight after the one that filled it; a file
// that grew meanwhile is still read whole.
template <typename ReadSome>
std::size_t ReadToEnd(std::vector<char>& buffer, std::size_t expected, ReadSome readSome) {
    if (buffer.size() < expected + 1) {
        buffer.resize(expected + 1);
    }
    std::size_t length = 0;
    for (;;) {
        if (length == buffer.size()) {
            buffer.resize(buffer.size() * 2);
        }
        const std::size_t got = readSome(buffer.data() + length, buffer.size() - length);
        if (got == 0) {
            return length;
        }
        length += got;
    }
}

} // namespace pic

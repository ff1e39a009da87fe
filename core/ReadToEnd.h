#pragma once

#include <cstddef>
#include <vector>

namespace pic {

// Reads a file whose size is expected to be `expected` into `buffer` (which
// grows, never shrinks) and returns the bytes read. A regular file reads
// short only at its end, so a read that asked for one byte more than
// expected and met the expected size ends it: one read for a file that kept
// its size. A file that proves longer is read on until `readSome(where,
// room)` returns 0; so is one that proves shorter.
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
        const std::size_t room = buffer.size() - length;
        const std::size_t got = readSome(buffer.data() + length, room);
        length += got;
        if (got == 0 || (got < room && length == expected)) {
            return length;
        }
    }
}

} // namespace pic

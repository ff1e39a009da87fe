#pragma once

#include <cstddef>
#include <vector>

namespace pic {

// Reads a file from its start into `buffer` (which grows, never shrinks) in
// pieces, for a caller that may not need all of it: the first piece asks for
// `firstPiece` bytes, each next one for twice as many. After each piece,
// `readOn(length)` says whether the caller needs more. A regular file reads
// short only at its end, so a piece that came short and met the expected
// size ends it: a file that fits in its first piece is read once; a file that proves longer or
// shorter is read on until `readSome` returns 0. Returns the bytes read.
template <typename ReadSome, typename ReadOn>
std::size_t ReadPieces(std::vector<char>& buffer, std::size_t expected, std::size_t firstPiece,
                       ReadSome readSome, ReadOn readOn) {
    std::size_t length = 0;
    for (std::size_t piece = firstPiece == 0 ? 1 : firstPiece;; piece *= 2) {
        if (buffer.size() < length + piece) {
            buffer.resize(length + piece);
        }
        const std::size_t got = readSome(buffer.data() + length, piece);
        length += got;
        if (got == 0 || (got < piece && length == expected) || !readOn(length)) {
            return length;
        }
    }
}

// Reads a whole file whose size is expected to be `expected` into `buffer`
// (which grows, never shrinks) and returns the bytes read: one read for a
// file that kept its size (it asks for one byte more, and a short read that
// meets the size ends it); one that proves longer or shorter is read on
// until `readSome(where, room)` returns 0.
template <typename ReadSome>
std::size_t ReadToEnd(std::vector<char>& buffer, std::size_t expected, ReadSome readSome) {
    return ReadPieces(buffer, expected, expected + 1, readSome, [](std::size_t) { return true; });
}

} // namespace pic

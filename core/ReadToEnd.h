#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pic {

// Reads a file from its start into `buffer` (which grows, never shrinks) in
// pieces, for a caller that may not need all of it: the first piece asks for
// `firstPiece` bytes, each next one for twice as many. After each piece,
// `readOn(length)` says whether the caller needs more. The read goes no
// further than `expected`, the file's size when it was opened: a file that
// grows meanwhile (a copy in progress) neither keeps the read going nor
// takes more memory; one that shrank ends where `readSome` returns 0. A file
// that fits in its first piece is read with one call. Returns the bytes read.
template <typename ReadSome, typename ReadOn>
std::size_t ReadPieces(std::vector<char>& buffer, std::size_t expected, std::size_t firstPiece,
                       ReadSome readSome, ReadOn readOn) {
    std::size_t length = 0;
    for (std::size_t piece = firstPiece == 0 ? 1 : firstPiece; length < expected; piece *= 2) {
        const std::size_t room = std::min(piece, expected - length);
        if (buffer.size() < length + room) {
            buffer.resize(length + room);
        }
        const std::size_t got = readSome(buffer.data() + length, room);
        length += got;
        if (got == 0 || !readOn(length)) {
            break;
        }
    }
    return length;
}

// Reads a whole file whose size when opened was `expected` into `buffer`
// (which grows, never shrinks) and returns the bytes read: one read for a
// file that kept its size, no further than that size for one that grew.
template <typename ReadSome>
std::size_t ReadToEnd(std::vector<char>& buffer, std::size_t expected, ReadSome readSome) {
    return ReadPieces(buffer, expected, expected, readSome, [](std::size_t) { return true; });
}

} // namespace pic

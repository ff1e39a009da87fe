#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace pic {

// The size of a file whose system tells less than it gives (a file system
// that reports 0 for text it makes as it is read): read until a read gives 0.
inline constexpr std::size_t kUntoldSize = std::numeric_limits<std::size_t>::max();

// Room in `buffer` for `needed` bytes of a file of `expected`, `read` of them
// read already. Past the first piece the whole size is asked for at once: the
// room is only touched as it is read, and growing never copies the text
// already read (which would hold it twice). Where so much is not to be had,
// or the size is untold, the buffer grows as it must.
inline void ReserveForRead(std::vector<char>& buffer, std::size_t read, std::size_t needed,
                           std::size_t expected) {
    if (buffer.capacity() >= needed) {
        return;
    }
    if (read > 0 && expected != kUntoldSize) {
        try {
            buffer.reserve(expected);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    buffer.reserve(std::max(needed, 2 * buffer.capacity()));
}

// Makes `buffer` hold at least `needed` bytes, the first `read` kept.
struct GrowBuffer {
    std::vector<char>& buffer;
    void operator()(std::size_t read, std::size_t needed, std::size_t expected) const {
        ReserveForRead(buffer, read, needed, expected);
        buffer.resize(needed);
    }
};

// The largest piece a read from the start asks for: past it, pieces stay
// this size, so a read that stops early reads at most this much beyond what
// decided it.
inline constexpr std::size_t kLargestPiece = std::size_t{1} << 20;

namespace detail {

// Reads on from the `length` bytes in `buffer` to at most `expected`, in
// pieces of `piece` bytes, each next one twice as large up to kLargestPiece,
// while `readOn` asks for more; `grow(read, needed, expected)` makes the
// room. Returns the bytes read in all.
template <typename ReadSome, typename ReadOn, typename Grow>
std::size_t ReadOnTo(std::vector<char>& buffer, std::size_t length, std::size_t expected,
                     std::size_t piece, ReadSome& readSome, ReadOn& readOn, Grow& grow) {
    while (length < expected) {
        const std::size_t room = std::min(piece, expected - length);
        if (buffer.size() < length + room) {
            grow(length, length + room, expected);
        }
        const std::size_t got = readSome(buffer.data() + length, room);
        length += got;
        if (got == 0 || !readOn(length)) {
            break;
        }
        piece = std::max(piece, std::min(2 * piece, kLargestPiece));
    }
    return length;
}

} // namespace detail

// Reads a file from its start into `buffer` in pieces, for a caller that may
// not need all of it: the first piece asks for `firstPiece` bytes, each next
// one for twice as many, up to kLargestPiece. After each piece,
// `readOn(length)` says whether the caller needs more; `grow(read, needed,
// expected)` makes room for more (GrowBuffer, or one that also moves the
// text to other storage). The first piece is read before the file's size is
// asked, so a file whose block it holds costs one read; past it the read
// goes no further than `size()`, the size then: a file that grows meanwhile
// (a copy in progress) neither keeps the read going nor takes more memory;
// one that shrank ends where `readSome` returns 0. A size below what the
// first piece gave is no size at all: such a file is read to its end.
// Returns the bytes read.
template <typename Size, typename ReadSome, typename ReadOn, typename Grow>
std::size_t ReadPieces(std::vector<char>& buffer, Size size, std::size_t firstPiece,
                       ReadSome readSome, ReadOn readOn, Grow grow) {
    const std::size_t piece = firstPiece == 0 ? 1 : firstPiece;
    if (buffer.size() < piece) {
        grow(0, piece, piece);
    }
    const std::size_t length = readSome(buffer.data(), piece);
    if (length == 0 || !readOn(length)) {
        return length;
    }
    const std::size_t told = size();
    const std::size_t expected = told < length ? kUntoldSize : told;
    const std::size_t next = std::max(piece, std::min(2 * piece, kLargestPiece));
    return detail::ReadOnTo(buffer, length, expected, next, readSome, readOn, grow);
}

template <typename Size, typename ReadSome, typename ReadOn>
std::size_t ReadPieces(std::vector<char>& buffer, Size size, std::size_t firstPiece,
                       ReadSome readSome, ReadOn readOn) {
    return ReadPieces(buffer, size, firstPiece, readSome, readOn, GrowBuffer{buffer});
}

// Reads a whole file whose size is `expected` into `buffer` (which grows,
// never shrinks) and returns the bytes read: one read for a file that kept
// its size, no further than that size for one that grew.
template <typename ReadSome>
std::size_t ReadToEnd(std::vector<char>& buffer, std::size_t expected, ReadSome readSome) {
    auto readOn = [](std::size_t) { return true; };
    GrowBuffer grow{buffer};
    return detail::ReadOnTo(buffer, 0, expected, expected, readSome, readOn, grow);
}

} // namespace pic

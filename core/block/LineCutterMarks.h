#pragma once

// The vector pass of the line cutter, built once per instruction set. Kept
// apart from the loop that uses it: the AVX2 build (LineCutterAvx2.cpp,
// compiled with -mavx2) holds nothing but intrinsics, so no inline library
// code compiled for AVX2 can be shared with the rest of the program.
#include <cstddef>
#include <cstdint>

namespace pic::detail {

constexpr std::size_t kBlock = 64;

// Bit i set where byte i of a 64-byte block is CR, LF or NUL.
struct BlockMarks {
    std::uint64_t cr;
    std::uint64_t lf;
    std::uint64_t nul;
};

// Marks `blocks` consecutive 64-byte blocks of `text`.
using MarkBlocksFn = void (*)(const char* text, std::size_t blocks, BlockMarks* marks);

void MarkBlocksAvx2(const char* text, std::size_t blocks, BlockMarks* marks);

} // namespace pic::detail

#include "LineCutter.h"

#include "LineCutterMarks.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pic {

namespace {

using detail::BlockMarks;
using detail::kBlock;

// Baseline marks: SSE2 where there is x86, plain C elsewhere.
void MarkBlocksPortable(const char* text, std::size_t blocks, BlockMarks* marks) {
    for (std::size_t b = 0; b < blocks; ++b) {
        const char* block = text + b * kBlock;
        BlockMarks mark{0, 0, 0};
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i nul = _mm_setzero_si128();
        for (std::size_t part = 0; part < 4; ++part) {
            __m128i bytes;
            std::memcpy(&bytes, block + 16 * part, sizeof bytes);
            const auto shift = static_cast<unsigned>(16 * part);
            const auto bits = [&](__m128i match) {
                return static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                           _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, match))))
                       << shift;
            };
            mark.cr |= bits(cr);
            mark.lf |= bits(lf);
            mark.nul |= bits(nul);
        }
#else
        for (std::size_t i = 0; i < kBlock; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            mark.cr |= block[i] == '\r' ? bit : 0;
            mark.lf |= block[i] == '\n' ? bit : 0;
            mark.nul |= block[i] == '\0' ? bit : 0;
        }
#endif
        marks[b] = mark;
    }
}

detail::MarkBlocksFn ChooseMarkBlocks() {
#if defined(PIC_LINE_CUTTER_AVX2)
    if (__builtin_cpu_supports("avx2")) {
        return detail::MarkBlocksAvx2;
    }
#endif
    return MarkBlocksPortable;
}

constexpr std::size_t kChunkBlocks = 64; // 4 KB marked at a time, kept in cache

// Marks the blocks of the chunk that starts at `chunk`: its whole blocks in
// one vector pass, then a tail shorter than a block padded with NULs, which
// end the text where it ends. Returns the number of blocks marked.
std::size_t MarkChunk(detail::MarkBlocksFn markBlocks, std::string_view text, std::size_t chunk,
                      BlockMarks* marks) {
    const std::size_t size = text.size();
    const std::size_t whole = std::min(kChunkBlocks, (size - chunk) / kBlock);
    markBlocks(text.data() + chunk, whole, marks);
    const std::size_t tail = chunk + whole * kBlock;
    if (whole == kChunkBlocks || tail == size) {
        return whole;
    }
    char padded[kBlock] = {};
    std::memcpy(padded, text.data() + tail, size - tail);
    MarkBlocksPortable(padded, 1, marks + whole);
    return whole + 1;
}

// Room for `lines` more lines after the first `count`, so that cutting
// stores without checking.
std::string_view* RoomFor(LineStorage& storage, std::size_t count, std::size_t lines) {
    storage.Grow(count + lines);
    return storage.data() + count;
}

// Cuts marked blocks into lines, block after block: where the current line
// begins, and whether the block before ended with a CR, carry over.
class BlockCutter {
public:
    explicit BlockCutter(std::string_view text) : base_(text.data()), size_(text.size()) {}

    // Stores the lines the block at `at` ends into `out`. A CR followed by
    // LF is one break: that LF is no break of its own and the next line
    // starts after it. True when the text ends in this block (at a NUL),
    // its last line stored.
    bool Cut(std::size_t at, BlockMarks mark, std::string_view*& out) {
        const bool textEnds = mark.nul != 0;
        const std::size_t end =
            textEnds ? at + static_cast<std::size_t>(std::countr_zero(mark.nul)) : size_;
        if (textEnds) {
            const std::uint64_t before = (mark.nul & (0 - mark.nul)) - 1;
            mark.cr &= before;
            mark.lf &= before;
        }
        const std::uint64_t lfOfCrLf = mark.lf & ((mark.cr << 1) | crCarry_);
        crCarry_ = mark.cr >> 63;
        if ((lfOfCrLf & 1) != 0 && start_ == at) {
            start_ = at + 1; // the LF of a CR LF split across blocks
        }
        for (std::uint64_t breaks = (mark.cr | mark.lf) & ~lfOfCrLf; breaks != 0;
             breaks &= breaks - 1) {
            const auto bit = static_cast<unsigned>(std::countr_zero(breaks));
            const std::size_t stop = at + bit;
            *out++ = std::string_view(base_ + start_, stop - start_);
            start_ = stop + 1 + ((bit < 63) ? ((lfOfCrLf >> (bit + 1)) & 1) : 0);
        }
        if (textEnds && start_ < end) {
            *out++ = std::string_view(base_ + start_, end - start_);
        }
        return textEnds;
    }

    // The line after the last break, when the text goes on past it.
    std::optional<std::string_view> Rest() const {
        if (start_ >= size_) {
            return std::nullopt;
        }
        return std::string_view(base_ + start_, size_ - start_);
    }

private:
    const char* base_;
    std::size_t size_;
    std::size_t start_ = 0;     // where the current line begins
    std::uint64_t crCarry_ = 0; // the previous block ended with a CR
};

} // namespace

// One vector pass marks the CRs, LFs and NULs of each 64-byte block as bits;
// each line then costs a bit scan and a store, whatever the lines look like.
void CutLines(std::string_view text, LineList& lines) {
    static const detail::MarkBlocksFn markBlocks = ChooseMarkBlocks();

    LineStorage& storage = lines.storage_;
    std::size_t count = 0;
    BlockCutter cutter(text);
    BlockMarks marks[kChunkBlocks];
    for (std::size_t chunk = 0; chunk < text.size(); chunk += kChunkBlocks * kBlock) {
        const std::size_t blocks = MarkChunk(markBlocks, text, chunk, marks);
        // A line per byte of the chunk at the most, and the last line.
        std::string_view* out = RoomFor(storage, count, blocks * kBlock + 1);
        for (std::size_t b = 0; b < blocks; ++b) {
            if (cutter.Cut(chunk + b * kBlock, marks[b], out)) {
                lines.count_ = static_cast<std::size_t>(out - storage.data());
                return;
            }
        }
        count = static_cast<std::size_t>(out - storage.data());
    }
    if (const std::optional<std::string_view> rest = cutter.Rest()) {
        *RoomFor(storage, count, 1) = *rest;
        ++count;
    }
    lines.count_ = count;
}

} // namespace pic

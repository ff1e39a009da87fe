#include "LineCutter.h"

#include "LineCutterMarks.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
        for (int part = 0; part < 4; ++part) {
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

} // namespace

// One vector pass marks the CRs, LFs and NULs of each 64-byte block as bits;
// each line then costs a bit scan and a store, whatever the lines look like.
// A CR followed by LF is one break: that LF is marked as no break of its own
// and the next line starts after it.
void CutLines(std::string_view text, LineList& lines) {
    static const detail::MarkBlocksFn markBlocks = ChooseMarkBlocks();
    constexpr std::size_t kChunkBlocks = 64; // 4 KB marked at a time, kept in cache

    std::vector<std::string_view>& storage = lines.storage_;
    std::size_t count = 0;
    const char* const base = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;     // where the current line begins
    std::uint64_t crCarry = 0; // the previous block ended with a CR
    BlockMarks marks[kChunkBlocks];
    for (std::size_t chunk = 0; chunk < size; chunk += kChunkBlocks * kBlock) {
        const std::size_t whole = std::min(kChunkBlocks, (size - chunk) / kBlock);
        markBlocks(base + chunk, whole, marks);
        std::size_t blocks = whole;
        if (whole < kChunkBlocks && chunk + whole * kBlock < size) {
            // The tail, padded with NULs: they end the text where it ends.
            char tail[kBlock] = {};
            std::memcpy(tail, base + chunk + whole * kBlock, size - chunk - whole * kBlock);
            MarkBlocksPortable(tail, 1, marks + whole);
            ++blocks;
        }
        // Room for a line per byte of the chunk and the last line, so the
        // loop below stores without checking.
        // Grown by half, not doubled: a huge file's lines must not cost
        // twice what they need.
        if (storage.size() < count + blocks * kBlock + 1) {
            storage.resize(
                std::max(storage.size() + storage.size() / 2, count + blocks * kBlock + 1));
        }
        std::string_view* out = storage.data() + count;

        for (std::size_t b = 0; b < blocks; ++b) {
            const std::size_t at = chunk + b * kBlock;
            BlockMarks mark = marks[b];
            const bool textEnds = mark.nul != 0;
            const std::size_t end =
                textEnds ? at + static_cast<std::size_t>(std::countr_zero(mark.nul)) : size;
            if (textEnds) {
                const std::uint64_t before = (mark.nul & (0 - mark.nul)) - 1;
                mark.cr &= before;
                mark.lf &= before;
            }
            const std::uint64_t lfOfCrLf = mark.lf & ((mark.cr << 1) | crCarry);
            crCarry = mark.cr >> 63;
            if ((lfOfCrLf & 1) != 0 && start == at) {
                start = at + 1; // the LF of a CR LF split across blocks
            }
            for (std::uint64_t breaks = (mark.cr | mark.lf) & ~lfOfCrLf; breaks != 0;
                 breaks &= breaks - 1) {
                const auto bit = static_cast<unsigned>(std::countr_zero(breaks));
                const std::size_t stop = at + bit;
                *out++ = std::string_view(base + start, stop - start);
                start = stop + 1 + ((bit < 63) ? ((lfOfCrLf >> (bit + 1)) & 1) : 0);
            }
            if (textEnds) {
                if (start < end) {
                    *out++ = std::string_view(base + start, end - start);
                }
                lines.count_ = static_cast<std::size_t>(out - storage.data());
                return;
            }
        }
        count = static_cast<std::size_t>(out - storage.data());
    }
    if (start < size) {
        if (storage.size() < count + 1) {
            storage.resize(count + 1);
        }
        storage[count++] = std::string_view(base + start, size - start);
    }
    lines.count_ = count;
}

} // namespace pic

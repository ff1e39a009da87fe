// The line cutter's marks built for AVX2: 32 bytes per compare. This file is
// compiled with -mavx2 and only called where the processor has AVX2.
#include "LineCutterMarks.h"

#include <immintrin.h>

namespace pic::detail {

void MarkBlocksAvx2(const char* text, std::size_t blocks, BlockMarks* marks) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i nul = _mm256_setzero_si256();
    for (std::size_t b = 0; b < blocks; ++b) {
        const char* block = text + b * kBlock;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        const auto bits = [](__m256i lowBytes, __m256i highBytes, __m256i match) {
            const auto l = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(lowBytes, match)));
            const auto h = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(highBytes, match)));
            return (static_cast<std::uint64_t>(h) << 32) | l;
        };
        marks[b] = BlockMarks{bits(low, high, cr), bits(low, high, lf), bits(low, high, nul)};
    }
}

} // namespace pic::detail

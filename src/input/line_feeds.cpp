#include "input/line_feeds.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if LEMI_SIMD_BUILT >= 1
#include <immintrin.h>
#endif

namespace lemi {

namespace {

// Bit k of a chunk's feeds is byte k's; those at or past the end are not the search's.
inline std::uint64_t before_end(std::uint64_t feeds, const std::uint8_t *chunk, const std::uint8_t *end)
{
    const auto left = static_cast<std::size_t>(end - chunk);
    return left >= 64 ? feeds : feeds & ((std::uint64_t{1} << left) - 1);
}

// The lowest set bit of a mask that has one, found in halves: 32-bit code has no 64-bit bit
// scan, and the library's stands in for it with a call.
inline int lowest_bit(std::uint64_t mask)
{
    const auto low = static_cast<std::uint32_t>(mask);
    return low != 0 ? std::countr_zero(low) : 32 + std::countr_zero(static_cast<std::uint32_t>(mask >> 32));
}

const std::uint8_t *search_scalar(const std::uint8_t *begin, const std::uint8_t *end)
{
    return static_cast<const std::uint8_t *>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
}

#if LEMI_SIMD_BUILT >= 1

// Sixteen bytes at a time: the C runtime's memchr runs byte by byte in some Windows runtimes, a
// fifth of a LEMI-424 import's time.
LEMI_TARGET_SSE2 const std::uint8_t *search_sse2(const std::uint8_t *begin, const std::uint8_t *end)
{
    const __m128i feed = _mm_set1_epi8('\n');
    for (; begin < end; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin));
        const std::uint64_t feeds =
            before_end(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))), begin, end);
        if (feeds != 0)
            return begin + lowest_bit(feeds);
    }
    return nullptr;
}

#endif

#if LEMI_SIMD_BUILT >= 2

LEMI_TARGET_AVX2 const std::uint8_t *search_avx2(const std::uint8_t *begin, const std::uint8_t *end)
{
    const __m256i feed = _mm256_set1_epi8('\n');
    for (; begin < end; begin += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(begin));
        const std::uint64_t feeds =
            before_end(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, feed))), begin, end);
        if (feeds != 0)
            return begin + lowest_bit(feeds);
    }
    return nullptr;
}

#endif

#if LEMI_SIMD_BUILT >= 3

LEMI_TARGET_AVX512 const std::uint8_t *search_avx512(const std::uint8_t *begin, const std::uint8_t *end)
{
    const __m512i feed = _mm512_set1_epi8('\n');
    for (; begin < end; begin += 64) {
        const std::uint64_t feeds =
            before_end(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(begin), feed), begin, end);
        if (feeds != 0)
            return begin + lowest_bit(feeds);
    }
    return nullptr;
}

#endif

} // namespace

LineFeedSearch line_feed_search(SimdLevel level)
{
    return widest_path<LineFeedSearch>(level, {search_scalar, LEMI_IF_SSE2_BUILT(search_sse2),
                                               LEMI_IF_AVX2_BUILT(search_avx2), LEMI_IF_AVX512_BUILT(search_avx512)});
}

} // namespace lemi

// One sample in one AVX2 vector of eight lanes, Bx to E4 and one that the next row's store
// overwrites: the sample's first sixteen bytes (Bx to E1) and the twelve of E2 to E4 are
// loaded into the vector's two halves and shuffled into 32-bit lanes, the 24-bit values into
// each lane's top three bytes, from which an arithmetic shift brings them down sign-extended.
#include "lemi417/conversion_paths.h"

#if LEMI_SIMD_BUILT >= 2

#include <immintrin.h>

#include "reader/recording_sink.h"

namespace lemi {

namespace {

constexpr std::size_t second_half = 13; // E2 to E4 lie at bytes 13 to 24 of a sample
constexpr char zero = static_cast<char>(0x80);

struct VectorScaling {
    __m256 first_divisor;
    __m256 second_divisor;
    __m256 factor;
};

LEMI_TARGET_AVX2 inline __m256i raw_lanes(const std::uint8_t *sample)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sample));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sample + second_half));
    const __m256i order = _mm256_setr_epi8(zero, 0, 1, 2, zero, 3, 4, 5, zero, 6, 7, 8, 9, 10, 11, 12, //
                                           0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, zero, zero, zero, zero);
    const __m256i placed = _mm256_shuffle_epi8(_mm256_set_m128i(high, low), order);
    return _mm256_srav_epi32(placed, _mm256_setr_epi32(8, 8, 8, 0, 0, 0, 0, 0));
}

LEMI_TARGET_AVX2 inline __m256 scaled(__m256i raw, const VectorScaling &scaling)
{
    return _mm256_mul_ps(
        _mm256_div_ps(_mm256_div_ps(_mm256_cvtepi32_ps(raw), scaling.first_divisor), scaling.second_divisor),
        scaling.factor);
}

} // namespace

// The last row's eighth lane would lie past the record's rows: that row is stored in parts.
LEMI_TARGET_AVX2 void convert_record_avx2(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    const VectorScaling lanes{_mm256_loadu_ps(scaling.first_divisor.data()),
                              _mm256_loadu_ps(scaling.second_divisor.data()), _mm256_loadu_ps(scaling.factor.data())};
    constexpr std::size_t last = lemi417_samples_per_record - 1;
    for (std::size_t k = 0; k < last; ++k)
        _mm256_storeu_ps(rows + k * sample_channels, scaled(raw_lanes(samples + k * lemi417_sample_size), lanes));
    const __m256 row = scaled(raw_lanes(samples + last * lemi417_sample_size), lanes);
    float *last_row = rows + last * sample_channels;
    const __m128 high = _mm256_extractf128_ps(row, 1);
    _mm_storeu_ps(last_row, _mm256_castps256_ps128(row));
    _mm_storel_pi(reinterpret_cast<__m64 *>(last_row + 4), high);
    _mm_store_ss(last_row + 6, _mm_movehl_ps(high, high));
}

} // namespace lemi

#endif

// Four samples at a time in SSE2 vectors: each magnetic channel of the four in one, E1 to E4
// of each sample in one. Each 24-bit value is loaded as the 32 bits that start with it (the
// sample goes on after it) and sign-extended by shifting its top byte out and back.
#include "lemi417/conversion_paths.h"

#if LEMI_SIMD_BUILT >= 1

#include <emmintrin.h>

#include "zel/little_endian.h"
#include "reader/recording_sink.h"

namespace lemi {

namespace {

constexpr std::size_t first_electric = 3;

struct VectorScaling {
    __m128 first_divisor;
    __m128 second_divisor;
    __m128 factor;
};

LEMI_TARGET_SSE2 inline VectorScaling lanes_from(const RecordScaling &scaling, std::size_t lane)
{
    return {_mm_loadu_ps(scaling.first_divisor.data() + lane), _mm_loadu_ps(scaling.second_divisor.data() + lane),
            _mm_loadu_ps(scaling.factor.data() + lane)};
}

// The magnetic lanes' factor and the electric lanes' second divisor are 1, and dividing or
// multiplying by 1 changes no bit: each vector leaves out its step by 1, which saves a quarter
// of the divisions that bound this path.
LEMI_TARGET_SSE2 inline __m128 scaled_magnetic(__m128i raw, const VectorScaling &scaling)
{
    return _mm_div_ps(_mm_div_ps(_mm_cvtepi32_ps(raw), scaling.first_divisor), scaling.second_divisor);
}

LEMI_TARGET_SSE2 inline __m128 scaled_electric(__m128i raw, const VectorScaling &scaling)
{
    return _mm_mul_ps(_mm_div_ps(_mm_cvtepi32_ps(raw), scaling.first_divisor), scaling.factor);
}

// One magnetic channel of four samples, each 24-bit value loaded as the 32 bits that start
// with it and sign-extended.
LEMI_TARGET_SSE2 inline __m128i channel_of_four(const std::uint8_t *samples, std::size_t channel)
{
    const std::uint8_t *first = samples + lemi417_sample_field::magnetic + 3 * channel;
    const auto word = [first](std::size_t k) {
        return static_cast<std::int32_t>(zel::load_u32_le(first + k * lemi417_sample_size));
    };
    return _mm_srai_epi32(_mm_slli_epi32(_mm_setr_epi32(word(0), word(1), word(2), word(3)), 8), 8);
}

// Four samples: Bx, By and Bz each in one vector for the four, so that three vectors, not
// four, take the magnetic divisions; then each row's Bx, By, Bz and a lane the electric store
// overwrites; then E1 to E4 of each.
LEMI_TARGET_SSE2 inline void convert_four(const std::uint8_t *samples, const VectorScaling &magnetic,
                                          const VectorScaling &electric, float *rows)
{
    const __m128 bx = scaled_magnetic(channel_of_four(samples, 0), magnetic);
    const __m128 by = scaled_magnetic(channel_of_four(samples, 1), magnetic);
    const __m128 bz = scaled_magnetic(channel_of_four(samples, 2), magnetic);
    const __m128 xy_01 = _mm_unpacklo_ps(bx, by), xy_23 = _mm_unpackhi_ps(bx, by);
    const __m128 zz_01 = _mm_unpacklo_ps(bz, bz), zz_23 = _mm_unpackhi_ps(bz, bz);
    const __m128 magnetic_rows[4] = {_mm_movelh_ps(xy_01, zz_01), _mm_movehl_ps(zz_01, xy_01),
                                     _mm_movelh_ps(xy_23, zz_23), _mm_movehl_ps(zz_23, xy_23)};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::uint8_t *sample = samples + k * lemi417_sample_size;
        float *row = rows + k * sample_channels;
        _mm_storeu_ps(row, magnetic_rows[k]);
        _mm_storeu_ps(row + first_electric,
                      scaled_electric(
                          _mm_loadu_si128(reinterpret_cast<const __m128i *>(sample + lemi417_sample_field::electric)),
                          electric));
    }
}

} // namespace

LEMI_TARGET_SSE2 void convert_record_sse2(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    static_assert(lemi417_samples_per_record % 4 == 0);
    // Each magnetic lane divides as lane 0 does: by 100, then by 90.
    const VectorScaling magnetic = {_mm_set1_ps(scaling.first_divisor[0]), _mm_set1_ps(scaling.second_divisor[0]),
                                    _mm_set1_ps(scaling.factor[0])};
    const VectorScaling electric = lanes_from(scaling, first_electric);
    for (std::size_t k = 0; k < lemi417_samples_per_record; k += 4)
        convert_four(samples + k * lemi417_sample_size, magnetic, electric, rows + k * sample_channels);
}

} // namespace lemi

#endif

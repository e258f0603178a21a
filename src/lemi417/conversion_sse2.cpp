// One sample in two SSE2 vectors: Bx, By, Bz and a lane the electric store overwrites; E1 to
// E4. Each 24-bit value is loaded as the 32 bits that start with it (the sample goes on after
// Bz) and sign-extended by shifting its top byte out and back.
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

LEMI_TARGET_SSE2 inline __m128 scaled(__m128i raw, const VectorScaling &scaling)
{
    return _mm_mul_ps(_mm_div_ps(_mm_div_ps(_mm_cvtepi32_ps(raw), scaling.first_divisor), scaling.second_divisor),
                      scaling.factor);
}

LEMI_TARGET_SSE2 inline __m128i magnetic_lanes(const std::uint8_t *sample)
{
    const std::uint8_t *magnetic = sample + lemi417_sample_field::magnetic;
    const __m128i words = _mm_setr_epi32(static_cast<std::int32_t>(zel::load_u32_le(magnetic)),
                                         static_cast<std::int32_t>(zel::load_u32_le(magnetic + 3)),
                                         static_cast<std::int32_t>(zel::load_u32_le(magnetic + 6)), 0);
    return _mm_srai_epi32(_mm_slli_epi32(words, 8), 8);
}

} // namespace

LEMI_TARGET_SSE2 void convert_record_sse2(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    const VectorScaling magnetic = lanes_from(scaling, 0);
    const VectorScaling electric = lanes_from(scaling, first_electric);
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        const std::uint8_t *sample = samples + k * lemi417_sample_size;
        float *row = rows + k * sample_channels;
        _mm_storeu_ps(row, scaled(magnetic_lanes(sample), magnetic));
        _mm_storeu_ps(row + first_electric,
                      scaled(_mm_loadu_si128(reinterpret_cast<const __m128i *>(sample + lemi417_sample_field::electric)),
                             electric));
    }
}

} // namespace lemi

#endif

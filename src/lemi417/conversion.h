// LEMI-417 samples as the host receives them: Bx, By, Bz = count / 100 / 90; E1 to E4 =
// count / 100000 times the channel's factor. Inline: the reading loop converts every sample
// of a file here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <emmintrin.h>

#include "zel/little_endian.h"
#include "header/header_block.h"
#include "lemi417/record.h"
#include "reader/recording_sink.h"

namespace lemi {

constexpr float lemi417_magnetic_counts_per_unit = 100.0f;
constexpr float lemi417_electric_counts_per_unit = 100000.0f;

// The raw integers of one sample in two SSE2 vectors: Bx, By, Bz and 0; E1 to E4. Each 24-bit
// value is loaded as the 32 bits that start with it (the sample goes on after Bz) and
// sign-extended by shifting its top byte out and back.
struct Lemi417SampleLanes {
    __m128i magnetic;
    __m128i electric;
};

inline Lemi417SampleLanes decode_lemi417_lanes(const std::uint8_t *bytes)
{
    const std::uint8_t *magnetic = bytes + lemi417_sample_field::magnetic;
    const __m128i words = _mm_setr_epi32(static_cast<std::int32_t>(zel::load_u32_le(magnetic)),
                                         static_cast<std::int32_t>(zel::load_u32_le(magnetic + 3)),
                                         static_cast<std::int32_t>(zel::load_u32_le(magnetic + 6)), 0);
    return {_mm_srai_epi32(_mm_slli_epi32(words, 8), 8),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + lemi417_sample_field::electric))};
}

// One formula for every value of a sample, ((raw / first) / second) * factor, over two
// vectors of four lanes: Bx, By, Bz and a lane that is never stored take (raw / 100) / 90
// and the factor 1; E1 to E4 take raw / 100000, the divisor 1 and their factor. Dividing or
// multiplying by 1 changes no bit, and each lane gives the bits the scalar formula gives.
struct LaneScaling {
    std::array<float, 4> first_divisor;
    std::array<float, 4> second_divisor;
    std::array<float, 4> factor;
};

struct RecordScaling {
    LaneScaling magnetic;
    LaneScaling electric;
};

inline RecordScaling record_scaling(const std::array<float, 4> &electric_factors)
{
    constexpr auto all = [](float value) { return std::array<float, 4>{value, value, value, value}; };
    return {{all(lemi417_magnetic_counts_per_unit), all(magnetic_divisor), all(1.0f)},
            {all(lemi417_electric_counts_per_unit), all(1.0f), electric_factors}};
}

// The scaling of one vector, held in registers while a record is converted.
struct VectorScaling {
    __m128 first_divisor;
    __m128 second_divisor;
    __m128 factor;
};

inline VectorScaling vector_scaling(const LaneScaling &lanes)
{
    return {_mm_loadu_ps(lanes.first_divisor.data()), _mm_loadu_ps(lanes.second_divisor.data()),
            _mm_loadu_ps(lanes.factor.data())};
}

inline __m128 scaled(__m128i raw, const VectorScaling &scaling)
{
    return _mm_mul_ps(_mm_div_ps(_mm_div_ps(_mm_cvtepi32_ps(raw), scaling.first_divisor), scaling.second_divisor),
                      scaling.factor);
}

// Straight from the record's bytes to its sixteen rows. The magnetic lanes go to a row's
// first four values, the electric ones over its last four, the fourth magnetic lane with them.
inline void convert_record(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    constexpr std::size_t first_electric = 3;
    const VectorScaling magnetic = vector_scaling(scaling.magnetic);
    const VectorScaling electric = vector_scaling(scaling.electric);
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        const Lemi417SampleLanes lanes = decode_lemi417_lanes(samples + k * lemi417_sample_size);
        float *row = rows + k * sample_channels;
        _mm_storeu_ps(row, scaled(lanes.magnetic, magnetic));
        _mm_storeu_ps(row + first_electric, scaled(lanes.electric, electric));
    }
}

} // namespace lemi

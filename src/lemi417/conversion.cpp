/*
 * Turns a LEMI-417 record's packed integers into float rows. The record_scaling function lays
 * divisors and factors out by lane, and record_conversion picks the function that applies them.
 * The scalar path indexes only the first row's lanes, while vector paths load the same arrays
 * directly, so a change of layout touches them all.
 */
#include "lemi417/conversion.h"

#include "zel/little_endian.h"
#include "header/header_block.h"
#include "lemi417/conversion_paths.h"
#include "reader/recording_sink.h"

namespace lemi {

namespace {

constexpr std::size_t first_electric = 3;

float scaled(std::int32_t raw, const RecordScaling &scaling, std::size_t channel)
{
    // The two divisions stay separate and in this order: a single division by their product would
    // round once instead of twice and could differ in the last bit from the vector paths. A
    // magnetic count of 18000 gives 180, then 2.
    return static_cast<float>(raw) / scaling.first_divisor[channel] / scaling.second_divisor[channel] *
           scaling.factor[channel];
}

// The portable path, value by value.
void convert_record_scalar(const std::uint8_t *samples, const RecordScaling &scaling, float *rows)
{
    for (std::size_t k = 0; k < lemi417_samples_per_record; ++k) {
        const std::uint8_t *sample = samples + k * lemi417_sample_size;
        float *row = rows + k * sample_channels;
        for (std::size_t c = 0; c < first_electric; ++c)
            row[c] = scaled(zel::load_i24_le(sample + lemi417_sample_field::magnetic + 3 * c), scaling, c);
        for (std::size_t c = 0; c < 4; ++c)
            row[first_electric + c] = scaled(zel::load_i32_le(sample + lemi417_sample_field::electric + 4 * c),
                                             scaling, first_electric + c);
    }
}

} // namespace

RecordScaling record_scaling(const std::array<float, 4> &electric_factors)
{
    RecordScaling scaling;
    // Ones first, so that the lanes past the second row and the steps a channel doesn't need leave
    // values unchanged.
    scaling.first_divisor.fill(1.0f);
    scaling.second_divisor.fill(1.0f);
    scaling.factor.fill(1.0f);
    for (std::size_t row = 0; row < 2; ++row) {
        // With seven channels the second row starts at lane 7: magnetic lanes 7 to 9, electric
        // lanes 10 to 13.
        const std::size_t lane = row * sample_channels;
        for (std::size_t c = 0; c < first_electric; ++c) {
            scaling.first_divisor[lane + c] = lemi417_magnetic_counts_per_unit;
            scaling.second_divisor[lane + c] = magnetic_divisor;
        }
        for (std::size_t c = 0; c < 4; ++c) {
            scaling.first_divisor[lane + first_electric + c] = lemi417_electric_counts_per_unit;
            scaling.factor[lane + first_electric + c] = electric_factors[c];
        }
    }
    return scaling;
}

RecordConversion record_conversion(SimdLevel level)
{
    return widest_path<RecordConversion>(
        level, {convert_record_scalar, LEMI_IF_SSE2_BUILT(convert_record_sse2), LEMI_IF_AVX2_BUILT(convert_record_avx2),
                LEMI_IF_AVX512_BUILT(convert_record_avx512)});
}

} // namespace lemi

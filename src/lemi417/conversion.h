// LEMI-417 samples as the host receives them: Bx, By, Bz = count / 100 / 90; E1 to E4 =
// count / 100000 times the channel's factor. The reading loop converts every record of a file
// here, by the widest path the processor has; every path gives the same bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/simd_level.h"
#include "lemi417/record.h"

namespace lemi {

constexpr float lemi417_magnetic_counts_per_unit = 100.0f;
constexpr float lemi417_electric_counts_per_unit = 100000.0f;

// One formula for every value of a row, ((raw / first) / second) * factor: Bx, By and Bz take
// (raw / 100) / 90 and the factor 1; E1 to E4 take raw / 100000, the divisor 1 and their
// factor. Dividing or multiplying by 1 changes no bit, so that each lane of a vector gives the
// bits of the scalar formula. The lanes hold two rows one after the other, as the block holds
// them, and two lanes that are never stored (divisors and factor 1).
constexpr std::size_t lemi417_scaling_lanes = 16;

struct RecordScaling {
    std::array<float, lemi417_scaling_lanes> first_divisor;
    std::array<float, lemi417_scaling_lanes> second_divisor;
    std::array<float, lemi417_scaling_lanes> factor;
};

RecordScaling record_scaling(const std::array<float, 4> &electric_factors);

// Straight from a record's sample bytes (the 480 after its head, read no further) to its
// sixteen rows, written nowhere else.
using RecordConversion = void (*)(const std::uint8_t *samples, const RecordScaling &scaling, float *rows);

// The conversion of the widest path the build holds up to level; level must be one the
// processor runs.
RecordConversion record_conversion(SimdLevel level);

} // namespace lemi

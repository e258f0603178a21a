// The LEMI-417 binary file: 512-byte records of a 32-byte header and sixteen 30-byte samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "identification/record_head.h"

namespace lemi {

constexpr std::size_t lemi417_record_size = 512;
constexpr std::size_t lemi417_samples_size = 480;
constexpr std::size_t lemi417_sample_size = 30;
constexpr std::size_t lemi417_samples_per_record = 16;
static_assert(LEMI4BINHEAD::size + lemi417_samples_size == lemi417_record_size);
static_assert(lemi417_samples_per_record * lemi417_sample_size == lemi417_samples_size);

// The raw integers of one sample: Bx, By, Bz (signed 24-bit), E1 to E4 (signed 32-bit).
using LEMI417_SAMPLE = std::array<std::int32_t, 7>;

LEMI417_SAMPLE decode_lemi417_sample(const std::uint8_t *bytes);

} // namespace lemi

// One LEMI-417 record as the logger packs it: a 32-byte head of packed decimals and sixteen
// 30-byte samples. The generator's files and the test suite's fixtures are written through it,
// so both make the same bytes. The bytes the format leaves unused are zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lemi::synth {

constexpr std::size_t lemi417_record_size = 512;
constexpr std::size_t lemi417_head_size = 32;
constexpr std::size_t lemi417_sample_size = 30;
constexpr std::size_t lemi417_samples_per_record = 16;

struct Lemi417Head {
    int station = 0;                                    // 0 to 99
    std::array<int, 6> time{2000, 1, 1, 0, 0, 0};       // year (2000 to 2099), month, day, hour, minute, second
    std::array<std::uint8_t, 4> latitude_bcd{};         // as stored: DD MM mm mm
    std::uint8_t lat_hemisphere = 'N';
    std::array<std::uint8_t, 5> longitude_bcd{};        // D DD MM mm mm
    std::uint8_t lon_hemisphere = 'E';
    std::int16_t elevation = 0;                         // metres
    std::uint8_t gps_status = 'A';
    std::array<std::uint8_t, 4> e_factors{1, 1, 1, 1};  // E1 to E4
};

// A value as one packed-decimal byte, held to 0 to 99.
std::uint8_t packed_decimal(long long value);

void put_lemi417_head(std::uint8_t *head, const Lemi417Head &fields);

// The raw integers of one sample: Bx, By, Bz in 24 bits, E1 to E4 in 32.
using Lemi417Raw = std::array<std::int32_t, 7>;

void put_lemi417_sample(std::uint8_t *sample, const Lemi417Raw &raw);

} // namespace lemi::synth

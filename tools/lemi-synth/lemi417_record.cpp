/*
 * Packs LEMI-417 heads and samples into buffers the caller provides, which must hold 32 and 30
 * bytes. Numbers wider than a byte are stored low byte first, and station and time as packed
 * decimals.
 */
#include "lemi-synth/lemi417_record.h"

#include <algorithm>

#include "zel/little_endian.h"

namespace lemi::synth {

namespace {

// Drops the top eight bits, so a value must lie within -8388608 to 8388607 to survive; -2 becomes
// FE FF FF.
void put_int24(std::uint8_t *p, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    p[0] = static_cast<std::uint8_t>(bits);
    p[1] = static_cast<std::uint8_t>(bits >> 8);
    p[2] = static_cast<std::uint8_t>(bits >> 16);
}

} // namespace

std::uint8_t packed_decimal(long long value)
{
    const auto v = static_cast<int>(std::clamp<long long>(value, 0, 99));
    // One decimal digit per half byte: 23 becomes 0x23.
    return static_cast<std::uint8_t>((v / 10) << 4 | (v % 10));
}

void put_lemi417_head(std::uint8_t *head, const Lemi417Head &fields)
{
    // Clears the bytes that no field below sets: 0 to 3, 22, 25 and 27.
    std::fill(head, head + lemi417_head_size, std::uint8_t{0});
    head[4] = packed_decimal(fields.station);
    head[5] = packed_decimal(fields.time[0] - 2000);
    for (std::size_t k = 1; k < fields.time.size(); ++k)
        head[5 + k] = packed_decimal(fields.time[k]);
    std::copy(fields.latitude_bcd.begin(), fields.latitude_bcd.end(), head + 11);
    head[15] = fields.lat_hemisphere;
    std::copy(fields.longitude_bcd.begin(), fields.longitude_bcd.end(), head + 16);
    head[21] = fields.lon_hemisphere;
    zel::store_u16_le(head + 23, static_cast<std::uint16_t>(fields.elevation));
    head[26] = fields.gps_status;
    std::copy(fields.e_factors.begin(), fields.e_factors.end(), head + 28);
}

void put_lemi417_sample(std::uint8_t *sample, const Lemi417Raw &raw)
{
    for (std::size_t c = 0; c < 3; ++c)
        put_int24(sample + 3 * c, raw[c]);
    // The three 24-bit values take 9 bytes, so E1 starts at 9 and E4 at 21, ending before byte 25.
    for (std::size_t c = 3; c < 7; ++c)
        zel::store_u32_le(sample + 9 + 4 * (c - 3), static_cast<std::uint32_t>(raw[c]));
    std::fill(sample + 25, sample + lemi417_sample_size, std::uint8_t{0});
}

} // namespace lemi::synth

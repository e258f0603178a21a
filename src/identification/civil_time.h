// Packed decimals and civil time: every time stamp of the plug-in is formed here.
#pragma once

#include <cstdint>

namespace lemi {

// Seconds since 1970-01-01 00:00:00 (proleptic Gregorian, no zone, no leap seconds), kept in
// 64 bits inside the plug-in so that recordings after 2038 order and join correctly.
using Seconds = std::int64_t;

std::int32_t bcd_value(std::uint8_t b);
std::int32_t byte_value(std::uint8_t b);
std::int32_t int24_le(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

std::int64_t days_from_civil(std::int32_t year, std::int32_t month, std::int32_t day);
Seconds civil_to_seconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t second);

// The 32 bits of a count that cross the boundary: its low 32 bits (exact for a host that
// reads them unsigned, up to 2106).
std::int32_t boundary_seconds(Seconds seconds);

} // namespace lemi

// Civil time: every time stamp of the plug-in is formed here.
#pragma once

#include <cstdint>

namespace lemi {

// Seconds since 1970-01-01 00:00:00 (proleptic Gregorian, no zone, no leap seconds), kept in
// 64 bits inside the plug-in so that recordings after 2038 order and join correctly.
using Seconds = std::int64_t;

Seconds civil_to_seconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t second);

// The 32 bits of a count that cross the boundary: its low 32 bits (exact for a host that
// reads them unsigned, up to 2106).
std::int32_t boundary_seconds(Seconds seconds);

} // namespace lemi

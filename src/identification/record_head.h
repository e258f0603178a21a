// The 32-byte header of a LEMI-417 record and the position decoded from it.
#pragma once

#include <array>
#include <cstdint>

#include "identification/civil_time.h"

namespace lemi {

struct LEMI_POSITION {
    float elevation = 0.0f;
    double latitude = 0.0;  // DDMM.mmmm, never negative
    char lat_hemisphere = ' ';
    double longitude = 0.0; // DDDMM.mmmm, never negative
    char lon_hemisphere = ' ';
    std::int16_t position_status = -1; // 5 valid, negative invalid
    std::int16_t aux_code = 0;
    float aux_value = 0.0f;
};

constexpr std::int16_t position_valid = 5;
constexpr std::int16_t position_invalid = -1;

struct LEMI4BINHEAD {
    static constexpr std::size_t size = 32;
    static constexpr std::size_t e_factor_offset = 28;

    std::array<std::uint8_t, size> bytes{};

    Seconds record_seconds() const;
    LEMI_POSITION position() const;
    std::int32_t station_number() const;
};

static_assert(sizeof(LEMI4BINHEAD) == 32);

// Factor of E1 to E4: the unsigned e_factor byte, 0 counting as 1.
std::array<float, 4> electric_factors(const LEMI4BINHEAD &head);

} // namespace lemi

// The station of a recording as text: its number's decimal digits, blank-padded. Every station
// number a recording can carry (0 to 165 from a LEMI-417 record, 0 for a LEMI-424 file) fits.
#pragma once

#include <array>
#include <cstdint>

#include "base/fixed_text.h"

namespace lemi {

using StationText = std::array<char, 8>;

// All blanks: no station known.
constexpr StationText blank_station{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

inline StationText station_text(std::int32_t number)
{
    StationText station;
    put_padded(station, trimmed(as_view(int_to_text(number))));
    return station;
}

} // namespace lemi

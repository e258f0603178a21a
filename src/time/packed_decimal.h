// Packed decimals: a byte of two decimal digits, tens in the high four bits, as the LEMI-417
// record head stores its station, time and position.
#pragma once

#include <cstdint>

namespace lemi {

// Nibbles above 9 are not refused: they count as they weigh.
constexpr std::int32_t bcd_value(std::uint8_t b) { return 10 * (b >> 4) + (b & 15); }

// Both nibbles are decimal digits.
constexpr bool is_packed_decimal(std::uint8_t b) { return (b >> 4) <= 9 && (b & 15) <= 9; }

} // namespace lemi

/*
 * Decodes fields at fixed offsets of a binary record head into start time, station number,
 * position and electric factors. The methods keep no decoded state and read the bytes anew on each
 * call, so the head must be filled first. Time, station and coordinates are packed decimals,
 * elevation is a signed 16-bit integer and the factors are single bytes.
 */
#include "identification/record_head.h"

#include <algorithm>

#include "identification/little_endian.h"

namespace lemi {

namespace {

// Byte offsets within the head. Multi-byte fields run on from their start: time covers 5 to 10,
// latitude 11 to 14, longitude 16 to 20.
constexpr std::size_t station_at = 4;
constexpr std::size_t time_at = 5; // year, month, day, hour, minute, second
constexpr std::size_t latitude_at = 11;
constexpr std::size_t lat_hemisphere_at = 15;
constexpr std::size_t longitude_at = 16;
constexpr std::size_t lon_hemisphere_at = 21;
constexpr std::size_t elevation_at = 23;
constexpr std::size_t gps_status_at = 26;
constexpr std::int16_t aux_code_of_records = 0x1111;

// Accepts the letter A or the binary value 1; the digit character '1' is not a valid fix.
bool gps_fix_valid(std::uint8_t status) { return status == 'A' || status == 1; }

} // namespace

Seconds LEMI4BINHEAD::record_seconds() const
{
    const auto field = [this](std::size_t k) { return bcd_value(bytes[time_at + k]); };
    // The year byte holds two digits counted from 2000, so 0x24 becomes 2024.
    return civil_to_seconds(2000 + field(0), field(1), field(2), field(3), field(4), field(5));
}

// Degrees and minutes stay packed as DDMM.mmmm and DDDMM.mmmm, as the logger writes them.
LEMI_POSITION LEMI4BINHEAD::position() const
{
    const auto lat = [this](std::size_t k) { return double(bcd_value(bytes[latitude_at + k])); };
    const auto lon = [this](std::size_t k) { return double(bcd_value(bytes[longitude_at + k])); };
    LEMI_POSITION p;
    // Bytes 0x12 0x34 0x56 0x78 give 1200 + 34 + 0.56 + 0.0078 = 1234.5678. The value carries no
    // sign; the hemisphere is passed on separately.
    p.latitude = ((100.0 * lat(0) + lat(1)) + lat(2) / 100.0) + lat(3) / 10000.0;
    p.longitude = (((10000.0 * lon(0) + 100.0 * lon(1)) + lon(2)) + lon(3) / 100.0) + lon(4) / 10000.0;
    p.elevation = static_cast<float>(load_i16_le(bytes.data() + elevation_at));
    p.lat_hemisphere = static_cast<char>(bytes[lat_hemisphere_at]);
    p.lon_hemisphere = static_cast<char>(bytes[lon_hemisphere_at]);
    p.position_status = gps_fix_valid(bytes[gps_status_at]) ? position_valid : position_invalid;
    p.aux_code = aux_code_of_records;
    return p;
}

std::int32_t LEMI4BINHEAD::station_number() const { return bcd_value(bytes[station_at]); }

std::array<float, 4> electric_factors(const LEMI4BINHEAD &head)
{
    std::array<float, 4> factors{};
    for (std::size_t j = 0; j < factors.size(); ++j) {
        // A stored factor of 0 becomes 1, so no channel gets a zero factor.
        const std::int32_t factor = byte_value(head.bytes[LEMI4BINHEAD::e_factor_offset + j]);
        factors[j] = static_cast<float>(std::max(factor, 1));
    }
    return factors;
}

} // namespace lemi

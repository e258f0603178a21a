// The LEMI-417 binary file: 512-byte records of a 32-byte head and sixteen 30-byte samples,
// little-endian, without a file header.
//
// The record head:
//
// | offset | bytes | type            | meaning                                                  |
// |--------|-------|-----------------|----------------------------------------------------------|
// |      0 |     4 |                 | not read                                                 |
// |      4 |     1 | packed decimal  | station number                                           |
// |      5 |     6 | packed decimals | year - 2000, month, day, hour, minute, second of sample 1 |
// |     11 |     4 | packed decimals | latitude: degrees, minutes, two pairs of decimals        |
// |     15 |     1 | character       | 'N' north, any other byte south                          |
// |     16 |     5 | packed decimals | longitude: hundreds of degrees, degrees, minutes, decimals |
// |     21 |     1 | character       | 'E' east, any other byte west                            |
// |     22 |     1 |                 | not read                                                 |
// |     23 |     2 | int16           | elevation in metres (at an odd offset)                   |
// |     25 |     1 |                 | not read                                                 |
// |     26 |     1 | byte            | GPS status: 'A' or 1 for a valid fix                     |
// |     27 |     1 |                 | not read                                                 |
// |     28 |     4 | unsigned bytes  | factors of E1 to E4, 0 counting as 1                     |
//
// A sample, sample k of a record at offset 32 + 30 k:
//
// | offset | bytes | type  | meaning                              |
// |--------|-------|-------|--------------------------------------|
// |      0 |   3x3 | int24 | Bx, By, Bz in counts of 1/100        |
// |      9 |   4x4 | int32 | E1 to E4 in counts of 1/100000       |
// |     25 |     5 |       | not read                             |
//
// Sample k of a record lies k seconds after the record's time. Every byte decodes; the only
// check is holds_calendar_time, which tells a record from damage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/position.h"
#include "time/civil_time.h"

namespace lemi {

constexpr std::size_t lemi417_record_size = 512;
constexpr std::size_t lemi417_head_size = 32;
constexpr std::size_t lemi417_sample_size = 30;
constexpr std::size_t lemi417_samples_per_record = 16;
static_assert(lemi417_head_size + lemi417_samples_per_record * lemi417_sample_size == lemi417_record_size);

namespace lemi417_head_field {
constexpr std::size_t station = 4;
constexpr std::size_t time = 5;
constexpr std::size_t latitude = 11;
constexpr std::size_t lat_hemisphere = 15;
constexpr std::size_t longitude = 16;
constexpr std::size_t lon_hemisphere = 21;
constexpr std::size_t elevation = 23;
constexpr std::size_t gps_status = 26;
constexpr std::size_t e_factor = 28;
} // namespace lemi417_head_field

namespace lemi417_sample_field {
constexpr std::size_t magnetic = 0; // Bx, By, Bz, 3 bytes each
constexpr std::size_t electric = 9; // E1 to E4, 4 bytes each
} // namespace lemi417_sample_field

struct Lemi417Head {
    std::array<std::uint8_t, lemi417_head_size> bytes{};

    Seconds record_seconds() const;
    // Degrees and minutes as the logger packs them; valid for a GPS status of 'A' or 1.
    Position position() const;
    std::int32_t station_number() const;
    // Factors of E1 to E4: the unsigned bytes, 0 counting as 1.
    std::array<float, 4> electric_factors() const;
};

static_assert(sizeof(Lemi417Head) == lemi417_head_size);

// Bytes 5 to 10 are packed decimals of a date the calendar has and a time of day. A head that
// does not hold one is damage (a bad sector, a cut write), not a record.
bool holds_calendar_time(const Lemi417Head &head);

// The times of a file's records, one after another. A record of the day of the one before, as
// nearly every one is, has only its time of day checked and counted: its date was checked
// then, and the calendar's work is done once a day.
class RecordTimes {
  public:
    // The record's seconds since 1970, as record_seconds gives them; false for a head that does
    // not hold a calendar time.
    bool seconds_of(const Lemi417Head &head, Seconds &seconds);

  private:
    std::uint32_t date_ = 0; // the packed year, month and day of midnight_, in its low bytes
    Seconds midnight_ = 0;
    bool known_ = false;
};

} // namespace lemi

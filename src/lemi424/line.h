// The LEMI-424 text line: one sample a line, its fields separated by blanks, tabs and commas.
//
// | field | type    | meaning                                          |
// |-------|---------|--------------------------------------------------|
// |  1-6  | integer | year, month, day, hour, minute, second           |
// |  7-9  | real    | Bx, By, Bz                                       |
// | 10-11 | real    | read, not used (two temperatures)                |
// | 12-15 | real    | E1 to E4                                         |
// |  16   | real    | read, not used (supply voltage)                  |
// |  17   | real    | elevation in metres                              |
// |  18   | real    | latitude, ddmm.mmmm                              |
// |  19   | letter  | 'N' north, anything else south                   |
// |  20   | real    | longitude, dddmm.mmmm                            |
// |  21   | letter  | 'E' east, anything else west                     |
// |  22   | integer | position status, negative without a valid fix    |
// | 23-24 | int, real | read, not used                                 |
//
// The integers are 16-bit. The first line of a file decides its layout: the number of its
// fields says whether E1 to E4 and the position are there.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/parse_result.h"
#include "base/position.h"
#include "time/civil_time.h"

namespace lemi {

struct Lemi424Values {
    std::int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    float bx = 0, by = 0, bz = 0;
    float field10 = 0, field11 = 0;
    float e1 = 0, e2 = 0, e3 = 0, e4 = 0;
    float field16 = 0;

    Seconds seconds() const { return civil_to_seconds(year, month, day, hour, minute, second); }
};

struct Lemi424Position {
    float elevation = 0.0f;
    double latitude = 0.0;
    char lat_hemisphere = ' ';
    double longitude = 0.0;
    char lon_hemisphere = ' ';
    std::int16_t status = -1;
    std::int16_t field23 = 0;
    float field24 = 0.0f;

    Position position() const
    {
        return {elevation, latitude, lat_hemisphere, longitude, lon_hemisphere, status >= 0};
    }
};

// Field counts of a file's first line that decide its layout.
constexpr std::int32_t lemi424_minimum_fields = 11;
constexpr std::int32_t lemi424_value_fields = 16; // the values of a line, its position aside
constexpr std::int32_t lemi424_electric_fields = 15;
constexpr std::int32_t lemi424_position_fields = 23;

// A line with no used part holds nothing but blanks, tabs and carriage returns.
bool has_used_part(std::string_view line);

// Reads the 16 values of a line in field order. A line that ends early leaves the values after
// its last field as they were; a field that does not convert leaves all of them as they were
// and is the result's error.
ParseResult read_lemi424_values(std::string_view line, Lemi424Values &values);
// The same, telling how many of the 16 the line gave: fewer when it ended early.
ParseResult read_lemi424_values(std::string_view line, Lemi424Values &values, std::int32_t &fields_read);
// A line that may start a recording, in one walk: its field count, its 16 values and, when it
// has lemi424_position_fields fields or more, the position fields 17 to 24. A field that does
// not convert leaves values and position as they were and is the result's error.
ParseResult read_lemi424_layout(std::string_view line, Lemi424Values &values, Lemi424Position &position,
                                std::int32_t &field_count);

} // namespace lemi

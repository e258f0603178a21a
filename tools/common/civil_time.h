// Civil date and time of the proleptic Gregorian calendar, as seconds since 1970-01-01 00:00:00,
// with no time zone and no leap seconds: the time model of the loggers' records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lemi::tools {

struct CivilTime {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::int64_t seconds_from_civil(const CivilTime &time);
CivilTime civil_from_seconds(std::int64_t seconds);

// "2023-01-05T08:00:00": 19 characters for the years 0 to 9999.
constexpr int iso8601_length = 19;
// Writes the 19 characters (no terminator) for a year 0 to 9999; other years are clamped.
void write_iso8601(char *out, std::int64_t seconds);
std::string iso8601(std::int64_t seconds);

// Reads "YYYY-MM-DDThh:mm:ss" (a blank may stand for the T); the fields must lie in their ranges.
std::optional<std::int64_t> parse_iso8601(std::string_view text);

} // namespace lemi::tools

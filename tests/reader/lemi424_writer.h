// Writes LEMI-424 lines for the tests: the six time fields of a seconds count, then values.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "identification/civil_time.h"

namespace lemi::reader_test {

// Fields 7 to 24 of a line in the full layout: Bx By Bz, two unused, E1 to E4, one unused,
// then elevation, latitude, hemisphere, longitude, hemisphere, status, code, value.
constexpr std::string_view full_values =
    "45000.0 -4500.0 9.0 41.88 31.35 1000.0 -250.0 0.5 2500.0 12.98 "
    "123.0 5027.1234 N 03031.5000 E 1 7 0.0";

// "2023 01 05 00 00 00" for 2023-01-05 00:00:00.
std::string lemi424_time(Seconds time);

std::string lemi424_line(Seconds time, std::string_view values, std::string_view line_end = "\n");

using LineValues = std::function<std::string(std::size_t i)>;

// Fields 7 to 16 of line i: Bx 90·i and E1 1000·i, so that the delivered Bx and E1 are i.
std::string counting_values(std::size_t i);

// count lines one second apart from start.
std::string lemi424_lines(Seconds start, std::size_t count, const LineValues &values = counting_values,
                          std::string_view line_end = "\n");

} // namespace lemi::reader_test

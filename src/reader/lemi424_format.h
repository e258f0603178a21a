// The LEMI-424 text line: fields separated by blanks, tabs and commas, one sample per line.
#pragma once

#include <cstdint>
#include <string_view>

#include "identification/record_head.h"

namespace lemi {

struct LEMI424_LINE {
    std::int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    float bx = 0, by = 0, bz = 0;
    float field10 = 0, field11 = 0; // read, not used
    float e1 = 0, e2 = 0, e3 = 0, e4 = 0;
    float field16 = 0;              // read, not used
};

enum class LEMI424_OUTCOME { complete, ended_early, conversion_error };

// Field counts of the first line that decide the layout of a file.
constexpr std::int32_t lemi424_minimum_fields = 11;
constexpr std::int32_t lemi424_electric_fields = 15;
constexpr std::int32_t lemi424_position_fields = 23;

// A line with no used part holds nothing but blanks, tabs and carriage returns.
bool has_used_part(std::string_view line);

// Reads the 16 values of a line, then, when position is given, the eight position values
// (fields 17 to 24). Values after the line's last field keep what they held.
LEMI424_OUTCOME read_lemi424_values(std::string_view line, LEMI424_LINE &values,
                                    LEMI_POSITION *position);

} // namespace lemi

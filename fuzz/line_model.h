// What the conversions of a field and read_lemi424_values of a line must give, worked out
// with the C library's correctly rounded conversions.
#pragma once

#include <string_view>
#include <vector>

#include "lemi424/line.h"

namespace lemi::fuzz {

// The fields of a line: the runs of characters between blanks, tabs and commas.
std::vector<std::string_view> fields_of(std::string_view line);

// A field converts as a real exactly when it is decimal notation of a value in range, to the
// value strtod and strtof give; as an integer exactly when it is a sign and digits in range.
void check_field_conversions(std::string_view field);

// Checks read_lemi424_values on the line, with and without the position fields, against the
// model; a line with a field whose conversion the model cannot decide (a value the C library
// reports out of range but not infinite) is only checked for staying within its rules.
void check_line_values(std::string_view line);

} // namespace lemi::fuzz

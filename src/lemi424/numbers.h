// Conversion of one text field to a number, as free-format reading takes it. A field converts
// only when all of it is a number of the wanted kind; then the result's end is the field's end.
// Otherwise the error is std::errc::invalid_argument (no such number) or
// std::errc::result_out_of_range (a number beyond the type), end is the field's start, and
// value is untouched.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/parse_result.h"

namespace lemi {

// An optional sign and decimal digits.
ParseResult parse_number(std::string_view field, std::int16_t &value);
ParseResult parse_number(std::string_view field, std::int32_t &value);

// An optional sign, digits with an optional decimal point (at least one digit), and an
// optional exponent introduced by E, e, D or d; rounded to the nearest value of the type. A
// value too small for the type is a zero of its sign; a text longer than 512 characters does
// not convert.
ParseResult parse_number(std::string_view field, float &value);
ParseResult parse_number(std::string_view field, double &value);

} // namespace lemi

// Conversion of one text field to a number, as free-format reading takes it.
// A field converts only when all of it is a number of the wanted kind.
#pragma once

#include <cstdint>
#include <string_view>

namespace lemi {

// An optional sign and decimal digits, within the range of the type.
bool parse_int16(std::string_view field, std::int16_t &value);
bool parse_int32(std::string_view field, std::int32_t &value);

// An optional sign, digits with an optional decimal point (at least one digit), and an
// optional exponent introduced by E, e, D or d; rounded to the nearest value of the type.
// A value beyond the type's range, or a text longer than 512 characters, does not convert.
bool parse_float32(std::string_view field, float &value);
bool parse_float64(std::string_view field, double &value);

} // namespace lemi

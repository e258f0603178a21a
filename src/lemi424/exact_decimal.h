// Correct rounding of decimal numbers to binary floating point, by fast_float, which neither
// allocates nor throws: a number of any length rounds to the nearest value, ties to even.
#pragma once

#include <string_view>

namespace lemi {

// number: an optional sign, digits with an optional point (at least one digit), and an
// optional exponent introduced by E or e with an optional sign; nothing else (the caller has
// checked the notation). value becomes the nearest value of the type, ties to even; a number
// too small for the type gives a zero of its sign. False, value untouched, when the number is
// too large for the type.
bool round_decimal(std::string_view number, float &value);
bool round_decimal(std::string_view number, double &value);

} // namespace lemi

// Decimals for the tests of the line reader's conversions, and what from_chars makes of them.
#pragma once

#include <string>
#include <vector>

namespace lemi {

// The float from_chars gives, a leading plus and a D exponent read as it cannot.
float from_chars_float(std::string field);

// [sign] digits [. digits] with 1 to 18 digits and 0 to 11 decimals: inside the one-pass
// conversion's limits (9 digits, 8 decimals) and beyond them.
std::vector<std::string> plain_decimals(int count);

// The decimals nearest to the midpoint between two neighbouring floats, where a conversion
// that rounds twice would go wrong first.
std::vector<std::string> near_midpoints(int count);

} // namespace lemi

#include "lemi424/exact_decimal.h"

#include <cmath>

#include <fast_float.h>

namespace lemi {

namespace {

// fast_float takes a minus but no plus, and gives an infinity for a number too large.
template <typename Real> bool round_with_fast_float(std::string_view number, Real &value)
{
    if (number.front() == '+')
        number.remove_prefix(1);
    Real rounded{};
    fast_float::from_chars(number.data(), number.data() + number.size(), rounded);
    if (std::isinf(rounded))
        return false;
    value = rounded;
    return true;
}

} // namespace

bool round_decimal(std::string_view number, float &value) { return round_with_fast_float(number, value); }

bool round_decimal(std::string_view number, double &value) { return round_with_fast_float(number, value); }

} // namespace lemi

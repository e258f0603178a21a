// The continued-fraction approximation behind the packed rationals of the header block.
#pragma once

#include <cstdint>

namespace lemi {

struct RatioTerms {
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
};

// The first convergent of x's continued fraction closer to x than 1e-7 x, or the last one
// reached when a partial quotient is no 32-bit integer or after 1001 of them. The terms wrap
// modulo 2^32 where they outgrow 32 bits.
RatioTerms continued_fraction(double x);

} // namespace lemi

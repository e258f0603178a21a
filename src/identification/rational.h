// Continued-fraction approximation behind the packed rationals of the header block.
#pragma once

#include <cstdint>

namespace lemi {

struct RATIO_TERMS {
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
};

// Bit 31 set, the denominator (never 0) in bits 16 to 30, the numerator's low 16 bits below.
std::uint32_t ratio_word(float x);
RATIO_TERMS ratio_terms(double x);

} // namespace lemi

// Continued-fraction approximation behind the packed rationals of the header block.
#pragma once

#include <cstdint>

namespace lemi {

// The packed rational of the header block for x (a negative x stands for 1 / |x|): bit 31
// set, the denominator (never 0) in bits 16 to 30, the numerator's low 16 bits below.
std::uint32_t ratio_word(float x);

} // namespace lemi

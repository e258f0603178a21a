#include "header/rational.h"

#include "header/continued_fraction.h"

namespace lemi {

namespace {

constexpr std::int32_t largest_packed_term = 32766;

// Negative inputs stand for the reciprocal of their magnitude; values too small to
// approximate stand for 1.
double word_value(float x)
{
    const double r = x > -0.000001f ? double(x) : double(-1.0f / x);
    return r < 0.000001 ? 1.0 : r;
}

// Halving can drive a denominator to 0, and wrapped terms can turn negative; neither is a
// ratio, so 1 stands in for it.
std::uint32_t packed_denominator(std::int32_t q)
{
    return q >= 1 ? static_cast<std::uint32_t>(q) : 1u;
}

} // namespace

std::uint32_t ratio_word(float x)
{
    RatioTerms t = continued_fraction(word_value(x));
    while (t.numerator > largest_packed_term || t.denominator > largest_packed_term) {
        t.numerator /= 2;
        t.denominator /= 2;
    }
    return 0x80000000u | (packed_denominator(t.denominator) << 16) |
           (static_cast<std::uint32_t>(t.numerator) & 0xFFFFu);
}

} // namespace lemi

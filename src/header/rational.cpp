#include "header/rational.h"

#include <cmath>
#include <limits>

namespace lemi {

namespace {

constexpr int most_passes = 1001;
constexpr double relative_tolerance = 1e-7;
constexpr std::int32_t largest_packed_term = 32766;

// 1 / x; for 0 the infinity that IEEE division gives, without dividing by zero.
double reciprocal(double x)
{
    return x == 0.0 ? std::copysign(std::numeric_limits<double>::infinity(), x) : 1.0 / x;
}

bool fits_int32(double a)
{
    return a >= double(std::numeric_limits<std::int32_t>::min()) &&
           a <= double(std::numeric_limits<std::int32_t>::max()); // false for NaN
}

// The terms are 32-bit and wrap modulo 2^32 where they outgrow it, instead of overflowing.
struct Convergents {
    std::uint32_t p = 1, p_prev = 0;
    std::uint32_t q = 0, q_prev = 1;

    void advance(std::int32_t a)
    {
        const auto step = static_cast<std::uint32_t>(a);
        const std::uint32_t p_next = step * p + p_prev;
        const std::uint32_t q_next = step * q + q_prev;
        p_prev = p;
        q_prev = q;
        p = p_next;
        q = q_next;
    }

    RatioTerms terms() const { return {static_cast<std::int32_t>(p), static_cast<std::int32_t>(q)}; }
};

bool within(double r, RatioTerms t, double tolerance)
{
    if (t.denominator == 0)
        return false;
    return tolerance > std::fabs(r - double(t.numerator) / double(t.denominator));
}

// The first partial quotient is taken of 1 / (1 / r), not of r: the two can differ in the
// last bit, and the packed words of the header follow this order.
RatioTerms continued_fraction(double r)
{
    const double tolerance = relative_tolerance * r;
    Convergents c;
    double f = reciprocal(r);
    for (int pass = 1; pass <= most_passes; ++pass) {
        const double y = reciprocal(f);
        const double a = std::floor(y);
        if (!fits_int32(a))
            break;
        c.advance(static_cast<std::int32_t>(a));
        f = y - a;
        if (within(r, c.terms(), tolerance))
            break;
    }
    return c.terms();
}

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

RatioTerms ratio_terms(double x) { return continued_fraction(x); }

std::uint32_t ratio_word(float x)
{
    RatioTerms t = ratio_terms(word_value(x));
    while (t.numerator > largest_packed_term || t.denominator > largest_packed_term) {
        t.numerator /= 2;
        t.denominator /= 2;
    }
    return 0x80000000u | (packed_denominator(t.denominator) << 16) |
           (static_cast<std::uint32_t>(t.numerator) & 0xFFFFu);
}

} // namespace lemi

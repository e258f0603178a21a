#include "header/continued_fraction.h"

#include <cmath>
#include <limits>

namespace lemi {

namespace {

constexpr int most_passes = 1001;
constexpr double relative_tolerance = 1e-7;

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
} // namespace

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

} // namespace lemi

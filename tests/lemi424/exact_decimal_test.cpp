/*
 * Checks round_decimal, which turns decimal text into the nearest float or double and reports
 * whether the value fits the type. Exact ties are built in long double and printed in full by
 * exact_text, so a single changed digit puts the text on one side of a midpoint. A table then
 * covers both ends of each type's range, and a seeded random run compares result and bits with
 * strtod and strtof. The ties need a long double with more precision and exponent range than a
 * double, otherwise they would round before they are printed.
 */
#include "lemi424/exact_decimal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace lemi {
namespace {

// The exact decimal expansion of x, long enough for every binary fraction of a double.
std::string exact_text(long double x)
{
    // Room for a sign, one digit, the point, 1100 decimals, the exponent and the closing zero
    // byte.
    char text[1200];
    std::snprintf(text, sizeof text, "%.1100Le", x);
    return text;
}

// Ties round to even, and a digit beyond the tie decides even when it comes after more than
// the 800 digits that are held.
TEST(ExactDecimal, TiesGoToEvenAndAnyLaterDigitBreaksThem)
{
    // Halfway between 1 and its upper neighbour 1 + 2^-52. The significand of 1 is even, so the
    // tie goes down to 1.
    const long double one_and_half_ulp = 1.0L + std::ldexp(1.0L, -53);
    const std::string tie = exact_text(one_and_half_ulp);
    const std::string mantissa = tie.substr(0, tie.find('e'));
    double d = 0;
    ASSERT_TRUE(round_decimal(tie, d));
    EXPECT_EQ(d, 1.0);
    // The exponent of this tie is zero, so the mantissa alone has the same value. The final 1
    // comes after 1100 decimals and 900 zeros, and must still lift the result to the next double.
    ASSERT_TRUE(round_decimal(mantissa + std::string(900, '0') + "1", d));
    EXPECT_EQ(d, std::nextafter(1.0, 2.0));

    const long double smallest_tie = std::ldexp(1.0L, -1075); // half the smallest subnormal double
    ASSERT_TRUE(round_decimal(exact_text(smallest_tie), d));
    EXPECT_EQ(d, 0.0);
    const std::string above = exact_text(smallest_tie);
    // Here the exponent is not zero, so the extra digit goes in before it. 2^-1075 has 752
    // significant digits, all of them printed, so the added 1 makes the text larger than the tie.
    ASSERT_TRUE(round_decimal(above.substr(0, above.find('e')) + "1" + above.substr(above.find('e')), d));
    EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());

    float f = 0;
    ASSERT_TRUE(round_decimal(exact_text(1.0L + std::ldexp(1.0L, -24)), f));
    EXPECT_EQ(f, 1.0f);
    // The tie lies between 1 + 2^-23, whose significand is odd, and 1 + 2 * 2^-23, which is even,
    // so this one rounds up where the one before rounded down.
    ASSERT_TRUE(round_decimal(exact_text(1.0L + 3 * std::ldexp(1.0L, -24)), f));
    EXPECT_EQ(f, 1.0f + 2 * std::ldexp(1.0f, -23));
}

TEST(ExactDecimal, EdgesOfTheRange)
{
    struct Case {
        const char *number;
        // The expected return value. When it is false, value is not compared and the output must
        // stay as it was.
        bool fits;
        double value; // as a float for the float cases
    };
    const Case float_cases[] = {
        {"3.4028234663852886e38", true, std::numeric_limits<float>::max()},
        {"3.40282356779733661637539395458142568447e38", true, std::numeric_limits<float>::max()}, // below the tie
        {"3.40282356779733661637539395458142568448e38", false, 0},                                 // the tie: to 2^128
        {"1.1754943508222875e-38", true, std::numeric_limits<float>::min()},
        {"1.4012984643248171e-45", true, std::numeric_limits<float>::denorm_min()},
        {"7.006492321624085e-46", true, 0},   // the tie below the smallest subnormal: to even, zero
        {"7.0064923216240862e-46", true, std::numeric_limits<float>::denorm_min()},
        {"0e99999999", true, 0},
        {"-0.000e-99999999", true, -0.0},
    };
    for (const Case &c : float_cases) {
        // A value that no case expects, so a refused number that still wrote its output would
        // show.
        float f = -99.0f;
        EXPECT_EQ(round_decimal(c.number, f), c.fits) << c.number;
        if (c.fits) {
            EXPECT_EQ(f, static_cast<float>(c.value)) << c.number;
            // -0.0 == 0.0 holds, so only the sign bit shows that "-0.000e-99999999" kept its
            // minus.
            EXPECT_EQ(std::signbit(f), std::signbit(c.value)) << c.number;
        } else {
            EXPECT_EQ(f, -99.0f) << c.number;
        }
    }
    // The tie above the largest double is 2^1024 - 2^970, about 1.7976931348623158079373e308. The
    // second text is just below it and gives the maximum, the third is just above and is refused.
    // A number that is too small, such as 1e-400, still fits, as zero.
    const Case double_cases[] = {
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
        {"1.7976931348623158079e308", true, std::numeric_limits<double>::max()},
        {"1.797693134862315807938e308", false, 0},
        {"2.2250738585072014e-308", true, std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", true, std::numeric_limits<double>::denorm_min()},
        {"1e-400", true, 0},
        {"123456789012345678901234567890e-30", true, 123456789012345678901234567890e-30},
    };
    for (const Case &c : double_cases) {
        double d = -99.0;
        EXPECT_EQ(round_decimal(c.number, d), c.fits) << c.number;
        EXPECT_EQ(d, c.fits ? c.value : -99.0) << c.number;
    }
}

// Against the C library's conversion, correctly rounded as well: short and long digit strings
// across the whole range, and the midpoints between neighbouring values with the last digit
// moved either way.
TEST(ExactDecimal, AgreesWithTheCLibraryBitForBit)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20260101);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    std::vector<std::string> numbers;
    for (int i = 0; i < 20000; ++i) {
        // One string in ten has up to 900 digits, enough to pass the 800 that are held; the others
        // have at most 25.
        const int count = 1 + static_cast<int>(random() % (i % 10 == 0 ? 900 : 25));
        // From 0 to count, so the point may stand before the first digit or after the last one.
        const int whole = static_cast<int>(random() % (count + 1));
        const std::string sign = random() % 2 ? "-" : "";
        numbers.push_back(sign + digits(whole) + "." + digits(count - whole) + "e" +
                          std::to_string(static_cast<int>(random() % 700) - 350));
    }
    for (int i = 0; i < 2000; ++i) {
        const double below = std::ldexp(1.0 + static_cast<double>(random() % (1u << 30)) / (1u << 30),
                                        static_cast<int>(random() % 2000) - 1000);
        // The sum is exact in long double. In double it would round to one of the neighbours and
        // the midpoint would be lost.
        const std::string tie = exact_text((static_cast<long double>(below) + std::nextafter(below, 1e308)) / 2);
        const std::size_t e = tie.find('e');
        std::string mantissa = tie.substr(0, e);
        // Without its trailing zeros the mantissa ends in the digit that the lines below move.
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        numbers.push_back(tie);
        numbers.push_back(mantissa + "1" + tie.substr(e));
        std::string lower = mantissa;
        if (lower.back() != '.' && lower.back() != '0') {
            // Lowering the last digit and adding 9999 lands just under the midpoint: a mantissa
            // ending in 25 becomes one ending in 249999.
            --lower.back();
            numbers.push_back(lower + "9999" + tie.substr(e));
        }
    }
    for (const std::string &number : numbers) {
        // strtod sets errno on a range error but does not clear it on success.
        errno = 0;
        const double expected_double = std::strtod(number.c_str(), nullptr);
        // ERANGE can also report a result that is too small, which round_decimal accepts, so only
        // an infinite result counts as not fitting.
        const bool double_fits = !(errno == ERANGE && std::isinf(expected_double));
        errno = 0;
        const float expected_float = std::strtof(number.c_str(), nullptr);
        const bool float_fits = !(errno == ERANGE && std::isinf(expected_float));
        double d = 0;
        float f = 0;
        ASSERT_EQ(round_decimal(number, d), double_fits) << number;
        ASSERT_EQ(round_decimal(number, f), float_fits) << number;
        if (double_fits) {
            // Comparing bits tells -0 from +0, which == would not.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(expected_double)) << number;
        }
        if (float_fits) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(expected_float)) << number;
        }
    }
}

} // namespace
} // namespace lemi

#include "header/rational.h"
#include "header/continued_fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace lemi {
namespace {

struct WordCase {
    float x;
    // The numerator is in the low 16 bits, the denominator in bits 16 to 30, and the top bit is
    // set: 12.5 is 25/2 and gives 0x80020019.
    std::uint32_t word;
};

TEST(Rational, PackedWords)
{
    // Pi comes out as 355/113 (0x163 and 0x71). -10 is packed as 1/10, and 0 as 1/1.
    const std::vector<WordCase> cases = {
        {1.0f, 0x80010001},         {0.25f, 0x80040001},        {0.33333334f, 0x80030001},
        {0.6666667f, 0x80030002},   {1.0f / 90.0f, 0x805A0001}, {0.1f, 0x800A0001},
        {0.001f, 0x83E80001},       {12.5f, 0x80020019},        {3.1415927f, 0x80710163},
        {1000.0f, 0x800103E8},      {4096.0f, 0x80011000},      {32766.0f, 0x80017FFE},
        {-10.0f, 0x800A0001},       {-0.5f, 0x80010002},        {0.0f, 0x80010001},
        {0.0000005f, 0x80010001},
    };
    for (const WordCase &c : cases)
        EXPECT_EQ(ratio_word(c.x), c.word) << c.x;
}

TEST(Rational, TooSmallStandsForOne)
{
    // The float nearest 1e-6 lies just below the double 1e-6.
    const std::vector<float> inputs = {0.000001f, -0.0f, 0.0000009f, -0.0000009f, -1000000.0f, -1e30f,
                                       std::numeric_limits<float>::denorm_min()};
    // Large negative values belong here too, since their reciprocals are tiny: -1e30 stands for
    // 1e-30, which is packed as 1/1.
    for (float x : inputs)
        EXPECT_EQ(ratio_word(x), 0x80010001u) << x;
}

TEST(Rational, NegativeInputIsTheReciprocalOfItsMagnitude)
{
    // -4 stands for 1/4 and -0.25 for 4/1, so the sign selects the reciprocal and is not itself
    // stored.
    EXPECT_EQ(ratio_word(-4.0f), ratio_word(0.25f));
    EXPECT_EQ(ratio_word(-0.25f), ratio_word(4.0f));
    EXPECT_EQ(ratio_word(-90.0f), 0x805A0001u);
}

TEST(Rational, HalvingStartsAt32767)
{
    EXPECT_EQ(ratio_word(32766.0f), 0x80017FFEu);
    // Both terms are halved as integers: 32767/1 becomes 16383/0, while 32766 above is still
    // packed as it is.
    EXPECT_EQ(ratio_word(32767.0f), 0x80013FFFu);      // 16383/0, packed with denominator 1
    EXPECT_EQ(ratio_word(1.0f / 32767.0f), 0xBFFF0000u); // 0/16383
}

TEST(Rational, DenominatorNeverZero)
{
    // 44100/1 halves to 22050/0; the packed word carries 1 instead of 0.
    EXPECT_EQ(ratio_word(44100.0f), 0x80015622u);
    // Values too large for a 16-bit numerator, infinities and NaN. Only the top bit and a nonzero
    // denominator are required of them; the numerator is left open.
    const std::vector<float> inputs = {65536.0f, 1e9f, 3e9f, 3.4e38f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    for (float x : inputs) {
        const std::uint32_t word = ratio_word(x);
        EXPECT_NE(word & 0x80000000u, 0u) << x;
        EXPECT_NE((word >> 16) & 0x7FFFu, 0u) << x;
    }
}

TEST(Rational, Terms)
{
    struct Case {
        double x;
        std::int32_t numerator, denominator;
    };
    const std::vector<Case> cases = {{1.0, 1, 1},          {0.25, 1, 4},         {1.0 / 3.0, 1, 3},
                                     {1.0 / 90.0, 1, 90},  {std::numbers::pi, 355, 113},     {44100.0, 44100, 1},
                                     {0.5, 1, 2},          {1.5, 3, 2},          {2147483647.0, 2147483647, 1}};
    for (const Case &c : cases) {
        const RatioTerms t = continued_fraction(c.x);
        EXPECT_EQ(t.numerator, c.numerator) << c.x;
        EXPECT_EQ(t.denominator, c.denominator) << c.x;
    }
}

// At 78079/11 this value's distance equals its tolerance exactly, so the passes go on.
TEST(Rational, StopTestIsStrict)
{
    const double r = 0x1.bba177456138p+12; // 7098.0916189000709
    ASSERT_EQ(1e-7 * r, std::fabs(r - 78079.0 / 11.0));
    const RatioTerms t = continued_fraction(r);
    EXPECT_FALSE(t.numerator == 78079 && t.denominator == 11);
    EXPECT_GT(t.denominator, 11);
    EXPECT_GT(1e-7 * r, std::fabs(r - double(t.numerator) / double(t.denominator)));
}

// Where the passes cannot converge they end at the first partial quotient that is not
// finite or not a 32-bit integer, with the terms reached so far.
TEST(Rational, NonConvergingInputsEndEarly)
{
    struct Case {
        double x;
        std::int32_t numerator, denominator;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {{0.0, 0, 1},
                                     {-1.0, -1, 1},
                                     {inf, 1, 0},
                                     {-inf, 1, 0},
                                     {std::numeric_limits<double>::quiet_NaN(), 1, 0},
                                     {2147483648.0, 1, 0},
                                     {1e300, 1, 0},
                                     {-1e300, 1, 0}};
    for (const Case &c : cases) {
        const RatioTerms t = continued_fraction(c.x);
        EXPECT_EQ(t.numerator, c.numerator) << c.x;
        EXPECT_EQ(t.denominator, c.denominator) << c.x;
    }
}

// Negative values and values whose terms outgrow 32 bits run every pass; the terms wrap, the
// same way every time, and the packed word made of them is still a ratio: bit 31 set and a
// denominator of 1 to 32766.
TEST(Rational, WrappingTermsAreDefined)
{
    for (double x : {-0.3, -2.5, -1e-9, 1e-300, std::numeric_limits<double>::denorm_min(), 1.0 / 3e9}) {
        const RatioTerms once = continued_fraction(x);
        const RatioTerms again = continued_fraction(x);
        EXPECT_EQ(once.numerator, again.numerator) << x;
        EXPECT_EQ(once.denominator, again.denominator) << x;
        const std::uint32_t word = ratio_word(static_cast<float>(x));
        EXPECT_NE(word & 0x80000000u, 0u) << x;
        const std::uint32_t denominator = word >> 16 & 0x7FFFu;
        EXPECT_GE(denominator, 1u) << x;
        EXPECT_LE(denominator, 32766u) << x;
    }
}

} // namespace
} // namespace lemi

/*
 * Checks parse_number for 16-bit and 32-bit integers and for float and double. The whole field
 * must be one number: blanks, trailing characters and words such as inf are refused, while reals
 * may have a D exponent in place of E. The shared lists of accepted and refused texts run through
 * several types, followed by cases for rounding, tiny values, overflow and the error result. A
 * real that is too small becomes a signed zero and succeeds, but one that is too large fails.
 */
#include "lemi424/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace lemi {
namespace {

// Words, reals and free-format forms other than plain integers: none is an integer.
const std::vector<std::string_view> not_integers = {
    "", "+", "-", "+-5", "--5", "1.", "12.5", "1e3", "1D3", "0x10", "3*5", "5/", "'7'", "1 ", " 1",
    "1,", "abc", "inf", "nan"};

TEST(Numbers, Int32SignsAndRange)
{
    struct Case {
        std::string_view field;
        std::int32_t value;
    };
    // The last text has 22 digits, more than an int32 can need, but leading zeros must not count
    // towards overflow. The negative limit is one further from zero than the positive one, so it
    // cannot be read as a positive int32 and then negated.
    const std::vector<Case> cases = {{"0", 0},
                                     {"2013", 2013},
                                     {"+7", 7},
                                     {"-7", -7},
                                     {"-0", 0},
                                     {"007", 7},
                                     {"2147483647", 2147483647},
                                     {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                     {"0000000000000000000042", 42}};
    for (const Case &c : cases) {
        std::int32_t value = -99;
        EXPECT_TRUE(parse_number(c.field, value).ok()) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
    }
}

TEST(Numbers, Int32RejectsOutOfRangeAndNonIntegers)
{
    std::vector<std::string_view> fields = not_integers;
    // The first two are one step outside the limits. The third exceeds 64 bits as well, so a wider
    // intermediate integer would not hold it either.
    fields.insert(fields.end(), {"2147483648", "-2147483649", "99999999999999999999"});
    for (std::string_view field : fields) {
        std::int32_t value = -99;
        EXPECT_FALSE(parse_number(field, value).ok()) << '"' << field << '"';
    }
}

TEST(Numbers, Int16Range)
{
    std::int16_t value = 0;
    EXPECT_TRUE(parse_number("32767", value).ok());
    EXPECT_EQ(value, 32767);
    EXPECT_TRUE(parse_number("-32768", value).ok());
    EXPECT_EQ(value, -32768);
    EXPECT_TRUE(parse_number("+12", value).ok());
    EXPECT_EQ(value, 12);
    std::vector<std::string_view> fields = not_integers;
    // All of these fit an int32, so it is the narrower type that refuses them.
    fields.insert(fields.end(), {"32768", "-32769", "2013000"});
    for (std::string_view field : fields)
        EXPECT_FALSE(parse_number(field, value).ok()) << '"' << field << '"';
}

struct RealCase {
    std::string_view field;
    // Also the expected value for float, where the cast loses nothing.
    double value;
};

// Values exact in both precisions, in every accepted notation.
const std::vector<RealCase> exact_reals = {
    {"0", 0.0},         {"12", 12.0},       {"+12", 12.0},     {"-12", -12.0},   {"12.5", 12.5},
    {"12.", 12.0},      {".5", 0.5},        {"-.5", -0.5},     {"1.5E3", 1500.0}, {"1.5e3", 1500.0},
    {"1.5D3", 1500.0},  {"1.5d3", 1500.0},  {"25D-1", 2.5},    {"+2.5d+0", 2.5},  {"-2.5d-1", -0.25},
    {"1e+2", 100.0},    {"-0.0", -0.0},     {"000.125", 0.125}};

// from_chars accepts inf and nan by itself, so these words need a refusal of their own. In "1e"
// and "1e+" the mantissa alone would convert, but the field must be used to its end.
const std::vector<std::string_view> not_reals = {
    "", "+", "-", ".", "-.", "e5", ".e5", "1e", "1e+", "1D", "1.5x", "1..5", "1.5.", "1.5e3.0", "++1",
    "+-1", "1 ", " 1", "1,0", "inf", "-inf", "infinity", "nan", "NaN", "0x1p3", "0x10", "1f", "1q3",
    "3*1.5", "abc"};

TEST(Numbers, Float64Notations)
{
    for (const RealCase &c : exact_reals) {
        double value = -99.0;
        EXPECT_TRUE(parse_number(c.field, value).ok()) << c.field;
        EXPECT_EQ(value, c.value) << c.field;
        // == does not tell -0.0 from 0.0, so the sign is checked separately.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.field;
    }
    for (std::string_view field : not_reals) {
        double value = -99.0;
        EXPECT_FALSE(parse_number(field, value).ok()) << '"' << field << '"';
    }
}

TEST(Numbers, Float32Notations)
{
    for (const RealCase &c : exact_reals) {
        float value = -99.0f;
        EXPECT_TRUE(parse_number(c.field, value).ok()) << c.field;
        EXPECT_EQ(value, static_cast<float>(c.value)) << c.field;
    }
    for (std::string_view field : not_reals) {
        float value = -99.0f;
        EXPECT_FALSE(parse_number(field, value).ok()) << '"' << field << '"';
    }
}

// Decimal texts that lie on or next to the midpoint between two neighbouring values must
// round to the nearest (ties to even), also when written with a D exponent.
TEST(Numbers, RoundsToNearest)
{
    // The neighbours are 9007199254740992 and 9007199254740994, and the first has the even
    // significand.
    double d = 0.0;
    EXPECT_TRUE(parse_number("9007199254740993", d).ok()); // 2^53 + 1, a tie
    EXPECT_EQ(d, 9007199254740992.0);
    EXPECT_TRUE(parse_number("1.00000000000000011102230246251565404236316680908203125D0", d).ok());
    EXPECT_EQ(d, 1.0); // 1 + 2^-53 exactly, a tie
    // One more in the last decimal puts the text above the tie, so it rounds up to the next
    // double.
    EXPECT_TRUE(parse_number("1.00000000000000011102230246251565404236316680908203126D0", d).ok());
    EXPECT_EQ(d, 1.0 + std::ldexp(1.0, -52));
    EXPECT_TRUE(parse_number("0.1", d).ok());
    EXPECT_EQ(d, 0.1);
    // The expected literal is the double nearest to 5027.1234. Scaling an already rounded value by
    // 10^-4 could miss it by one step.
    EXPECT_TRUE(parse_number("50271234D-4", d).ok());
    EXPECT_EQ(d, 5027.1234);

    float f = 0.0f;
    EXPECT_TRUE(parse_number("16777217", f).ok()); // 2^24 + 1, a tie
    EXPECT_EQ(f, 16777216.0f);
    // The neighbours are 16777218 and 16777220. Floats are two apart here, so their significands
    // are 8388609 and 8388610, and the even one is above.
    EXPECT_TRUE(parse_number("16777219", f).ok()); // a tie, to even upwards
    EXPECT_EQ(f, 16777220.0f);
    EXPECT_TRUE(parse_number("0.1", f).ok());
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(parse_number("23773.506", f).ok());
    EXPECT_EQ(f, 23773.506f);
    // Slightly more than the largest float, about 3.40282347e38, but below the tie at about
    // 3.40282357e38, so it rounds down to the maximum and is not out of range.
    EXPECT_TRUE(parse_number("3.4028235D38", f).ok());
    EXPECT_EQ(f, std::numeric_limits<float>::max());
}

// The nearest value of a type to a number far below its smallest is a zero of the number's
// sign: such a field is a reading, not a conversion error.
TEST(Numbers, ValuesTooSmallForTheTypeRoundToZero)
{
    struct TinyCase {
        std::string_view field;
        bool negative;
    };
    // Half the smallest float is about 7.0065e-46, so -7E-46 is just small enough to become zero.
    // The 20-digit exponent does not fit 64 bits and must still be understood as far too small.
    const TinyCase tiny[] = {{"1e-50", false}, {"-7E-46", true}, {"0.000001D-40", false},
                             {"+123.4e-99999999999999999999", false}, {"-0.0000000000000000000000000000000000000000000000001", true}};
    for (const TinyCase &c : tiny) {
        float f = -99.0f;
        EXPECT_TRUE(parse_number(c.field, f).ok()) << c.field;
        EXPECT_EQ(f, 0.0f) << c.field;
        EXPECT_EQ(std::signbit(f), c.negative) << c.field;
    }
    float f = 0.0f;
    // More than half of the smallest float, about 1.4e-45, so it rounds up to that and not to
    // zero.
    EXPECT_TRUE(parse_number("1e-45", f).ok());
    EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
    double d = -99.0;
    EXPECT_TRUE(parse_number("-2.5d-400", d).ok());
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(std::signbit(d));
    // The same text became zero as a float, so the limit belongs to the type, not to the notation.
    EXPECT_TRUE(parse_number("1e-50", d).ok());
    EXPECT_EQ(d, 1e-50);
}

TEST(Numbers, ValuesBeyondTheTypeDoNotConvert)
{
    float f = 0.0f;
    EXPECT_FALSE(parse_number("1e39", f).ok());
    EXPECT_FALSE(parse_number("-1D39", f).ok());
    // The small mantissa cannot make up for an exponent this large, and the exponent itself is
    // beyond 64 bits.
    EXPECT_FALSE(parse_number("0.00001e+99999999999999999999", f).ok());
    double d = 0.0;
    EXPECT_TRUE(parse_number("1e39", d).ok());
    EXPECT_EQ(d, 1e39);
    EXPECT_FALSE(parse_number("1e400", d).ok());
    EXPECT_FALSE(parse_number("-1d400", d).ok());
}

// Success ends at the field's end; a failure points at the field's start and says why.
TEST(Numbers, ResultsTellWhereReadingStoppedAndWhy)
{
    // Above the int16 limit of 32767 but well inside int32, so one text shows both outcomes.
    const std::string_view field = "40000";
    std::int16_t narrow = 7;
    const ParseResult too_big = parse_number(field, narrow);
    EXPECT_EQ(too_big.error, std::errc::result_out_of_range);
    EXPECT_EQ(too_big.end, field.data());
    // A failed conversion leaves the caller's variable alone.
    EXPECT_EQ(narrow, 7);
    std::int32_t wide = 0;
    const ParseResult fits = parse_number(field, wide);
    EXPECT_TRUE(fits.ok());
    EXPECT_EQ(fits.end, field.data() + field.size());
    EXPECT_EQ(wide, 40000);

    const std::string_view word = "abc";
    float real = 1.5f;
    EXPECT_EQ(parse_number(word, real).error, std::errc::invalid_argument);
    // A well-formed number of the wrong size has a different error from a word that is no number.
    EXPECT_EQ(parse_number(std::string_view("1e39"), real).error, std::errc::result_out_of_range);
    // Still the first value after two failures of different kinds.
    EXPECT_EQ(real, 1.5f);
}

} // namespace
} // namespace lemi

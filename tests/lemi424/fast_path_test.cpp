// The LEMI-424 line reader converts the logger's plain decimals in one pass of its own; every
// value it gives must carry exactly the bits the general conversion (from_chars) gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "decimal_cases.h"
#include "lemi424/line.h"
#include "lemi424/numbers.h"

namespace lemi {
namespace {

// Fills the six integer fields, so that whatever is appended is read as the seventh, Bx.
const std::string time_fields = "2023 1 5 0 0 0 ";

// Bx as the line reader converts it.
float line_bx(const std::string &field)
{
    Lemi424Values values;
    EXPECT_TRUE(read_lemi424_values(time_fields + field, values).ok()) << field;
    return values.bx;
}

// Equal bits also tell -0 from +0, which comparing floats would not.
void expect_same_bits(const std::string &field)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(line_bx(field)), std::bit_cast<std::uint32_t>(from_chars_float(field)))
        << field;
}

TEST(Lemi424FastPath, PlainDecimalsGiveTheBitsOfFromChars)
{
    for (const std::string &field : plain_decimals(200000))
        expect_same_bits(field);
}

TEST(Lemi424FastPath, DecimalsNearAFloatMidpointGiveTheBitsOfFromChars)
{
    for (const std::string &field : near_midpoints(20000))
        expect_same_bits(field);
}

TEST(Lemi424FastPath, ExactMidpointsAndSignedZerosRoundAsFromChars)
{
    // Floats are 2 apart above 2^24, so 16777217 lies exactly between 16777216 and 16777218 and
    // goes to the even one, 16777216, while 16777219 goes up to 16777220. Above 2^25 the spacing
    // is 4, which makes 33554434 and 33554438 midpoints as well.
    const char *const fields[] = {"16777217", "16777219", "-16777217", "33554434", "33554438.0", "0.5",
                                  "-0", "-0.000", "+0", "0", "000000000000000000001.5", "1.000000000000000000001",
                                  "99999999999999.9", "123456789012345", "1234567890123456", "0.00000001",
                                  "0.000000001", "45215.435", "-40.317", "1.", ".5", "-.5", "4.5E4",
                                  "-4.5e-1", "1D2", "+2d0"};
    for (const char *field : fields)
        expect_same_bits(field);
}

TEST(Lemi424FastPath, IntegerFieldsAgreeWithTheGeneralConversion)
{
    // Surrounds the limits of int16 and adds zero-padded, long and malformed fields; what is
    // accepted is decided by parse_number, not listed here.
    const char *const fields[] = {"0",      "-0",        "+7",         "32767",  "32768",         "-32768",
                                  "-32769", "000032767", "0000032767", "999999999", "1234567890", "+-1",
                                  "-",      "12.",       "1e2",        "2023"};
    for (const char *field : fields) {
        std::int16_t expected = -1;
        const bool converts = parse_number(field, expected).ok();
        Lemi424Values values;
        // Set beforehand so that a year reported as read but never stored shows up against a field
        // such as 2023.
        values.year = -1;
        // The field stands alone on the line and is therefore the year; one that parse_number
        // refuses must make the whole line fail.
        EXPECT_EQ(read_lemi424_values(field, values).ok(), converts) << field;
        if (converts) {
            EXPECT_EQ(values.year, expected) << field;
        }
    }
}

} // namespace
} // namespace lemi

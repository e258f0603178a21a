/*
 * Checks the helpers that turn integers and strings into fixed-width text filled up with blanks,
 * and those that cut or judge trailing blanks. Expected texts are written out at full width, so a
 * blank too many or too few fails just as a wrong digit does.
 */
#include "base/fixed_text.h"
#include "base/station_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lemi {
namespace {

std::string text_of(const std::array<char, 12> &text) { return {text.begin(), text.end()}; }

TEST(FixedText, IntegersAsLeftAlignedText)
{
    EXPECT_EQ(text_of(int_to_text(0)), "0           ");
    EXPECT_EQ(text_of(int_to_text(-5)), "-5          ");
    EXPECT_EQ(text_of(int_to_text(47)), "47          ");
    EXPECT_EQ(text_of(int_to_text(2147483647)), "2147483647  ");
    // The literal 2147483648 does not fit a 32-bit int, so the smallest value is written as a
    // difference. Its 11 characters leave one blank of the 12.
    EXPECT_EQ(text_of(int_to_text(-2147483647 - 1)), "-2147483648 ");
}

TEST(FixedText, TrimmedDropsOnlyTrailingBlanks)
{
    EXPECT_EQ(trimmed("  ab  "), "  ab");
    EXPECT_EQ(trimmed("ab\t"), "ab\t");
    EXPECT_EQ(trimmed("    "), "");
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank("   "));
    EXPECT_FALSE(is_blank("  x"));
}

TEST(FixedText, PutPaddedCutsOrPads)
{
    std::array<char, 4> field;
    // A filler that is neither blank nor letter shows up any position put_padded leaves unwritten.
    field.fill('#');
    put_padded(field, "ab");
    EXPECT_EQ(as_view(field), "ab  ");
    put_padded(field, "abcdef");
    EXPECT_EQ(as_view(field), "abcd");
    put_padded(field, "");
    EXPECT_EQ(as_view(field), "    ");
}

TEST(FixedText, StationTextsAreTheNumbersDigitsBlankPadded)
{
    EXPECT_EQ(as_view(station_text(0)), "0       ");
    EXPECT_EQ(as_view(station_text(47)), "47      ");
    EXPECT_EQ(as_view(station_text(165)), "165     ");
    EXPECT_EQ(as_view(blank_station), "        ");
}

} // namespace
} // namespace lemi

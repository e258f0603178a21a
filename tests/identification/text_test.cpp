/*
 * Checks the small text helpers: telling a recording's kind by its name, splitting a line into
 * fields, and writing values into blank-padded character arrays. Fields are separated by blanks,
 * tabs and commas, whereas trimming and padding deal in blanks alone. The padded arrays carry no
 * terminating NUL, so the tests compare them over their full length.
 */
#include "identification/text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lemi {
namespace {

TEST(Text, KindFromTheTrimmedNameAlone)
{
    struct Case {
        std::string_view name;
        std::int32_t kind;
    };
    const std::vector<Case> cases = {
        {"DATA.TXT", 2},      {"data.Txt", 2}, {"x.txt   ", 2}, {".txt", 2},
        {"dir/202010010000.TXT", 2},           {"data.txt.bak", 1}, {"datatxt", 1},
        {"a.tx", 1},          {"txt", 1},      {"", 1},        {"    ", 1},
        {"a.txt\t", 1}, // only blanks are trimmed
        {"L1_0001.b01", 1},
        {"a\x0ETXT", 1}, // a fold that clears bit 5 of every byte would take 0x0E for "."
    };
    for (const Case &c : cases) {
        EXPECT_EQ(recording_kind(c.name), c.kind) << '"' << c.name << '"';
        // The suffix test and the kind must agree on every name, so a change to one needs the same
        // change in the other.
        EXPECT_EQ(has_txt_suffix(c.name), c.kind == lemi424_kind) << '"' << c.name << '"';
    }
}

TEST(Text, FieldCounts)
{
    struct Case {
        std::string_view line;
        std::int32_t fields;
    };
    // A run of separators counts as one, and separators at either end add nothing. So "a,,b" has
    // two fields, not three with an empty one between, and a line of separators alone has none.
    const std::vector<Case> cases = {
        {"2009 03 01 00 00 00 1.0,2.0", 8},
        {",,a", 1},
        {"a,,b", 2},
        {"a, b ,c", 3},
        {"", 0},
        {"   ", 0},
        {" ,\t, ", 0},
        {"\t1\t2\t", 2},
        {"1,2 ,,3", 3},
        {"2023 01 05 00 00 00", 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(count_fields(c.line), c.fields) << '"' << c.line << '"';
}

TEST(Text, NextFieldWalksTheLine)
{
    const std::string_view line = "  12,\t-3.5 ,x";
    std::vector<std::string_view> fields;
    std::size_t position = 0;
    std::string_view field;
    // next_field moves position past what it has read, so the same variable must be handed back on
    // each call.
    while (next_field(line, position, field))
        fields.push_back(field);
    EXPECT_EQ(fields, (std::vector<std::string_view>{"12", "-3.5", "x"}));
    EXPECT_FALSE(next_field(line, position, field));
    // A start beyond the end must return false as well; taking a substring from there would throw.
    std::size_t past_end = line.size() + 5;
    EXPECT_FALSE(next_field(line, past_end, field));
}

std::string text_of(const std::array<char, 12> &text) { return {text.begin(), text.end()}; }

TEST(Text, IntegersAsLeftAlignedText)
{
    EXPECT_EQ(text_of(int_to_text(0)), "0           ");
    EXPECT_EQ(text_of(int_to_text(-5)), "-5          ");
    EXPECT_EQ(text_of(int_to_text(47)), "47          ");
    EXPECT_EQ(text_of(int_to_text(2147483647)), "2147483647  ");
    // The lowest value needs 11 characters, which leaves one blank of the 12. It is written as a
    // subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(text_of(int_to_text(-2147483647 - 1)), "-2147483648 ");
}

TEST(Text, TrimmedDropsOnlyTrailingBlanks)
{
    EXPECT_EQ(trimmed("  ab  "), "  ab");
    EXPECT_EQ(trimmed("ab\t"), "ab\t");
    EXPECT_EQ(trimmed("    "), "");
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank("   "));
    EXPECT_FALSE(is_blank("  x"));
}

TEST(Text, PutPaddedCutsOrPads)
{
    std::array<char, 4> field;
    // The filler makes any position that put_padded fails to write visible. The later calls reuse
    // the array, so the empty text must also wipe out "abcd".
    field.fill('#');
    put_padded(field, "ab");
    EXPECT_EQ(as_view(field), "ab  ");
    put_padded(field, "abcdef");
    EXPECT_EQ(as_view(field), "abcd");
    put_padded(field, "");
    EXPECT_EQ(as_view(field), "    ");
}

} // namespace
} // namespace lemi

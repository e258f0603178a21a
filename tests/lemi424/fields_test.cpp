/*
 * Checks how a line splits into fields: count_fields gives their number, and FieldScanner hands
 * them out one by one until it returns an empty view.
 */
#include "lemi424/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace lemi {
namespace {

TEST(Fields, CountsAreRunsBetweenBlanksTabsAndCommas)
{
    struct Case {
        std::string_view line;
        std::int32_t fields;
    };
    // Separators in a row act as one, and those at either end add nothing, so ",,a" holds one
    // field, not three.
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

TEST(Fields, TheScannerWalksTheLine)
{
    const std::string_view line = "  12,\t-3.5 ,x";
    FieldScanner scanner(line);
    std::vector<std::string_view> fields;
    // A field has at least one character, so an empty view can mark the end of the line.
    for (std::string_view field; !(field = scanner.next_field()).empty();)
        fields.push_back(field);
    EXPECT_EQ(fields, (std::vector<std::string_view>{"12", "-3.5", "x"}));
    EXPECT_TRUE(scanner.next_field().empty());
    EXPECT_EQ(scanner.here(), line.data() + line.size());
}

} // namespace
} // namespace lemi

/*
 * Checks that view_c_text makes a view of a zero-terminated text without reading past a limit,
 * drops trailing blanks, and reports whether the end of the text was found.
 */
#include <gtest/gtest.h>

#include <string>

#include "boundary/c_text.h"

namespace lemi {
namespace {

TEST(ViewCText, StopsAtTheZeroByteAndLooksNoFurtherThanTheLimit)
{
    const std::string long_text(600, 'a');
    const std::string huge_text(5000, 'b');
    // The limit counts the bytes examined, the zero byte included: "abcd" has its zero at index 4,
    // so a limit of 4 misses it and a limit of 5 finds it. The text is filled in either way.
    const struct {
        const char *name;
        std::size_t limit;
        const char *source;
        std::string expected;
        bool whole;
    } cases[] = {
        {"null is empty", 8, nullptr, "", true},
        {"empty", 8, "", "", true},
        {"short text", 8, "abc", "abc", true},
        {"trailing blanks do not count", 8, "abc  ", "abc", true},
        {"leading blanks do", 8, "  abc", "  abc", true},
        {"zero byte ends the text", 8, "ab\0cd", "ab", true},
        {"600 bytes are never cut to 512", 4096, long_text.c_str(), long_text, true},
        {"no zero byte within the limit", 4096, huge_text.c_str(), std::string(4096, 'b'), false},
        {"the zero byte just past the limit", 4, "abcd", "abcd", false},
        {"the zero byte at the limit's last byte", 5, "abcd", "abcd", true},
    };
    for (const auto &c : cases) {
        std::string_view text;
        EXPECT_EQ(view_c_text(c.source, c.limit, text), c.whole) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

} // namespace
} // namespace lemi

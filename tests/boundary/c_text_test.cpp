#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "boundary/c_text.h"

namespace lemi {
namespace {

std::string copied(std::size_t capacity, const char *source)
{
    std::vector<char> destination(capacity, 'x');
    copy_c_text(destination, source);
    return {destination.begin(), destination.end()};
}

TEST(CopyCText, PadsCutsAndStopsAtTheZeroByte)
{
    const std::string long_text(600, 'a');
    const std::string huge_text(5000, 'b');
    const struct {
        const char *name;
        std::size_t capacity;
        const char *source;
        std::string expected;
    } cases[] = {
        {"null gives blanks", 8, nullptr, "        "},
        {"empty gives blanks", 8, "", "        "},
        {"short text is padded", 8, "abc", "abc     "},
        {"trailing blanks look like padding", 8, "abc  ", "abc     "},
        {"zero byte ends the text", 8, "ab\0cd", "ab      "},
        {"cut at the capacity", 4, "abcdef", "abcd"},
        {"600 bytes into 512", 512, long_text.c_str(), std::string(512, 'a')},
        {"at most 4096 bytes are read", 4100, huge_text.c_str(), std::string(4096, 'b') + "    "},
        {"zero capacity", 0, "abc", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(copied(c.capacity, c.source), c.expected) << c.name;
}

} // namespace
} // namespace lemi

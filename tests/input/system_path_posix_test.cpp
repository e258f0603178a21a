/*
 * Joins a folder and a name into a SystemPath and compares its characters with the expected path,
 * or expects a refusal when the path is too long. `build_path` also takes a whole path, which is
 * refused when nothing but blanks is given. `resolved_name` is checked for the name alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input/system_path.h"

namespace lemi {
namespace {

std::optional<std::string> joined(std::string_view folder, std::string_view name)
{
    SystemPath path;
    if (!build_path(path, folder, name))
        return std::nullopt;
    // The terminator lies at `length` and is not counted in it.
    EXPECT_EQ(path.units[path.length], '\0');
    return std::string(path.units.data(), path.length);
}

// On POSIX a path reaches the system as its bytes; only its length is limited.
TEST(BuildPath, FolderSeparatorNameAndNothingCut)
{
    const std::string p511(511, 'p'), p512(512, 'p'), p513(513, 'p'), p4000(4000, 'p');
    const std::string n600(600, 'n'), n4000(4000, 'n');
    // The limit counts the separator: 4000 + 1 + 94 is 4095 and passes, while 4096 is refused
    // outright. Trailing blanks go before the separator is chosen, so "dir/  " gets no second
    // slash.
    const struct {
        const char *name;
        std::string folder, file;
        std::optional<std::string> expected;
    } cases[] = {
        {"separator added", "data", "x.b01", "data/x.b01"},
        {"slash kept", "data/", "x", "data/x"},
        {"backslash kept", "data\\", "x", "data\\x"},
        {"blank folder", "   ", "x", "./x"},
        {"empty folder", "", "x", "./x"},
        {"trailing blanks trimmed, leading kept", "dir/  ", " x.b01  ", "dir/ x.b01"},
        {"folder of 511", p511, "n.b01", p511 + "/n.b01"},
        {"folder of 512", p512, "n.b01", p512 + "/n.b01"},
        {"folder of 513", p513, "n.b01", p513 + "/n.b01"},
        {"folder of 4000", p4000, "n.b01", p4000 + "/n.b01"},
        {"name of 600", "d", n600, "d/" + n600},
        {"name of 4000", "d", n4000, "d/" + n4000},
        {"exactly the limit", p4000, std::string(94, 'n'), p4000 + "/" + std::string(94, 'n')},
        {"one over the limit", p4000, std::string(95, 'n'), std::nullopt},
        {"far over the limit", p4000, n4000, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joined(c.folder, c.file), c.expected) << c.name;
}

TEST(BuildPath, WholePathTrimmedAndLimited)
{
    // One object serves all the calls, so a refused path must not spoil the next one.
    SystemPath path;
    EXPECT_FALSE(build_path(path, "    "));
    EXPECT_FALSE(build_path(path, ""));
    ASSERT_TRUE(build_path(path, "/data/x.b01  "));
    EXPECT_EQ(std::string(path.units.data(), path.length), "/data/x.b01");
    EXPECT_TRUE(build_path(path, std::string(path_capacity, 'x')));
    EXPECT_FALSE(build_path(path, std::string(path_capacity + 1, 'x')));
}

// A trailing dot is part of a POSIX name.
TEST(ResolvedName, OnlyTrailingBlanksGo)
{
    EXPECT_EQ(resolved_name("data", "202301050800.TXT  "), "202301050800.TXT");
    // The blank goes, and the dot before it ends the trimming.
    EXPECT_EQ(resolved_name("data", "202301050800.TXT. "), "202301050800.TXT.");
    EXPECT_EQ(resolved_name("data", "   "), "");
}

} // namespace
} // namespace lemi

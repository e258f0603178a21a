#include "input/system_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lemi {
namespace {

std::optional<std::wstring> joined(std::string_view folder, std::string_view name)
{
    const auto path = std::make_unique<SystemPath>();
    if (!build_path(*path, folder, name))
        return std::nullopt;
    EXPECT_EQ(path->units[path->length], L'\0');
    return std::wstring(path->units.data(), path->length);
}

// "\." steps and separators: a path of the given length that resolves to folder\name.
std::string stepped(std::string_view folder, std::size_t length, std::string_view name)
{
    std::string path(folder);
    while (path.size() + 2 + 1 + name.size() <= length)
        path += "\\.";
    path += std::string(length - path.size() - name.size(), '\\');
    return path + std::string(name);
}

// On Windows a path joins with "\". Up to MAX_PATH less its terminator it reaches the system as
// given, which resolves it when it opens it; a longer one is resolved here into the "\\?\"
// form, which the wide calls open at any length up to their limit.
TEST(BuildPath, FolderSeparatorNameAndNothingCut)
{
    const std::string p246(246, 'p'), p247(247, 'p'), p300(300, 'p');
    const std::wstring w246(246, L'p'), w247(247, L'p'), w300(300, L'p');
    const std::wstring current = std::filesystem::current_path().wstring();
    const struct {
        const char *name;
        std::string folder, file;
        std::optional<std::wstring> expected;
    } cases[] = {
        {"separator added", "data", "x.b01", L"data\\x.b01"},
        {"slash kept", "data/", "x", L"data/x"},
        {"backslash kept", "data\\", "x", L"data\\x"},
        {"blank folder", "   ", "x", L".\\x"},
        {"empty folder", "", "x", L".\\x"},
        {"drive alone", "C:", "x", L"C:\\x"},
        {"trailing blanks trimmed, leading kept", "dir\\  ", " x.b01  ", L"dir\\ x.b01"},
        {"longest plain path, as given", "C:/d/./" + p246, "n.b01", L"C:/d/./" + w246 + L"\\n.b01"},
        {"one longer, resolved", "C:/d/./" + p247, "n.b01", L"\\\\?\\C:\\d\\" + w247 + L"\\n.b01"},
        {"long relative path, from the current folder", p300, "n.b01",
         L"\\\\?\\" + (std::filesystem::path(current) / w300 / L"n.b01").wstring()},
        {"long path with . and ..", "C:\\a\\..\\b\\.\\" + p300, "n.b01", L"\\\\?\\C:\\b\\" + w300 + L"\\n.b01"},
        {"long path, trailing dots and blanks of the name go", "C:\\d\\" + p300, "n.b01. .",
         L"\\\\?\\C:\\d\\" + w300 + L"\\n.b01"},
        {"long UNC path", "\\\\server\\share\\" + p300, "n.b01", L"\\\\?\\UNC\\server\\share\\" + w300 + L"\\n.b01"},
        {"long literal path, as given", "\\\\?\\C:/d/./" + p300, "n.b01.", L"\\\\?\\C:/d/./" + w300 + L"\\n.b01."},
        {"long device path", "\\\\.\\C:\\d\\" + p300, "n.b01", L"\\\\.\\C:\\d\\" + w300 + L"\\n.b01"},
        {"name of 4000", "C:\\d", std::string(4000, 'n'), L"\\\\?\\C:\\d\\" + std::wstring(4000, L'n')},
        {"exactly the limit", stepped("C:\\d", path_capacity - 6, ""), "nn.b01", L"\\\\?\\C:\\d\\nn.b01"},
        {"one over the limit", stepped("C:\\d", path_capacity - 5, ""), "nn.b01", std::nullopt},
        {"far over the limit", "C:\\d", std::string(40000, 'n'), std::nullopt},
        {"within the limit, resolved too long", "C:\\" + std::string(path_capacity - 10, 'p'), "n.b01",
         std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joined(c.folder, c.file), c.expected) << c.name;
}

TEST(BuildPath, WholePathTrimmedAndLimited)
{
    const auto path = std::make_unique<SystemPath>();
    EXPECT_FALSE(build_path(*path, "    "));
    EXPECT_FALSE(build_path(*path, ""));
    ASSERT_TRUE(build_path(*path, "C:\\data\\x.b01  "));
    EXPECT_EQ(std::wstring(path->units.data(), path->length), L"C:\\data\\x.b01");
    EXPECT_TRUE(build_path(*path, stepped("C:\\d", path_capacity, "\\x.b01")));
    EXPECT_FALSE(build_path(*path, stepped("C:\\d", path_capacity + 1, "\\x.b01")));
}

// Windows drops the trailing dots and blanks of a path's last component, unless the path is in
// the literal "\\?\" form.
TEST(ResolvedName, TrailingDotsAndBlanksGoUnlessLiteral)
{
    EXPECT_EQ(resolved_name("data", "202301050800.TXT. ."), "202301050800.TXT");
    EXPECT_EQ(resolved_name("C:\\data\\x.b01.", "C:\\data\\x.b01."), "C:\\data\\x.b01");
    EXPECT_EQ(resolved_name("\\\\?\\C:\\data", "202301050800.TXT. "), "202301050800.TXT.");
    EXPECT_EQ(resolved_name("data", ". ."), "");
}

} // namespace
} // namespace lemi

// zel-host's JSON is valid for any file name, and names come back byte for byte: as strings
// when they are UTF-8, as hexadecimal bytes when they are not. The report is read here with
// CMake's JSON parser, not with the library zel-host writes it with.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace lemi::test {
namespace {

std::string hex_of(const std::string &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

const std::string odd_names[] = {
    "2\xc3\xa9" "234567890.txt",         // é in UTF-8
    "2\xe9" "2345678901.txt",            // é in Latin-1: not UTF-8
    "2\xf0\x9f\x98\x80" "2.txt",         // a character outside the basic plane
    "quote\" back\\slash.txt",
    "line\nbreak\ttab\x01" "control\x7f.txt",
    "stray\x80" "continuation.txt",
    "overlong\xc0\xaf.txt",
    "surrogate\xed\xa0\x80.txt",
    "cut\xe2\x82.txt",
    "semi;colon [bracket].txt",
};

TEST(ZelHostJson, AnyFileNameComesBackByteForByte)
{
    const TempDir dir;
    std::vector<std::string> args{"import", "--json", dir.path().string()};
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < std::size(odd_names); ++k) {
        dir.write(odd_names[k], lemi424_text({.start = later({2023, 1, 5}, 10 * static_cast<std::int64_t>(k)), .lines = 2}));
        args.push_back(odd_names[k]);
        expected.push_back(hex_of(odd_names[k]));
    }
    const ToolRun run = run_tool(ZEL_HOST_PATH, args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string report = dir.write("report.json", run.out);
    const std::string names = (dir.path() / "names.txt").string();
    const ToolRun parse = run_tool(ZEL_CMAKE_COMMAND, {"-DREPORT=" + report, "-DOUT=" + names, "-P",
                                                       ZEL_TOOLS_TEST_DIR "/file_names_of_report.cmake"});
    ASSERT_EQ(parse.exit_code, 0) << parse.err << run.out;
    std::vector<std::string> parsed;
    std::ifstream in(names);
    for (std::string line; std::getline(in, line);)
        parsed.push_back(line);
    std::sort(expected.begin(), expected.end());
    std::sort(parsed.begin(), parsed.end());
    EXPECT_EQ(parsed, expected) << run.out;
    EXPECT_NE(run.out.find("\"2\xc3\xa9" "234567890.txt\""), std::string::npos) << "UTF-8 is written as it is";
    EXPECT_NE(run.out.find("\"text\": \"2\xef\xbf\xbd" "2345678901.txt\""), std::string::npos)
        << "a byte that is not UTF-8 reads as U+FFFD in the readable form";
}

} // namespace
} // namespace lemi::test

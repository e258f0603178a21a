/*
 * Writes LEMI-417 and LEMI-424 files into a temporary folder and checks what the plugin's exported
 * probe call answers about them. Before each call the helper `probe` fills the out values with
 * markers, so a test can tell a value the plugin wrote from one it left alone. A recognised file
 * gives result 1, the station as text, the start in Unix seconds and flag 1; an unrecognised one
 * gives 0 and changes no out value.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "boundary/host_calls.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi::test {
namespace {

// These markers stand for "not written": none of them occurs among the stations, start times or
// flags the tests expect.
constexpr char untouched = 0x7F;
constexpr std::int32_t untouched_start = -7;
constexpr std::int32_t untouched_flag = -9;

struct ProbeResult {
    std::int32_t result = -1;
    // Four bytes longer than the default size of 16, so a write just past the given size shows as
    // a changed marker.
    std::array<char, 20> buffer{};
    std::int32_t start = untouched_start;
    std::int32_t recognised = untouched_flag;
};

ProbeResult probe(const PluginExports &plugin, const char *path, std::int32_t buffer_size = 16)
{
    ProbeResult r;
    // The markers replace the zeros of the initialiser; otherwise a NUL the plugin wrote would
    // look like a byte it never reached.
    r.buffer.fill(untouched);
    r.result = plugin.probe(path, r.buffer.data(), buffer_size, &r.start, &r.recognised);
    return r;
}

class PluginProbe : public ::testing::Test {
  protected:
    std::string write417(const std::string &name, int station, CivilTime start)
    {
        return folder.write(name, lemi417_bytes(Lemi417Fixture{.station = station, .start = start}));
    }

    TempDir folder;
};

TEST_F(PluginProbe, StationBufferSizes)
{
    const std::string path = write417("L12_1.b01", 12, {2009, 3, 1, 0, 0, 0});
    // The size counts the terminator: 2 leaves room for "1" and a NUL, and 1 for the NUL alone.
    // With 16, the bytes after "12" are all set to NUL. With 0 or -4 nothing is written, yet the
    // file is still recognised.
    const struct {
        std::int32_t size;
        std::string expected; // the first `size` bytes; the rest stays untouched
    } cases[] = {
        {16, std::string("12") + std::string(14, '\0')},
        {2, std::string("1") + '\0'},
        {1, std::string(1, '\0')},
        {0, ""},
        {-4, ""},
    };
    for (const auto &c : cases) {
        const ProbeResult r = probe(shared_plugin().exports(), path.c_str(), c.size);
        EXPECT_EQ(r.result, 1) << c.size;
        EXPECT_EQ(std::string(r.buffer.data(), c.expected.size()), c.expected) << c.size;
        for (std::size_t i = c.expected.size(); i < r.buffer.size(); ++i)
            EXPECT_EQ(r.buffer[i], untouched) << c.size << " byte " << i;
        EXPECT_EQ(r.start, 1235865600) << c.size;
        EXPECT_EQ(r.recognised, 1) << c.size;
    }
}

TEST_F(PluginProbe, RecognisedFiles)
{
    // The name 201306021020.txt stops at the minute, while the expected 1370168430 is 10:20:30, so
    // the seconds must come from the text inside.
    const struct {
        const char *name;
        std::string path;
        std::string station;
        std::int32_t start;
    } cases[] = {
        {"LEMI-417", write417("L85.b01", 85, {2000, 2, 29, 12, 34, 56}), "85", 951827696},
        {"LEMI-424", folder.write("201306021020.txt", lemi424_text({.start = {2013, 6, 2, 10, 20, 30}})), "0",
         1370168430},
        {"trailing blanks of the path", write417("L7.b01", 7, {2015, 7, 23, 14, 35, 59}) + "   ", "7",
         1437662159},
        {"trailing blanks after .txt", folder.write("201306021021.txt", lemi424_text({.start = {2013, 6, 2, 10, 21, 0}})) + "  ",
         "0", 1370168460},
        // 2040-01-01 is 2208988800 s; the host gets its low 32 bits.
        {"after 2038", write417("L1.b01", 1, {2040, 1, 1, 0, 0, 0}), "1", -2085978496},
    };
    for (const auto &c : cases) {
        const ProbeResult r = probe(shared_plugin().exports(), c.path.c_str());
        EXPECT_EQ(r.result, 1) << c.name;
        EXPECT_EQ(std::string(r.buffer.data()), c.station) << c.name;
        EXPECT_EQ(r.start, c.start) << c.name;
        EXPECT_EQ(r.recognised, 1) << c.name;
    }
}

TEST_F(PluginProbe, UnrecognisedFilesLeaveEveryOutValueUntouched)
{
    const std::string folder_path = folder.path().string();
    const struct {
        const char *name;
        std::optional<std::string> path;
    } cases[] = {
        {"missing", folder_path + "/missing.b01"},
        {"31 bytes", folder.write("short.b01", std::string(31, 'x'))},
        {"empty text file", folder.write("empty.txt", std::string())},
        {"a word first", folder.write("word.txt", "year 2013 6 2 10 20 30\n")},
        {"a directory", folder_path},
        {"empty path", std::string()},
        {"null path", std::nullopt},
    };
    for (const auto &c : cases) {
        const ProbeResult r = probe(shared_plugin().exports(), c.path ? c.path->c_str() : nullptr);
        EXPECT_EQ(r.result, 0) << c.name;
        for (const char byte : r.buffer)
            EXPECT_EQ(byte, untouched) << c.name;
        EXPECT_EQ(r.start, untouched_start) << c.name;
        EXPECT_EQ(r.recognised, untouched_flag) << c.name;
    }
}

// The six values are read as fields over lines of any length: a first line of 505 blanks
// gives its own numbers, not numbers cut at 512 characters and taken from the next line.
TEST_F(PluginProbe, ALongFirstLineIsReadWhole)
{
    // The blanks and "2013 6 " make exactly 512 characters, so a cut there would leave four of the
    // six fields to the next line.
    const std::string numbers = folder.write("201306021020.txt", std::string(505, ' ') + "2013 6 2 10 20 30 1.5\n2009 3 1 0 0 7\n");
    const ProbeResult r = probe(shared_plugin().exports(), numbers.c_str());
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.start, 1370168430);

    // Here the word starts after character 512: a reader that stopped there would see only blanks
    // and go on to the valid second line.
    const std::string word = folder.write("201306021021.txt", std::string(520, ' ') + "abc\n2013 6 2 10 20 30\n");
    EXPECT_EQ(probe(shared_plugin().exports(), word.c_str()).result, 0);
}

TEST_F(PluginProbe, WithoutOutPointersAndBeforeInit)
{
    const std::string path = write417("L3.b01", 3, {2015, 7, 23, 0, 0, 0});
    // Null out pointers are accepted even with a size of 16; the result alone then gives the
    // answer.
    EXPECT_EQ(shared_plugin().exports().probe(path.c_str(), nullptr, 16, nullptr, nullptr), 1);
    const auto fresh = PluginLibrary::fresh_copy();
    const ProbeResult r = probe(fresh->exports(), path.c_str());
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(std::string(r.buffer.data()), "3");
}

} // namespace
} // namespace lemi::test

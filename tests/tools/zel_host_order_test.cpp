// zel-host names every file by the plug-in's own reading order. Each fixture file's content
// tells which file it is (its station, start and number of samples), so every line zel-host
// prints can be checked against what actually arrived while that file was read.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <set>

namespace lemi::test {
namespace {

enum class Content { lemi417, lemi424, not_a_recording };

struct FixtureFile {
    std::string name;
    Content content = Content::lemi417;
    int station = 0; // LEMI-417 only; LEMI-424 files are station 0
    CivilTime start{};
    int length = 1; // records (LEMI-417) or lines (LEMI-424)
};

std::int64_t samples_of(const FixtureFile &file)
{
    return file.content == Content::lemi417 ? 16 * file.length : file.content == Content::lemi424 ? file.length : 0;
}

void write_fixture(const TempDir &dir, const FixtureFile &file)
{
    switch (file.content) {
    case Content::lemi417:
        dir.write(file.name, lemi417_bytes({.station = file.station, .start = file.start, .records = file.length}));
        break;
    case Content::lemi424:
        dir.write(file.name, lemi424_text({.start = file.start, .lines = file.length}));
        break;
    case Content::not_a_recording:
        dir.write(file.name, "0123456789");
        break;
    }
}

// What zel-host must say of the file it names: the samples that arrived, and for a file that
// started a recording, the station and start that its header block carried.
void expect_label_fits(const nlohmann::json &line, const nlohmann::json &recordings,
                       const std::map<std::string, FixtureFile> &fixtures)
{
    const std::string label = line["file"];
    const auto fixture = fixtures.find(label.substr(0, label.find_last_not_of(' ') + 1));
    ASSERT_NE(fixture, fixtures.end()) << "a line names a file that was never given: " << line;
    const FixtureFile &file = fixture->second;
    EXPECT_EQ(line["samples"], samples_of(file)) << line;
    if (file.content == Content::not_a_recording) {
        EXPECT_EQ(line["outcome"], "not read") << line;
        EXPECT_EQ(line["reason"], "not a LEMI recording") << line;
        return;
    }
    if (line["outcome"] == "continued")
        return;
    ASSERT_EQ(line["outcome"], "new recording") << line;
    const auto recording = std::find_if(recordings.begin(), recordings.end(),
                                        [&](const nlohmann::json &r) { return r["name"] == line["status"]; });
    ASSERT_NE(recording, recordings.end()) << line;
    EXPECT_EQ((*recording)["station"], std::to_string(file.content == Content::lemi417 ? file.station : 0)) << line;
    // The header block carries the low 32 bits of the start, and 0 for one before 1970; zel-host
    // shows the start in full all the same.
    EXPECT_EQ((*recording)["start_seconds"], seconds_of(file.start)) << line;
}

struct OrderCase {
    const char *name;
    std::vector<FixtureFile> files;
    std::vector<std::string> given; // "{dir}/" stands for the folder's absolute path
    int exit_code = 0;              // 3 when a file cannot be read
};

void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

const OrderCase order_cases[] = {
    {"after_2038",
     {{"L007_400105.b01", Content::lemi417, 7, {2040, 1, 5, 9, 0, 0}, 3},
      {"L007_400105.b02", Content::lemi417, 7, {2040, 1, 5, 8, 0, 0}, 2},
      {"L007_370105.b01", Content::lemi417, 7, {2037, 1, 5, 8, 0, 0}, 1}},
     {"L007_400105.b01", "L007_400105.b02", "L007_370105.b01"}},
    // Starts before 1970 are not positive: among them the names decide, and with a positive one
    // the three entries precede one another in a circle, which only the insertion settles.
    {"before_1970",
     {{"m.txt", Content::lemi424, 0, {1965, 3, 1, 0, 0, 0}, 3},
      {"a.txt", Content::lemi424, 0, {2023, 1, 5, 8, 0, 0}, 4},
      {"z.txt", Content::lemi424, 0, {2023, 1, 5, 7, 0, 0}, 5},
      {"b.txt", Content::lemi424, 0, {1969, 12, 31, 23, 0, 0}, 6}},
     {"m.txt", "a.txt", "z.txt", "b.txt"}},
    {"station_0_among_lemi424",
     {{"202301050800.TXT", Content::lemi424, 0, {2023, 1, 5, 8, 0, 0}, 7},
      {"202301050900.TXT", Content::lemi424, 0, {2023, 1, 5, 9, 0, 0}, 8},
      {"L000_230105.b01", Content::lemi417, 0, {2023, 1, 5, 8, 30, 0}, 1},
      {"L012_230105.b01", Content::lemi417, 12, {2023, 1, 5, 8, 15, 0}, 2}},
     {"202301050900.TXT", "L012_230105.b01", "L000_230105.b01", "202301050800.TXT"}},
    // An absolute path inside the folder reaches the plug-in as a name in it.
    {"absolute_names",
     {{"L012_230105.b01", Content::lemi417, 12, {2023, 1, 5, 8, 0, 0}, 2},
      {"L012_230105.b02", Content::lemi417, 12, {2023, 1, 5, 8, 0, 32}, 3}},
     {"{dir}/L012_230105.b01", "L012_230105.b02"}},
    {"empty_and_blank_names",
     {{"zzz_1.b01", Content::not_a_recording},
      {"L012_230105.b01", Content::lemi417, 12, {2023, 1, 5, 8, 0, 0}, 2},
      {"L013_230105.b01", Content::lemi417, 13, {2023, 1, 5, 8, 0, 0}, 3}},
     {"", "zzz_1.b01", "   ", "L013_230105.b01", "", "L012_230105.b01"},
     3},
    {"duplicates",
     {{"L012_230105.b01", Content::lemi417, 12, {2023, 1, 5, 8, 0, 0}, 2},
      {"L012_230105.b02", Content::lemi417, 12, {2023, 1, 5, 8, 0, 32}, 3},
      {"L013_230105.b01", Content::lemi417, 13, {2023, 1, 5, 7, 0, 0}, 4}},
     {"L012_230105.b02", "L012_230105.b01", "L013_230105.b01", "L012_230105.b01 ", "L012_230105.b02"}},
};

class ZelHostOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ZelHostOrder, EachLineNamesTheFileWhoseContentArrived)
{
    const OrderCase &c = GetParam();
    const TempDir dir;
    std::map<std::string, FixtureFile> fixtures;
    for (const FixtureFile &file : c.files) {
        write_fixture(dir, file);
        fixtures[file.name] = file;
    }
    std::vector<std::string> args{"import", "--json", dir.path().string()};
    std::multiset<std::string> expected_labels;
    for (const std::string &name : c.given) {
        const bool absolute = name.rfind("{dir}/", 0) == 0;
        args.push_back(absolute ? dir.path().string() + name.substr(5) : name);
        if (name.find_first_not_of(' ') != std::string::npos)
            expected_labels.insert(absolute ? name.substr(6) : name);
    }
    const ToolRun run = run_tool(ZEL_HOST_PATH, args);
    ASSERT_EQ(run.exit_code, c.exit_code) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    std::multiset<std::string> labels;
    for (const nlohmann::json &line : report["files"]) {
        labels.insert(line["file"].get<std::string>());
        expect_label_fits(line, report["recordings"], fixtures);
    }
    EXPECT_EQ(labels, expected_labels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostOrder, ::testing::ValuesIn(order_cases),
                         [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

// The file line of the text report: position, name, status text in quotes, samples.
struct FileLine {
    std::string name;
    std::string status;
    std::int64_t samples = -1;
};

FileLine parse_file_line(const std::string &line)
{
    FileLine parsed;
    const std::size_t name_start = line.find("  ", line.find('/')) + 2;
    const std::size_t quote = line.find('"', name_start);
    const std::size_t quote_end = line.find('"', quote + 1);
    if (quote == std::string::npos || quote_end == std::string::npos)
        return parsed;
    parsed.name = line.substr(name_start, line.find(' ', name_start) - name_start);
    parsed.status = line.substr(quote + 1, quote_end - quote - 1);
    parsed.samples = std::stoll(line.substr(quote_end + 1));
    return parsed;
}

TEST(ZelHostOrderAtScale, ThirtyThousandFilesNamedOutOfTimeOrder)
{
    constexpr int file_count = 30000;
    const TempDir dir;
    std::vector<int> name_of_time(file_count);
    std::iota(name_of_time.begin(), name_of_time.end(), 0);
    std::shuffle(name_of_time.begin(), name_of_time.end(), std::mt19937(13));
    // File k starts 3 s after file k - 1 and holds 2 lines: no file continues another.
    std::map<std::string, std::string> recording_of_file;
    const CivilTime first{2023, 1, 5, 0, 0, 0};
    for (int k = 0; k < file_count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "2%011d.txt", name_of_time[static_cast<std::size_t>(k)]);
        const CivilTime start = later(first, 3 * static_cast<std::int64_t>(k));
        dir.write(name, lemi424_text({.start = start, .lines = 2}));
        char recording[64];
        std::snprintf(recording, sizeof recording, "L424_0_%04d%02d%02d-%02d%02d%02d", start.year, start.month,
                      start.day, start.hour, start.minute, start.second);
        recording_of_file[name] = recording;
    }
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", dir.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    int lines = 0;
    for (const std::string &line : lines_of(run.out)) {
        if (line.find("/30000  ") == std::string::npos)
            continue;
        ++lines;
        const FileLine parsed = parse_file_line(line);
        ASSERT_EQ(parsed.status, recording_of_file[parsed.name]) << line;
        ASSERT_EQ(parsed.samples, 2) << line;
    }
    EXPECT_EQ(lines, file_count);
}

} // namespace
} // namespace lemi::test

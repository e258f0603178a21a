// zel-host's report of each file of a survey whose logged time breaks inside a file: every
// recording the file added to, in order, how it came to it, and at each break the time and the
// seconds missing or logged twice. Each case is a small survey written by the test itself.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <ostream>

namespace lemi::test {
namespace {

// One recording a file added to, as zel-host must report it.
struct Part {
    std::string how; // "continued", "started" or "started at a break"
    std::string recording;
    // Counts what this file added, not the length of the whole recording, which may span several
    // files.
    std::int64_t samples = 0;
    // Left empty for a part that does not start at a break; the tests go by this, not by `how`, to
    // decide whether a break must be reported.
    std::string break_at{};          // UTC, for a part started at a break
    std::int64_t missing_seconds = 0; // negative: logged twice
};

struct SurveyFile {
    std::string name;
    std::string contents;
    std::vector<Part> parts;
};

struct SurveyCase {
    const char *name;
    // A function rather than a finished list, so the texts, thousands of lines long, are built
    // when a test runs and not when the table is initialised.
    std::function<std::vector<SurveyFile>()> files; // in the plug-in's reading order
};

// GoogleTest calls this to print a parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const SurveyCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string hour_of_lemi424(int hour)
{
    // One line a second, so 3600 lines end just where the next hour's file begins and undamaged
    // files join without a break.
    return lemi424_text({.start = {2023, 1, 5, hour, 0, 0}, .lines = 3600});
}

std::size_t start_of_line(const std::string &text, int line)
{
    std::size_t at = 0;
    for (int k = 1; k < line; ++k)
        at = text.find('\n', at) + 1;
    return at;
}

std::string line_deleted(std::string text, int line)
{
    const std::size_t at = start_of_line(text, line);
    // The line end goes too, so no blank line is left and the time gap is the only damage.
    return text.erase(at, text.find('\n', at) + 1 - at);
}

std::string line_doubled(std::string text, int line)
{
    const std::size_t at = start_of_line(text, line);
    // substr makes a copy first, so inserting into the same string is sound. The copy lands before
    // the original, which is the same as doubling the line.
    return text.insert(at, text.substr(at, text.find('\n', at) + 1 - at));
}

// Records of station 7 from `start`, as one stretch of a LEMI-417 file.
std::string lemi417_stretch(const CivilTime &start, int records)
{
    const std::vector<std::uint8_t> bytes = lemi417_bytes({.station = 7, .start = start, .records = records});
    // Built from iterators, so zero bytes in the binary records do not cut the string short.
    return {bytes.begin(), bytes.end()};
}

// Three hourly LEMI-424 files from 08:00, of which the second is `damaged`: its first part
// continues the first file's recording, the third file continues its last part's.
std::vector<SurveyFile> hourly_lemi424(std::string damaged, std::vector<Part> parts)
{
    // Copied before parts is moved into the second file below; after that its last element could
    // no longer be read.
    const std::string last = parts.back().recording;
    return {{"202301050800.TXT", hour_of_lemi424(8), {{"started", "L424_0_20230105-080000", 3600}}},
            {"202301050900.TXT", std::move(damaged), std::move(parts)},
            {"202301051000.TXT", hour_of_lemi424(10), {{"continued", last, 3600}}}};
}

// In the time jump case each record is 16 samples, one a second. 35 records are 560 seconds, so
// 08:09:20 was due and 09:09:20 is 3600 seconds late. The 65 records after it last 1040 seconds,
// to 09:26:40, exactly where b02 begins, so that file continues the second recording with 10 * 16
// = 160 samples.
const SurveyCase survey_cases[] = {
    {"lemi424_line_deleted",
     [] {
         return hourly_lemi424(line_deleted(hour_of_lemi424(9), 100),
                               {{"continued", "L424_0_20230105-080000", 99},
                                {"started at a break", "L424_0_20230105-090140", 3500, "2023-01-05T09:01:40", 1}});
     }},
    {"lemi424_line_doubled",
     [] {
         return hourly_lemi424(line_doubled(hour_of_lemi424(9), 200),
                               {{"continued", "L424_0_20230105-080000", 200},
                                {"started at a break", "L424_0_20230105-090319", 3401, "2023-01-05T09:03:19", -1}});
     }},
    {"lemi417_time_jump",
     [] {
         // 35 records from 08:00:00, then the clock an hour ahead: 65 records from 09:09:20.
         return std::vector<SurveyFile>{
             {"L007_230105.b01",
              lemi417_stretch({2023, 1, 5, 8, 0, 0}, 35) + lemi417_stretch({2023, 1, 5, 9, 9, 20}, 65),
              {{"started", "L417_7_20230105-080000", 560},
               {"started at a break", "L417_7_20230105-090920", 1040, "2023-01-05T09:09:20", 3600}}},
             {"L007_230105.b02",
              lemi417_stretch({2023, 1, 5, 9, 26, 40}, 10),
              {{"continued", "L417_7_20230105-090920", 160}}}};
     }},
};

// The sign picks the wording and is then dropped: -1 reads "1 s logged twice". Meant for breaks
// only, where the value is not 0.
std::string missing_text(std::int64_t seconds)
{
    return seconds > 0 ? std::to_string(seconds) + " s missing" : std::to_string(-seconds) + " s logged twice";
}

// Must match the tool's line character for character, indent included, since the text test
// compares whole lines.
std::string break_line(const Part &part)
{
    return "        break at " + part.break_at + " UTC, " + missing_text(part.missing_seconds) + ": new recording " +
           part.recording + " (" + std::to_string(part.samples) + " samples)";
}

class ZelHostSurvey : public ::testing::TestWithParam<SurveyCase> {
  protected:
    void SetUp() override
    {
        files_ = GetParam().files();
        for (const SurveyFile &file : files_)
            dir_.write(file.name, file.contents);
    }

    ToolRun import(const std::vector<std::string> &options = {}) const
    {
        std::vector<std::string> args{"import", dir_.path().string()};
        // Files are named one by one in the order of the case, and both tests rely on that order
        // or those names when they look up the report.
        for (const SurveyFile &file : files_)
            args.push_back(file.name);
        args.insert(args.end(), options.begin(), options.end());
        return run_tool(ZEL_HOST_PATH, args);
    }

    TempDir dir_;
    std::vector<SurveyFile> files_;
};

TEST_P(ZelHostSurvey, JsonListsEveryRecordingOfEachFileAndItsBreaks)
{
    const ToolRun run = import({"--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    // Fatal, because the loop below indexes the report by the position of each expected file.
    ASSERT_EQ(report["files"].size(), files_.size());
    for (std::size_t k = 0; k < files_.size(); ++k) {
        const nlohmann::json &file = report["files"][k];
        const std::vector<Part> &parts = files_[k].parts;
        ASSERT_EQ(file["file"], files_[k].name);
        EXPECT_EQ(file["recording"], parts.front().recording) << "the recording its first sample went to";
        ASSERT_EQ(file["recordings"].size(), parts.size()) << file;
        // Gathers the expected breaks apart from the parts, as the report lists them on their own.
        // The deleted line gives one entry, 2023-01-05T09:01:40Z with 1 second, and a file without
        // breaks must give an empty list.
        nlohmann::json breaks = nlohmann::json::array();
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const nlohmann::json &part = file["recordings"][p];
            EXPECT_EQ(part["how"], parts[p].how) << file;
            EXPECT_EQ(part["name"], parts[p].recording) << file;
            EXPECT_EQ(part["samples"], parts[p].samples) << file;
            if (!parts[p].break_at.empty())
                breaks.push_back({{"at", parts[p].break_at + "Z"}, {"missing_seconds", parts[p].missing_seconds}});
        }
        ASSERT_EQ(file["breaks"].size(), breaks.size()) << file;
        for (std::size_t b = 0; b < breaks.size(); ++b) {
            EXPECT_EQ(file["breaks"][b]["at"], breaks[b]["at"]) << file;
            EXPECT_EQ(file["breaks"][b]["missing_seconds"], breaks[b]["missing_seconds"]) << file;
        }
    }
}

TEST_P(ZelHostSurvey, TextNamesTheRecordingContinuedAndEachBreakBelowItsFile)
{
    const ToolRun run = import();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    for (const SurveyFile &file : files_) {
        // The spaces on both sides make the name match as a column of its own, not as part of a
        // longer text.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) {
            return l.find("  " + file.name + "  ") != std::string::npos;
        });
        ASSERT_NE(line, lines.end()) << file.name << " missing from\n" << run.out;
        const Part &first = file.parts.front();
        // Looks only at how the file's first sample was placed; anything other than "continued"
        // must read as a new recording.
        EXPECT_NE(line->find(first.how == "continued" ? "continues " + first.recording : "new recording"),
                  std::string::npos)
            << *line;
        // Break lines must follow directly below the file's line, one for each break and in order,
        // so `next` moves on only when a break is expected.
        auto next = line + 1;
        for (const Part &part : file.parts)
            if (!part.break_at.empty()) {
                ASSERT_NE(next, lines.end()) << run.out;
                EXPECT_EQ(*next++, break_line(part));
            }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// case names must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ZelHostSurvey, ::testing::ValuesIn(survey_cases),
                         [](const ::testing::TestParamInfo<SurveyCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test

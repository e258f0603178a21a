// lemi-synth run as a user runs it: surveys whose files join without a gap whatever their
// number a day, refusals that name the problem and write nothing, and its version.
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// A folder that does not exist sets error and counts as 0 entries instead of throwing; the refusal
// test relies on this. Subfolders are counted as one entry and not entered.
std::size_t entries_in(const fs::path &folder)
{
    std::error_code error;
    std::size_t count = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; ++it)
        ++count;
    return count;
}

// One case of the survey test: options are appended after the target folder, and files is both the
// expected number of directory entries and the expected number of output lines.
struct SurveyCase {
    const char *name;
    std::vector<std::string> options;
    std::size_t files;
};

// gtest calls this to show the parameter in its messages; otherwise it would dump the bytes of the
// struct.
void PrintTo(const SurveyCase &c, std::ostream *out)
{
    *out << c.name;
}

class LemiSynthSurvey : public ::testing::TestWithParam<SurveyCase> {};

// However a day is split, the plug-in finds one recording of exactly a day per logger.
TEST_P(LemiSynthSurvey, FilesOfADayJoinIntoOneRecordingOfADay)
{
    const TempDir dir;
    const fs::path survey = dir.path() / "survey";
    std::vector<std::string> args{"survey", survey.string()};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolRun written = run_tool(LEMI_SYNTH_PATH, args);
    // Fatal, since importing an incomplete survey would only add misleading failures.
    ASSERT_EQ(written.exit_code, 0) << written.err;
    EXPECT_EQ(entries_in(survey), GetParam().files);
    EXPECT_EQ(lines_of(written.out).size(), GetParam().files) << "one line per file written";

    const ToolRun imported = run_tool(ZEL_HOST_PATH, {"import", "--json", survey.string()});
    ASSERT_EQ(imported.exit_code, 0) << imported.out << imported.err;
    const nlohmann::json report = nlohmann::json::parse(imported.out);
    ASSERT_EQ(report["recordings"].size(), 1u) << imported.out;
    // One sample per second for 24 hours is 86400, so a second lost or counted twice where two
    // files meet changes this number.
    EXPECT_EQ(report["recordings"][0]["samples"], 86400);
    EXPECT_EQ(report["recordings"][0]["start"], "2023-01-05T08:00:00Z");
}

// Each case must leave a single logger, because the test expects one recording. The split into
// sevenths is uneven on purpose of the check: 86400 / 7 is not whole, so the seven files cannot
// all hold the same whole number of seconds.
const SurveyCase survey_cases[] = {
    // 900 s is not a whole number of 16-second records: the files alternate 896 and 912 s.
    {"lemi417_quarter_hours", {"--lemi417", "1", "--files-per-day", "96"}, 96},
    {"lemi424_minutes", {"--lemi417", "0", "--lemi424", "--files-per-day", "1440"}, 1440},
    {"lemi424_sevenths", {"--lemi417", "0", "--lemi424", "--files-per-day", "7"}, 7},
};

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Splits, LemiSynthSurvey, ::testing::ValuesIn(survey_cases),
                         [](const ::testing::TestParamInfo<SurveyCase> &info) { return std::string(info.param.name); });

// The message is searched for within the single line of standard error, so a case may give just
// the part that matters.
struct RefusalCase {
    const char *name;
    std::vector<std::string> args; // {dir} is the folder to write into
    const char *message;
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class LemiSynthRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LemiSynthRefusal, NamesTheProblemAndWritesNothing)
{
    const TempDir dir;
    const fs::path target = dir.path() / "out";
    std::vector<std::string> args;
    // Only an argument that equals {dir} as a whole is replaced; the target folder itself is not
    // created here.
    for (const std::string &arg : GetParam().args)
        args.push_back(arg == "{dir}" ? target.string() : arg);
    const ToolRun run = run_tool(LEMI_SYNTH_PATH, args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // Passes both when the folder was never created and when it was left empty.
    EXPECT_EQ(entries_in(target), 0u);
}

// File numbers keep two digits, so number 101 would get the same ending as number 1, and 1440
// files a day cannot all have different LEMI-417 names.
const RefusalCase refusal_cases[] = {
    {"lemi417_names_repeat", {"survey", "{dir}", "--files-per-day", "1440"},
     "lemi-synth: two files would be named L011_230105.b01: LEMI-417 names hold the station, the day and a "
     "two-digit file number, so a station has at most 100 files a day"},
    {"lemi424_names_repeat",
     {"survey", "{dir}", "--lemi417", "0", "--lemi424", "--days", "1", "--files-per-day", "1440", "--overlap", "3600"},
     "LEMI-424 names hold the start to the minute"},
    {"lemi424_station", {"file", "{dir}", "--logger", "424", "--station", "3"},
     "lemi-synth: --station: LEMI-424 files carry no station number; name the station when importing them "
     "(zel-host import --station NAME)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LemiSynthRefusal, ::testing::ValuesIn(refusal_cases),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(ToolVersions, BothToolsStartWithTheirNameAndVersion)
{
    const ToolRun synth = run_tool(LEMI_SYNTH_PATH, {"--version"});
    EXPECT_EQ(synth.exit_code, 0);
    // The version macro must be a string literal, as it is joined to its neighbours at compile
    // time. Here the whole output has to match, while for zel-host only the first line counts.
    EXPECT_EQ(synth.out, "lemi-synth " ZEL_PROJECT_VERSION "\n");
    const ToolRun host = run_tool(ZEL_HOST_PATH, {"--version"});
    EXPECT_EQ(host.exit_code, 0);
    EXPECT_EQ(lines_of(host.out).front(), "zel-host " ZEL_PROJECT_VERSION);
}

} // namespace
} // namespace lemi::test

// zel-host's miniSEED files, written as a user asks for them: every record read back by the
// suite's own reader of the fixed header and blockette 1000, every sample by libmseed's reader,
// bit for bit the float32 of the physical rule applied to what the plug-in delivered.
#include "lemi-synth/synth.h"
#include "support/temp_dir.h"
#include "tools/example_folder.h"
#include "tools/exchange_checks.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <set>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t eight_o_clock = 1672905600; // 2023-01-05T08:00:00
constexpr std::int64_t day = 86400;

ToolRun import_to_mseed(const fs::path &dir, const fs::path &out, const std::vector<std::string> &options = {})
{
    std::vector<std::string> args{"import", dir.string(), "--out", (out / "bin").string(), "--mseed",
                                  (out / "ms").string()};
    args.insert(args.end(), options.begin(), options.end());
    return run_tool(ZEL_HOST_PATH, args);
}

std::set<fs::path> files_in(const fs::path &folder)
{
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

// Each recording's NAME.mseed beside its NAME.bin, the station its own unless codes name one.
void expect_every_recording(const fs::path &out, const StreamCodes &codes, bool electric = true)
{
    const std::set<fs::path> bins = files_in(out / "bin");
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(files_in(out / "ms").size(), bins.size());
    for (const fs::path &bin : bins) {
        const Delivered recording = delivered_from(bin);
        StreamCodes named = codes;
        if (named.station.empty())
            named.station = recording.header.station;
        expect_mseed_file(out / "ms" / bin.filename().replace_extension(".mseed"), recording, named, electric);
    }
}

TEST(ZelHostMseed, ExamplesAndRealExcerptsHoldThePhysicalValues)
{
    const ExampleFolder examples;
    struct Case {
        const char *name;
        fs::path folder;
        int exit_code;
    };
    for (const Case &c : {Case{"examples", examples.dir.path(), 3}, Case{"real excerpts", ZEL_REALDATA_DIR, 0}}) {
        SCOPED_TRACE(c.name);
        const TempDir out;
        const ToolRun run = import_to_mseed(c.folder, out.path());
        ASSERT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
        expect_every_recording(out.path(), {});
    }
}

TEST(ZelHostMseed, ThirtyDaysOfLemi417InThousandsOfRecordsPerChannel)
{
    const TempDir dir;
    synth::LoggerFile file;
    file.station.number = 21;
    file.start = eight_o_clock;
    file.seconds = 30 * day;
    fs::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", file);
    const ToolRun run = import_to_mseed(dir.path() / "in", dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    expect_every_recording(dir.path(), {});
    const std::vector<ChannelRun> runs = channel_runs(record_heads(*files_in(dir.path() / "ms").begin()));
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_GT(runs.front().records.size(), 2500u);
}

// Recordings whose first and last seconds fall anywhere in a miniSEED record, or in a logger's
// record, and one whose LEMI-424 lines have no electric fields.
TEST(ZelHostMseed, RecordingsStartAndEndWhereverTheirSamplesDo)
{
    struct Case {
        const char *name;
        synth::Logger logger;
        std::int64_t start;
        std::int64_t seconds;
        synth::Damage damage = synth::Damage::none;
        int fields = 24;
        std::vector<std::string> options = {};
        StreamCodes codes = {};
    };
    const Case cases[] = {
        {"LEMI-417 cut off inside a logger record", synth::Logger::lemi417, eight_o_clock + 7, 5000,
         synth::Damage::power_loss},
        {"LEMI-424 one second past a full record", synth::Logger::lemi424, eight_o_clock + 3, 1011},
        {"LEMI-424 of a single second", synth::Logger::lemi424, eight_o_clock + 59, 1},
        {"LEMI-424 of 11 fields, no electric channels", synth::Logger::lemi424, eight_o_clock, 2500,
         synth::Damage::none, 11},
        {"codes named on the command line", synth::Logger::lemi417, eight_o_clock, 1200, synth::Damage::none, 24,
         {"--station", "MT01", "--network", "ZZ", "--location", ""}, {"ZZ", "MT01", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        synth::LoggerFile file;
        file.logger = c.logger;
        file.station.number = 5;
        file.start = c.start;
        file.seconds = c.seconds;
        file.damage = c.damage;
        file.lemi424_fields = c.fields;
        fs::create_directory(dir.path() / "in");
        synth::write_recording_file(dir.path() / "in", file);
        const ToolRun run = import_to_mseed(dir.path() / "in", dir.path(), c.options);
        ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
        expect_every_recording(dir.path(), c.codes, c.fields >= 15);
    }
}

} // namespace
} // namespace lemi::test

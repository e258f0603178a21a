// zel-host's miniSEED files, written as a user asks for them: every record read back by the
// suite's own reader of the fixed header and blockette 1000, every sample by libmseed's reader,
// bit for bit the float32 of the physical rule applied to what the plug-in delivered.
#include "lemi-synth/synth.h"
#include "support/lemi_fixtures.h"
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

// The header block holds 0 for a start before 1970 and only the low 32 bits of one after 2106;
// the streams, day files and station epochs start when the logger says, and days before 1970
// end at their own midnight.
TEST(ZelHostMseed, StartsTheHeaderBlockCannotHoldAreKeptInFull)
{
    struct Case {
        const char *name;
        CivilTime start;
        const char *start_date;
        std::vector<std::pair<std::string, std::int64_t>> day_files; // under ROOT, and their first second
    };
    const Case cases[] = {
        {"across the last midnight before 1970",
         {1969, 12, 31, 23, 59, 30},
         "1969-12-31T23:59:30Z",
         {{"1969/XX/0/LFN.D/XX.0.00.LFN.D.1969.365", -30}, {"1970/XX/0/LFN.D/XX.0.00.LFN.D.1970.001", 0}}},
        {"after 2106",
         {2107, 1, 1, 0, 0, 0},
         "2107-01-01T00:00:00Z",
         {{"2107/XX/0/LFN.D/XX.0.00.LFN.D.2107.001", 4323283200}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::int64_t start = seconds_of(c.start);
        fs::create_directory(dir.path() / "in");
        dir.write("in/site.txt", lemi424_text({.start = c.start, .lines = 60}));
        const ToolRun run = import_to_mseed(dir.path() / "in", dir.path(),
                                            {"--sds", (dir.path() / "sds").string(), "--stationxml",
                                             (dir.path() / "st.xml").string(), "--all-files"});
        ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
        const std::set<fs::path> mseed = files_in(dir.path() / "ms");
        ASSERT_EQ(mseed.size(), 1u);
        for (const ChannelRun &channel : channel_runs(record_heads(*mseed.begin())))
            expect_records(channel, {.station = "0"}, start, 60);
        for (const auto &[day_file, first] : c.day_files) {
            const std::vector<RecordHead> heads = record_heads(dir.path() / "sds" / day_file);
            ASSERT_FALSE(heads.empty()) << day_file;
            EXPECT_EQ(heads.front().start, first) << day_file;
        }
        const std::string epoch = "startDate=\"" + std::string(c.start_date) + "\"";
        EXPECT_NE(file_text(dir.path() / "st.xml").find(epoch), std::string::npos) << epoch;
    }
}

} // namespace
} // namespace lemi::test

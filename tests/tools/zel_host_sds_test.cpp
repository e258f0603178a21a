// zel-host's SDS archive: day files split at midnight UTC, appended to where the new seconds
// follow what a file holds, left exactly as they were where they would overlap it.
#include "lemi-synth/synth.h"
#include "support/temp_dir.h"
#include "tools/exchange_checks.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <map>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// Runs zel-host on synthetic logger files and reads back the day files it leaves in a temporary
// archive, one for each channel and day. An ArchivedFile holds a logger file together with its raw
// output, so the samples in the archive can be compared with what the plug-in delivered for the
// same seconds. An import has to run before its raw output is read. Where an import must be
// refused, a snapshot of the archive taken beforehand shows whether a day file was touched.
constexpr std::int64_t eight_o_clock = 1672905600; // 2023-01-05T08:00:00

// Two snapshots compare equal only if no file was added, removed or altered by a single byte. The
// keys include root, so only snapshots of the same archive can be compared.
std::map<fs::path, std::string> archive_contents(const fs::path &root)
{
    std::map<fs::path, std::string> contents;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            contents[entry.path()] = file_text(entry.path());
    return contents;
}

// One logger file in a folder of its own, imported into the archive with its raw output beside;
// --force lets the raw output be written again, and leaves the archive's day files alone.
struct ArchivedFile {
    // Owns both the logger file and the raw output, which are gone once this object is destroyed;
    // the archive lies elsewhere, so several of these can feed one.
    TempDir dir;
    synth::LoggerFile file;

    explicit ArchivedFile(const synth::LoggerFile &logger_file) : file(logger_file)
    {
        fs::create_directory(dir.path() / "in");
        synth::write_recording_file(dir.path() / "in", file);
    }
    ToolRun import_into(const fs::path &root) const
    {
        return run_tool(ZEL_HOST_PATH, {"import", (dir.path() / "in").string(), "--sds", root.string(), "--out",
                                        (dir.path() / "bin").string(), "--force"});
    }
    // Returns at the first entry, which is enough because one logger file gives one recording
    // here. With an empty folder the test is marked as failed and an empty recording returned,
    // since gtest's ASSERT macros cannot be used in a function that returns a value.
    Delivered delivered() const
    {
        for (const fs::directory_entry &entry : fs::directory_iterator(dir.path() / "bin"))
            return delivered_from(entry.path());
        ADD_FAILURE() << "no recording written";
        return {};
    }
};

synth::LoggerFile logger_file(synth::Logger logger, int station, std::int64_t start, std::int64_t seconds)
{
    synth::LoggerFile file;
    file.logger = logger;
    file.station.number = station;
    file.start = start;
    file.seconds = seconds;
    return file;
}

TEST(ZelHostSds, ARecordingAcrossMidnightIsSplitIntoTheDayFilesOfBothDays)
{
    constexpr std::int64_t new_year = 1672531200; // 2023-01-01T00:00:00
    constexpr std::int64_t before = 5400;          // from 22:30:00 on the last day of 2022
    // 5400 s on either side of midnight: 10800 s in all, from 22:30:00 to 01:30:00, so both days
    // get the same number of seconds.
    const ArchivedFile night(logger_file(synth::Logger::lemi424, 0, new_year - before, 2 * before));
    const TempDir archive;
    const ToolRun run = night.import_into(archive.path());
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    const Delivered recording = night.delivered();
    const StreamCodes codes{"XX", "0", "00"};
    // Two day files per channel and nothing else, so a stray file anywhere in the archive fails
    // here.
    EXPECT_EQ(archive_contents(archive.path()).size(), 2 * channel_codes(true).size());
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string channel = channel_codes(true)[k];
        SCOPED_TRACE(channel);
        const fs::path folder = fs::path("XX") / "0" / (channel + ".D");
        const fs::path last_day = archive.path() / "2022" / folder / ("XX.0.00." + channel + ".D.2022.365");
        const fs::path first_day = archive.path() / "2023" / folder / ("XX.0.00." + channel + ".D.2023.001");
        struct Day {
            fs::path path;
            // Picks the half to compare: 0 for the old year's file, 5400 for the new year's. It
            // shifts both the expected start time and the first sample taken from the raw
            // recording.
            std::int64_t from; // seconds into the recording
        };
        for (const Day &d : {Day{last_day, 0}, Day{first_day, before}}) {
            SCOPED_TRACE(d.path.string());
            const std::vector<ChannelRun> runs = channel_runs(record_heads(d.path));
            // A day file holds one channel only, so its records must form a single run.
            ASSERT_EQ(runs.size(), 1u);
            expect_records(runs[0], codes, new_year - before + d.from, before);
            const std::vector<ChannelSamples> samples = samples_by_channel(d.path);
            ASSERT_EQ(samples.size(), 1u);
            expect_same_samples(samples[0].values, physical_column(recording, k, d.from, before), channel);
        }
    }
}

TEST(ZelHostSds, AppendsWhatFollowsAndLeavesAFileThatWouldOverlapAsItWas)
{
    const ArchivedFile morning(logger_file(synth::Logger::lemi417, 7, eight_o_clock, 3600));
    const ArchivedFile noon(logger_file(synth::Logger::lemi417, 7, eight_o_clock + 4 * 3600, 3600));
    const TempDir archive;
    // The order matters: noon can be appended because it begins three hours after morning ends.
    // The reverse order would put earlier seconds after later ones.
    for (const ArchivedFile *part : {&morning, &noon}) {
        const ToolRun run = part->import_into(archive.path());
        ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    }
    const StreamCodes codes{"XX", "7", "00"};
    const std::map<fs::path, std::string> before = archive_contents(archive.path());
    // Still seven files after two imports, because both hours fall on the same day and share its
    // files.
    ASSERT_EQ(before.size(), 7u) << "one day file per channel";
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string channel = channel_codes(true)[k];
        SCOPED_TRACE(channel);
        const fs::path day_file =
            archive.path() / "2023" / "XX" / "7" / (channel + ".D") / ("XX.7.00." + channel + ".D.2023.005");
        const std::vector<RecordHead> heads = record_heads(day_file);
        // The first record starting at 12:00:00 or later marks where the second import was
        // appended; the gap from 09:00 to 12:00 keeps the two parts apart.
        const auto noon_first = std::find_if(heads.begin(), heads.end(),
                                             [&](const RecordHead &r) { return r.start >= noon.file.start; });
        const ChannelRun morning_records{channel, {heads.begin(), noon_first}};
        const ChannelRun noon_records{channel, {noon_first, heads.end()}};
        expect_records(morning_records, codes, morning.file.start, 3600);
        // The count runs on across the append instead of starting again at 1: after 12 morning
        // records, the noon part would be expected to begin with 13.
        const int continued = static_cast<int>(morning_records.records.size()) + 1;
        expect_records(noon_records, codes, noon.file.start, 3600, continued);
        // The gap adds no filler samples, so the file's values are the morning's 3600 followed
        // directly by the noon's 3600.
        std::vector<float> expected = physical_column(morning.delivered(), k);
        const std::vector<float> after = physical_column(noon.delivered(), k);
        expected.insert(expected.end(), after.begin(), after.end());
        const std::vector<ChannelSamples> samples = samples_by_channel(day_file);
        ASSERT_EQ(samples.size(), 1u);
        expect_same_samples(samples[0].values, expected, channel);
    }

    // The same hour once more, now overlapping all seven day files. --force covers the raw output,
    // so what fails is the archive alone, with one line on standard error per channel.
    const ToolRun again = morning.import_into(archive.path());
    EXPECT_EQ(again.exit_code, 2) << again.out;
    const std::vector<std::string> problems = lines_of(again.err);
    ASSERT_EQ(problems.size(), 7u) << again.err;
    for (const std::string &problem : problems) {
        EXPECT_EQ(problem.rfind("zel-host: " + archive.path().string() + "/2023/XX/7/", 0), 0u) << problem;
        EXPECT_NE(problem.find("holds samples from 2023-01-05T08:00:00"), std::string::npos) << problem;
        EXPECT_NE(problem.find("the file is left as it was"), std::string::npos) << problem;
    }
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the binary contents of the files
    // on a mismatch.
    EXPECT_TRUE(archive_contents(archive.path()) == before) << "a day file was changed";
    EXPECT_EQ(hidden_files(archive.path()), std::vector<std::string>{});
}

// One unreadable day file costs only its own channel: the exit code is 2 with a single error line,
// yet the other six channels are archived.
TEST(ZelHostSds, ADayFileThatIsNoMiniSeedIsLeftAsItWas)
{
    const ArchivedFile morning(logger_file(synth::Logger::lemi417, 7, eight_o_clock, 600));
    const TempDir archive;
    const fs::path folder = archive.path() / "2023" / "XX" / "7" / "LFN.D";
    fs::create_directories(folder);
    const std::string notes = "not a miniSEED record, but a day file all the same\n";
    // This is the very path the import needs for channel LFN on that day, 2023.005 being 5
    // January; under another name the notes would never be met.
    archive.write("2023/XX/7/LFN.D/XX.7.00.LFN.D.2023.005", notes);
    const ToolRun run = morning.import_into(archive.path());
    EXPECT_EQ(run.exit_code, 2) << run.out;
    EXPECT_EQ(run.err.rfind("zel-host: cannot read " + (folder / "XX.7.00.LFN.D.2023.005").string() + " as miniSEED", 0),
              0u)
        << run.err;
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(file_text(folder / "XX.7.00.LFN.D.2023.005"), notes);
    // Seven is the untouched notes file plus six new day files.
    EXPECT_EQ(archive_contents(archive.path()).size(), 7u) << "the other channels' day files are written";
    EXPECT_EQ(hidden_files(archive.path()), std::vector<std::string>{});
}

} // namespace
} // namespace lemi::test

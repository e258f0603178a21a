// zel-host writes its outputs as the samples arrive: importing a month takes no more memory
// than importing a day. Its report is kept compactly and written piece by piece: a hundred
// thousand files stay within 200 MB, with the JSON report too. While the month's one file is
// read, the progress line on the terminal follows the bytes read, a few times a second.
#include "lemi-synth/synth.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace lemi::test {
namespace {

constexpr std::int64_t day = 86400;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

struct TimedRun {
    ToolRun run;
    double seconds = 0.0;
};

// outputs: options, each folder or file named below the run's own folder. Standard error is a
// terminal, as in a shell, so that the progress line is drawn.
TimedRun import_with(const std::vector<std::string> &outputs, std::int64_t seconds)
{
    const TempDir dir;
    synth::LoggerFile file;
    file.station.number = 21;
    file.start = 1672531200; // 2023-01-01T00:00:00
    file.seconds = seconds;
    std::filesystem::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", file);
    const std::string out = dir.path().string();
    std::vector<std::string> args{"import", out + "/in"};
    for (std::size_t k = 0; k < outputs.size(); ++k)
        args.push_back(k % 2 == 0 ? outputs[k] : out + "/" + outputs[k]);
    const auto started = std::chrono::steady_clock::now();
    TimedRun timed{run_tool(ZEL_HOST_PATH, args, StandardError::terminal)};
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return timed;
}

void expect_a_month_like_a_day(const ToolRun &one_day, const ToolRun &thirty_days)
{
    ASSERT_EQ(one_day.exit_code, 0) << one_day.err;
    ASSERT_EQ(thirty_days.exit_code, 0) << thirty_days.err;
    ASSERT_NE(thirty_days.out.find("2592000 samples"), std::string::npos) << thirty_days.out;
    // Keeping the month's samples would take 2,592,000 x 7 x 4 bytes, some 70 MiB more.
    EXPECT_LT(thirty_days.peak_memory_kib, 64 * 1024);
    EXPECT_LT(thirty_days.peak_memory_kib, one_day.peak_memory_kib + 8 * 1024)
        << "one day: " << one_day.peak_memory_kib << " KiB, thirty days: " << thirty_days.peak_memory_kib << " KiB";
}

struct ProgressDraw {
    int files_done = 0;
    double megabytes = 0.0;
    double total_megabytes = 0.0;
};

// The states the progress line was drawn in, in order.
std::vector<ProgressDraw> progress_draws(const std::string &terminal)
{
    std::vector<ProgressDraw> draws;
    for (std::size_t at = terminal.find("importing: "); at != std::string::npos;
         at = terminal.find("importing: ", at + 1)) {
        ProgressDraw draw;
        if (std::sscanf(terminal.c_str() + at, "importing: %d/%*d files, %lf of %lf MB", &draw.files_done,
                        &draw.megabytes, &draw.total_megabytes) == 3)
            draws.push_back(draw);
    }
    return draws;
}

// A day and a month with the .bin, CSV and plot outputs, for their memory and their progress.
class ZelHostMonth : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        const std::vector<std::string> every_output{"--out", "bin", "--csv", "csv", "--plot", "png"};
        one_day_ = import_with(every_output, day);
        thirty_days_ = import_with(every_output, 30 * day);
    }

    static inline TimedRun one_day_;
    static inline TimedRun thirty_days_;
};

TEST_F(ZelHostMonth, WithEveryOutputTakesNoMoreMemoryThanADay)
{
    expect_a_month_like_a_day(one_day_.run, thirty_days_.run);
}

TEST_F(ZelHostMonth, ProgressFollowsTheBytesReadWithinTheFile)
{
    ASSERT_EQ(thirty_days_.run.exit_code, 0) << thirty_days_.run.err;
    const std::vector<ProgressDraw> draws = progress_draws(thirty_days_.run.err);
    ASSERT_GE(draws.size(), 2u) << thirty_days_.run.err;
    double before = 0.0;
    int within_the_file = 0;
    for (const ProgressDraw &draw : draws) {
        EXPECT_GE(draw.megabytes, before) << "the bytes read only grow";
        before = draw.megabytes;
        within_the_file += draw.files_done == 0 && draw.megabytes > 0.0 ? 1 : 0;
    }
    EXPECT_GE(within_the_file, 1) << thirty_days_.run.err;
    EXPECT_EQ(draws.back().files_done, 1);
    EXPECT_EQ(draws.back().megabytes, draws.back().total_megabytes);
    // Four times a second, besides the first and the last state.
    EXPECT_LE(static_cast<double>(draws.size()), 2.0 + 4.0 * thirty_days_.seconds + 1.0)
        << draws.size() << " draws in " << thirty_days_.seconds << " s";
}

TEST(ZelHostMemory, AMonthOfMiniSeedSdsAndStationXmlTakesNoMoreThanADay)
{
    // AddressSanitizer keeps freed memory in quarantine, and a month opens thirty times the day
    // files of a day: its peak counts that, not what zel-host holds.
    if (address_sanitizer)
        GTEST_SKIP() << "peak memory under AddressSanitizer includes its quarantine of freed memory";
    const std::vector<std::string> exchange{"--mseed", "ms", "--sds", "sds", "--stationxml", "st.xml"};
    expect_a_month_like_a_day(import_with(exchange, day).run, import_with(exchange, 30 * day).run);
}

// The last bytes of a file, to see that a report too large to read whole came to its end.
std::string tail_of(const std::filesystem::path &path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::size_t>(in.tellg());
    const std::size_t length = std::min(size, count);
    in.seekg(static_cast<std::streamoff>(size - length));
    std::string tail(length, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(length));
    return tail;
}

TEST(ZelHostMemory, AHundredThousandFilesWithAndWithoutJson)
{
    // Under AddressSanitizer every allocation grows and freed memory waits in quarantine.
    if (address_sanitizer)
        GTEST_SKIP() << "memory is measured in the build without sanitizers";
    constexpr int file_count = 100000;
    const TempDir dir;
    const std::filesystem::path in = dir.path() / "in";
    std::filesystem::create_directory(in);
    // Two lines each, 3 s apart: every file its own recording, the most a report keeps per name.
    const CivilTime first{2023, 1, 5, 0, 0, 0};
    for (int k = 0; k < file_count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "2%011d.txt", k);
        std::ofstream(in / name, std::ios::binary)
            << lemi424_text({.start = later(first, 3 * static_cast<std::int64_t>(k)), .lines = 2});
    }
    const std::filesystem::path report = dir.path() / "report";
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"import", in.string()};
        if (json)
            args.push_back("--json");
        const ToolRun run = run_tool_into(report, ZEL_HOST_PATH, args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_LT(run.peak_memory_kib, 200 * 1024) << (json ? "with --json" : "without --json");
        const std::string ending = json ? "\"warnings\": []\n}\n" : "Import finished: 100000 files read.\n";
        EXPECT_NE(tail_of(report, 64).find(ending), std::string::npos) << tail_of(report, 200);
    }
}

} // namespace
} // namespace lemi::test

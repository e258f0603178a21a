// zel-host writes its outputs as the samples arrive: importing a month takes no more memory
// than importing a day. While the month's one file is read, the progress line on the terminal
// follows the bytes read, a few times a second.
#include "lemi-synth/synth.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace lemi::test {
namespace {

constexpr std::int64_t day = 86400;

struct TimedRun {
    ToolRun run;
    double seconds = 0.0;
};

TimedRun import_with_every_output(std::int64_t seconds)
{
    const TempDir dir;
    synth::LoggerFile file;
    file.station.number = 21;
    file.start = 1672531200; // 2023-01-01T00:00:00
    file.seconds = seconds;
    std::filesystem::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", file);
    const std::string out = dir.path().string();
    const auto started = std::chrono::steady_clock::now();
    TimedRun timed{run_tool(ZEL_HOST_PATH,
                            {"import", out + "/in", "--out", out + "/bin", "--csv", out + "/csv", "--plot", out + "/png"},
                            StandardError::terminal)};
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return timed;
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

class ZelHostMonth : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        one_day_ = import_with_every_output(day);
        thirty_days_ = import_with_every_output(30 * day);
    }

    static inline TimedRun one_day_;
    static inline TimedRun thirty_days_;
};

TEST_F(ZelHostMonth, TakesNoMoreMemoryThanADay)
{
    const ToolRun &one_day = one_day_.run;
    const ToolRun &thirty_days = thirty_days_.run;
    ASSERT_EQ(one_day.exit_code, 0) << one_day.err;
    ASSERT_EQ(thirty_days.exit_code, 0) << thirty_days.err;
    ASSERT_NE(thirty_days.out.find("2592000 samples"), std::string::npos) << thirty_days.out;
    // Keeping the month's samples would take 2,592,000 x 7 x 4 bytes, some 70 MiB more.
    EXPECT_LT(thirty_days.peak_memory_kib, 64 * 1024);
    EXPECT_LT(thirty_days.peak_memory_kib, one_day.peak_memory_kib + 8 * 1024)
        << "one day: " << one_day.peak_memory_kib << " KiB, thirty days: " << thirty_days.peak_memory_kib << " KiB";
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

} // namespace
} // namespace lemi::test

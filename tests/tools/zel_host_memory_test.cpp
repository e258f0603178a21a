// zel-host writes its outputs as the samples arrive: importing a month takes no more memory
// than importing a day.
#include "lemi-synth/synth.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

namespace lemi::test {
namespace {

constexpr std::int64_t day = 86400;

ToolRun import_with_every_output(std::int64_t seconds)
{
    const TempDir dir;
    synth::LoggerFile file;
    file.station.number = 21;
    file.start = 1672531200; // 2023-01-01T00:00:00
    file.seconds = seconds;
    std::filesystem::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", file);
    const std::string out = dir.path().string();
    return run_tool(ZEL_HOST_PATH,
                    {"import", out + "/in", "--out", out + "/bin", "--csv", out + "/csv", "--plot", out + "/png"});
}

TEST(ZelHostMemory, AMonthWithEveryOutputTakesNoMoreThanADay)
{
    const ToolRun one_day = import_with_every_output(day);
    const ToolRun thirty_days = import_with_every_output(30 * day);
    ASSERT_EQ(one_day.exit_code, 0) << one_day.err;
    ASSERT_EQ(thirty_days.exit_code, 0) << thirty_days.err;
    ASSERT_NE(thirty_days.out.find("2592000 samples"), std::string::npos) << thirty_days.out;
    // Keeping the month's samples would take 2,592,000 x 7 x 4 bytes, some 70 MiB more.
    EXPECT_LT(thirty_days.peak_memory_kib, 64 * 1024);
    EXPECT_LT(thirty_days.peak_memory_kib, one_day.peak_memory_kib + 8 * 1024)
        << "one day: " << one_day.peak_memory_kib << " KiB, thirty days: " << thirty_days.peak_memory_kib << " KiB";
}

} // namespace
} // namespace lemi::test

// The exchange outputs are written as the samples arrive, as the others are: a month of
// miniSEED, SDS day files and StationXML takes no more memory than a day.
#include "lemi-synth/synth.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

namespace lemi::test {
namespace {

constexpr std::int64_t day = 86400;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

ToolRun import_to_exchange_formats(std::int64_t seconds)
{
    const TempDir dir;
    synth::LoggerFile file;
    file.station.number = 21;
    file.start = 1672531200; // 2023-01-01T00:00:00
    file.seconds = seconds;
    std::filesystem::create_directory(dir.path() / "in");
    synth::write_recording_file(dir.path() / "in", file);
    const std::string out = dir.path().string();
    return run_tool(ZEL_HOST_PATH, {"import", out + "/in", "--mseed", out + "/ms", "--sds", out + "/sds",
                                    "--stationxml", out + "/st.xml"});
}

TEST(ZelHostExchangeMemory, AMonthTakesNoMoreThanADay)
{
    // AddressSanitizer keeps freed memory in quarantine, and a month opens thirty times the day
    // files of a day: its peak counts that, not what zel-host holds.
    if (address_sanitizer)
        GTEST_SKIP() << "peak memory under AddressSanitizer includes its quarantine of freed memory";
    const ToolRun one_day = import_to_exchange_formats(day);
    const ToolRun thirty_days = import_to_exchange_formats(30 * day);
    ASSERT_EQ(one_day.exit_code, 0) << one_day.err;
    ASSERT_EQ(thirty_days.exit_code, 0) << thirty_days.err;
    EXPECT_NE(thirty_days.out.find("2592000 samples"), std::string::npos) << thirty_days.out;
    // Keeping the month's samples or records would take some 70 MiB more.
    EXPECT_LT(thirty_days.peak_memory_kib, 64 * 1024);
    EXPECT_LT(thirty_days.peak_memory_kib, one_day.peak_memory_kib + 8 * 1024)
        << "one day: " << one_day.peak_memory_kib << " KiB, thirty days: " << thirty_days.peak_memory_kib << " KiB";
}

} // namespace
} // namespace lemi::test

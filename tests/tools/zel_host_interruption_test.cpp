// Interrupted in the middle of an import, zel-host removes its temporary files, says so on a
// line of its own and ends with 128 plus the signal's number; the output files that carry
// their final names are whole.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

constexpr int file_count = 2000;
constexpr int lines_per_file = 3;

struct InterruptionCase {
    const char *name;
    int signal_number;
    int exit_code;
};

void PrintTo(const InterruptionCase &c, std::ostream *out)
{
    *out << c.name;
}

bool holds_temporary(const fs::path &folder)
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().front() == '.')
            return true;
    return false;
}

std::size_t line_count(const fs::path &path)
{
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

class ZelHostInterruption : public ::testing::TestWithParam<InterruptionCase> {};

TEST_P(ZelHostInterruption, RemovesTemporariesAndLeavesOnlyWholeFiles)
{
    // Each file a recording of its own, each with a line of its own on standard output: far
    // more than a pipe holds, so zel-host cannot end before the signal comes.
    const TempDir dir;
    const fs::path in = dir.path() / "in";
    fs::create_directory(in);
    for (int k = 0; k < file_count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "2%011d.txt", k);
        std::ofstream(in / name) << lemi424_text({.start = later({2023, 1, 1}, 10 * k), .lines = lines_per_file});
    }
    const fs::path bin = dir.path() / "bin";
    const fs::path csv = dir.path() / "csv";
    const fs::path ms = dir.path() / "ms";
    PausableTool tool(ZEL_HOST_PATH,
                      {"import", in.string(), "--out", bin.string(), "--csv", csv.string(), "--mseed", ms.string()},
                      StandardError::terminal);
    ASSERT_TRUE(tool.started());
    // The signal comes while zel-host is writing a recording: paused with temporaries open.
    while (tool.pause() && !(holds_temporary(bin) && holds_temporary(csv))) {
        tool.resume();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(holds_temporary(bin) && holds_temporary(csv)) << "zel-host ended before writing";

    EXPECT_EQ(tool.signal_and_wait(GetParam().signal_number), GetParam().exit_code);
    // The terminal ends each line in CR LF. The notice starts a line: after the progress line
    // was ended, or where it was removed.
    const std::string terminal = tool.terminal_text();
    const std::size_t notice = terminal.find("zel-host: interrupted: ");
    ASSERT_NE(notice, std::string::npos) << terminal;
    EXPECT_TRUE(terminal.substr(0, notice).ends_with("\r\n") || terminal.substr(0, notice).ends_with("\r\033[K"))
        << terminal;
    EXPECT_TRUE(terminal.ends_with(" files read, unfinished outputs removed\r\n")) << terminal;
    // Each file is a recording of its own, complete once the next one begins: the files read
    // are those complete, or one more when its message came before the next file began.
    const auto files_read = static_cast<std::size_t>(std::stoi(terminal.substr(notice + 23)));
    const auto whole = static_cast<std::size_t>(std::distance(fs::directory_iterator(bin), fs::directory_iterator()));
    EXPECT_GE(files_read, whole) << terminal;
    EXPECT_LE(files_read, whole + 1) << terminal;
    for (const fs::path &folder : {bin, csv, ms}) {
        EXPECT_FALSE(holds_temporary(folder)) << folder;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".bin")
                EXPECT_EQ(entry.file_size(), 2048u + lines_per_file * 7 * 4) << entry.path();
            else if (entry.path().extension() == ".mseed")
                EXPECT_EQ(entry.file_size(), 7u * 4096) << entry.path() << ": one record per channel";
            else
                EXPECT_EQ(line_count(entry.path()), 1u + lines_per_file) << entry.path();
        }
    }
}

const InterruptionCase interruption_cases[] = {
    {"ctrl_c", SIGINT, 130},
    {"terminated", SIGTERM, 143},
};

INSTANTIATE_TEST_SUITE_P(Signals, ZelHostInterruption, ::testing::ValuesIn(interruption_cases),
                         [](const ::testing::TestParamInfo<InterruptionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test

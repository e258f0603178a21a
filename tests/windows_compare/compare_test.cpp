// The Windows DLL under Wine and the Linux plug-in, given the same files and the same host
// answers, must hand their hosts byte-identical probe results, header blocks, sample blocks
// and messages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"
#include "windows/host_record.h"
#include "windows_compare/child_process.h"
#include "windows_compare/linux_session.h"
#include "windows_compare/record_difference.h"
#include "windows_compare/scenarios.h"

namespace lemi::test {

// Names the scenario in failure reports instead of dumping its bytes.
void PrintTo(const Scenario &scenario, std::ostream *out)
{
    *out << scenario.name;
}

namespace {

std::vector<std::uint8_t> read_bytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsHost, ExportsResolveUnderBothNamesAndCleanTheStack)
{
    const ProgramRun run = run_under_wine(ZEL_WINDOWS_HOST, {"check", wine_path(ZEL_WIN32_DLL)});
    EXPECT_EQ(run.exit_code, 0) << run.output;
}

class WindowsAndLinux : public testing::TestWithParam<Scenario> {};

TEST_P(WindowsAndLinux, GiveTheHostIdenticalRecords)
{
    const Scenario &scenario = GetParam();
    const TempDir folder;
    for (const FixtureFile &file : scenario.files)
        folder.write(file.name, file.bytes);
    const std::filesystem::path record_file = folder.path() / "windows.record";

    std::vector<std::string> arguments{"import", wine_path(ZEL_WIN32_DLL), wine_path(record_file),
                                       wine_path(folder.path())};
    const std::vector<std::string> options = windows_host_options(scenario);
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const FixtureFile &file : scenario.files)
        arguments.push_back(file.name);
    const ProgramRun run = run_under_wine(ZEL_WINDOWS_HOST, arguments);
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const std::vector<std::uint8_t> linux_record = linux_session_record(scenario, folder.path());
    // Every scenario delivers a recording, so equal records compare real data.
    EXPECT_GE(count_events(linux_record, host_record::put_header), 1);
    EXPECT_GE(count_events(linux_record, host_record::put_samples), 1);
    EXPECT_EQ(record_difference(read_bytes(record_file), linux_record), "");
}

INSTANTIATE_TEST_SUITE_P(Imports, WindowsAndLinux, testing::ValuesIn(comparison_scenarios()),
                         [](const testing::TestParamInfo<Scenario> &info) { return info.param.name; });

} // namespace
} // namespace lemi::test

// Bad input for the exchange outputs: a code that is no code, a folder that takes no file, an
// output that exists. Each ends zel-host with status 2 and a line naming the problem, and leaves
// nothing half-written behind.
#include "support/temp_dir.h"
#include "tools/example_folder.h"
#include "tools/exchange_checks.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// An unopened stream yields no characters, so a missing file reads as "" and fails a comparison
// with text instead of throwing. Binary mode keeps the bytes exact. Calls in this unnamed
// namespace find this function before the file_text that run_tool.h declares in lemi::test.
std::string file_text(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One command line that zel-host must refuse. The options follow "import DIR", and the message is
// matched as a part of standard error, so a row can leave out paths that differ from run to run.
struct RefusedCase {
    const char *name;
    std::vector<std::string> options; // {out} is an empty folder of the test's, {text} a file
    const char *message;
    const char *existing = nullptr; // a file in {out} before the run, which must stay as it was
};

// Names become part of the GoogleTest test names, so they must be unique and hold letters, digits
// and underscores. The blank in "0 " reaches the tool intact because run_tool uses no shell. The
// last row also asks for miniSEED, to show that one blocked output keeps the other from being
// started.
const RefusedCase refused_cases[] = {
    {"station_with_a_dash", {"--mseed", "{out}/ms", "--station", "MT-01"}, "--station: \"MT-01\" is not a station code"},
    {"station_too_long", {"--stationxml", "{out}/st.xml", "--station", "MTSTA1"},
     "--station: \"MTSTA1\" is not a station code: miniSEED and StationXML take 1 to 5 upper-case letters"},
    {"station_in_lower_case", {"--sds", "{out}/sds", "--station", "mt01"}, "--station: \"mt01\" is not a station code"},
    {"network_too_long", {"--mseed", "{out}/ms", "--network", "XYZ"}, "--network: \"XYZ\" is not a network code"},
    {"location_with_a_blank", {"--mseed", "{out}/ms", "--location", "0 "}, "--location: \"0 \" is not a location code"},
    {"mseed_folder_under_a_file", {"--mseed", "{text}/ms"}, "cannot write to the output folder"},
    {"archive_on_a_file_system_that_takes_no_file", {"--sds", "/proc/zel-host-archive"},
     "cannot write to the output folder /proc/zel-host-archive"},
    {"stationxml_under_a_file", {"--stationxml", "{text}/st.xml"}, "cannot write to the output folder"},
    {"stationxml_exists", {"--stationxml", "{out}/st.xml", "--mseed", "{out}/ms"}, "st.xml exists; not overwritten (use --force)",
     "st.xml"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase; a failure then shows the case name.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class ZelHostExchangeRefused : public ::testing::TestWithParam<RefusedCase> {
  protected:
    // The generated recordings are input that the cases share, so they are built once for the
    // suite and removed after its last case.
    static void SetUpTestSuite() { folder_ = std::make_unique<ExampleFolder>(); }
    static void TearDownTestSuite() { folder_.reset(); }

    static inline std::unique_ptr<ExampleFolder> folder_;
};

TEST_P(ZelHostExchangeRefused, BeforeAnythingIsWritten)
{
    const RefusedCase &c = GetParam();
    // Each case gets its own empty output folder, so the listing at the end shows what this run
    // left.
    const TempDir out;
    if (c.existing != nullptr)
        out.write(c.existing, "kept as it was\n");
    std::vector<std::string> args{"import", folder_->dir.path().string()};
    // The option is copied because the placeholders are replaced in place and the table is const.
    // With {out} at /tmp/x, "{out}/ms" becomes "/tmp/x/ms"; an option without a placeholder passes
    // unchanged.
    for (std::string option : c.options) {
        for (const auto &[field, value] : {std::pair<std::string, fs::path>{"{out}", out.path()},
                                           std::pair<std::string, fs::path>{"{text}", folder_->dir.path() / foreign_name}})
            if (const std::size_t at = option.find(field); at != std::string::npos)
                option.replace(at, field.size(), value.string());
        args.push_back(option);
    }
    const ToolRun run = run_tool(ZEL_HOST_PATH, args);
    EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // A result of 0 from rfind with position 0 means that the line begins with the prefix.
    EXPECT_EQ(run.err.rfind("zel-host: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Folders are listed as well as files, so even an empty "ms" folder left behind fails the
    // case. At most one name is expected, so the unspecified order of the iteration does not
    // matter.
    std::vector<std::string> left;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(out.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, c.existing != nullptr ? std::vector<std::string>{c.existing} : std::vector<std::string>{});
    // The listing compares names alone; the content shows whether the file was replaced under the
    // same name.
    if (c.existing != nullptr) {
        EXPECT_EQ(file_text(out.path() / c.existing), "kept as it was\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostExchangeRefused, ::testing::ValuesIn(refused_cases),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

// A recording's miniSEED file that exists is kept, the import goes on with the other
// recordings, and --force replaces it.
TEST(ZelHostExchangeExisting, AnExistingMiniSeedFileIsKeptWithoutForce)
{
    const ExampleFolder examples;
    const TempDir out;
    const fs::path ms = out.path() / "ms";
    fs::create_directory(ms);
    // The name must be exactly what zel-host gives this recording, or nothing would collide and
    // the run would have no reason to refuse.
    const fs::path existing = ms / "L417_12_20230105-080000.mseed";
    out.write("ms/L417_12_20230105-080000.mseed", "kept as it was\n");
    const std::vector<std::string> args{"import", examples.dir.path().string(), "--mseed", ms.string()};

    const ToolRun run = run_tool(ZEL_HOST_PATH, args);
    // The examples also hold a file that cannot be read, which alone gives status 3; the output
    // that could not be written takes precedence with 2.
    EXPECT_EQ(run.exit_code, 2) << run.out;
    EXPECT_EQ(run.err, "zel-host: " + existing.string() +
                           " exists; not overwritten (use --force); for another site, name it with --station NAME\n");
    EXPECT_EQ(file_text(existing), "kept as it was\n");
    // Every other recording of the examples gets its file.
    const std::size_t others = recordings_from_plugin(examples).size() - 1;
    EXPECT_NE(run.out.find("Wrote " + std::to_string(others) + " file(s) to " + ms.string()), std::string::npos)
        << run.out;
    EXPECT_EQ(hidden_files(out.path()), std::vector<std::string>{});

    // The same command with --force added, so the flag is the one difference between the two runs.
    std::vector<std::string> forced = args;
    forced.push_back("--force");
    const ToolRun again = run_tool(ZEL_HOST_PATH, forced);
    // With the output problem gone, the unreadable example file determines the status again: 3.
    EXPECT_EQ(again.exit_code, 3) << again.err;
    const std::vector<RecordHead> heads = record_heads(existing);
    // This must be an ASSERT, since front() on an empty vector is undefined. Parsed records with
    // station "12" prove that the planted text was replaced by the recording of that station.
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(heads.front().station, "12");
    EXPECT_EQ(hidden_files(out.path()), std::vector<std::string>{});
}

} // namespace
} // namespace lemi::test

// Recordings named by a station the user gives, so that sites whose loggers record no station
// number keep apart in one output folder; and a second site without one that is refused rather
// than written over the first.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

// Runs zel-host's import on folders built in a TempDir and checks which files come out, what they
// hold and what the tool reports. SetUp gives site1 and site2 the same start time, so only
// --station, or its absence, decides whether their output names collide. Both imports write to one
// out folder, so order matters: the first site's CSV is read into a string before the second
// import can touch it. names_in returns a set, so the order in which the directory is listed plays
// no part.
std::set<std::string> names_in(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Two LEMI-424 sites recording at the same time, and one output folder for both.
class ZelHostStation : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // File name and start time are the same for both, but the seed differs, so the samples
        // differ too. That lets a comparison of CSV texts tell which site was written.
        for (const int site : {1, 2}) {
            const std::string folder = "site" + std::to_string(site);
            fs::create_directory(root_.path() / folder);
            root_.write(folder + "/202301050800.TXT",
                        lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 5, .seed = site}));
        }
    }

    ToolRun import(const std::string &site, std::vector<std::string> options) const
    {
        std::vector<std::string> args{"import", (root_.path() / site).string(), "--csv", out().string(),
                                      "--out", out().string()};
        // The options come last, after the fixed arguments. With none given, both sites resolve to
        // the name L424_0_20230105-080000.
        args.insert(args.end(), options.begin(), options.end());
        return run_tool(ZEL_HOST_PATH, args);
    }

    fs::path out() const { return root_.path() / "out"; }

  private:
    TempDir root_;
};

TEST_F(ZelHostStation, NamedSitesKeepApartInOneFolder)
{
    ASSERT_EQ(import("site1", {"--station", "NORTH"}).exit_code, 0);
    const std::string north = file_text(out() / "L424_NORTH_20230105-080000.csv");
    const ToolRun south = import("site2", {"--station", "SOUTH", "--json"});
    ASSERT_EQ(south.exit_code, 0) << south.err;
    EXPECT_EQ(names_in(out()), (std::set<std::string>{"L424_NORTH_20230105-080000.bin", "L424_NORTH_20230105-080000.csv",
                                                      "L424_SOUTH_20230105-080000.bin", "L424_SOUTH_20230105-080000.csv"}));
    // Importing SOUTH must leave NORTH's CSV exactly as it was read before.
    EXPECT_EQ(file_text(out() / "L424_NORTH_20230105-080000.csv"), north);
    EXPECT_NE(file_text(out() / "L424_SOUTH_20230105-080000.csv"), north);
    const nlohmann::json report = nlohmann::json::parse(south.out);
    EXPECT_EQ(report["recordings"][0]["station"], "SOUTH");
    EXPECT_EQ(report["files"][0]["status"], "L424_SOUTH_20230105-080000");
    EXPECT_EQ(report["stations"][0]["station"], "SOUTH");
}

TEST_F(ZelHostStation, SecondUnnamedSiteIsRefusedUnlessForced)
{
    ASSERT_EQ(import("site1", {}).exit_code, 0);
    const fs::path csv = out() / "L424_0_20230105-080000.csv";
    const std::string first = file_text(csv);

    const ToolRun refused = import("site2", {});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("zel-host: " + csv.string() +
                               " exists; not overwritten (use --force); for another site, name it with --station NAME\n"),
              std::string::npos)
        << refused.err;
    // A refusal must leave the first site's data alone, not merely return status 2.
    EXPECT_EQ(file_text(csv), first);

    ASSERT_EQ(import("site2", {"--force"}).exit_code, 0);
    EXPECT_NE(file_text(csv), first);
    // Still two files: --force replaces the first site's output and adds nothing under another
    // name.
    EXPECT_EQ(names_in(out()).size(), 2u);
}

TEST(ZelHostStationOfLemi417, TakesThePlaceOfTheRecordedNumber)
{
    const TempDir dir;
    // Both the file name and its contents give station 12, so SITE7 in the output can only have
    // come from the option.
    dir.write("L012_230105.b01", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", dir.path().string(), "--station", "SITE7"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\"L417_SITE7_20230105-080000\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nSITE7    LEMI-417  "), std::string::npos) << run.out;
}

} // namespace
} // namespace lemi::test

// A file the plug-in could not read is named with the reason zel-host finds when it looks at
// the file itself, by import and probe alike, which then end with status 3.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

constexpr const char *unprivileged = "/usr/bin/setpriv";

struct Unreadable {
    std::string name;
    const char *reason;
};

std::string too_long_a_path()
{
    std::string name;
    while (name.size() < 4100)
        name += "folder/";
    return name + "L027_230105.b01";
}

const Unreadable unreadable_files[] = {
    {"L020_230105.b01", "no such file"},
    {"L021_230105.b01", "not a regular file"},        // a directory
    {"L022_230105.b01", "not a regular file"},        // a FIFO, which must not block
    {"L023_230105.b01", "not a LEMI recording"},      // too short for a record head
    {"L024_230105.b01", "permission denied"},         // no read permission
    {"locked/L025_230105.b01", "permission denied"},  // in a folder that cannot be searched
    {"L026_230105.b01/x.b01", "no such file"},        // under a name that is a file
    {too_long_a_path(), "path too long"},              // longer than any path the system opens
};

// Root reads any file whatever its permissions, so as root zel-host runs as nobody.
ToolRun run_without_privileges(const std::vector<std::string> &args)
{
    if (geteuid() != 0)
        return run_tool(ZEL_HOST_PATH, args);
    std::vector<std::string> wrapped{"--reuid=65534", "--regid=65534", "--clear-groups", ZEL_HOST_PATH};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return run_tool(unprivileged, wrapped);
}

// Files that cannot be read, of every kind, beside one that can, in a folder of their own.
class ZelHostUnreadable : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (geteuid() == 0 && access(unprivileged, X_OK) != 0)
            GTEST_SKIP() << "running as root without " << unprivileged << " to drop privileges";
        const fs::path folder = dir_.path();
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        dir_.write("L012_230105.b01", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
        fs::create_directory(folder / "L021_230105.b01");
        ASSERT_EQ(mkfifo((folder / "L022_230105.b01").c_str(), 0644), 0);
        dir_.write("L023_230105.b01", "0123456789");
        dir_.write("L024_230105.b01", lemi417_bytes({.station = 24, .start = {2023, 1, 5, 8, 0, 0}}));
        fs::permissions(folder / "L024_230105.b01", fs::perms::none);
        fs::create_directory(folder / "locked");
        dir_.write("locked/L025_230105.b01", lemi417_bytes({.station = 25, .start = {2023, 1, 5, 8, 0, 0}}));
        fs::permissions(folder / "locked", fs::perms::none);
        dir_.write("L026_230105.b01", "a file, not a folder");
    }

    void TearDown() override { fs::permissions(dir_.path() / "locked", fs::perms::owner_all, ignored_); }

    const fs::path &folder() const { return dir_.path(); }

  private:
    TempDir dir_;
    std::error_code ignored_;
};

TEST_F(ZelHostUnreadable, EachFileNotReadIsNamedWithWhatTheHostFound)
{
    std::vector<std::string> args{"import", "--json", folder().string(), "L012_230105.b01"};
    for (const Unreadable &file : unreadable_files)
        args.push_back(file.name);
    const ToolRun run = run_without_privileges(args);

    ASSERT_EQ(run.exit_code, 3) << run.out << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    std::map<std::string, nlohmann::json> lines;
    for (const nlohmann::json &line : report["files"])
        lines[line["file"].get<std::string>()] = line;
    EXPECT_EQ(lines["L012_230105.b01"]["outcome"], std::string("new recording"));
    for (const Unreadable &file : unreadable_files) {
        EXPECT_EQ(lines[file.name]["outcome"], std::string("not read")) << file.name;
        EXPECT_EQ(lines[file.name]["reason"], std::string(file.reason)) << file.name;
    }
}

// The probe says why in import's words, and its exit status tells that a file was no recording.
TEST_F(ZelHostUnreadable, ProbeGivesTheSameReasons)
{
    std::vector<std::pair<std::string, std::string>> expected{{"/dev/null", "not a regular file"},
                                                              {folder().string(), "not a regular file"}};
    for (const Unreadable &file : unreadable_files)
        expected.emplace_back((folder() / file.name).string(), file.reason);
    std::vector<std::string> args{"probe"};
    for (const auto &[path, reason] : expected)
        args.push_back(path);
    const ToolRun run = run_without_privileges(args);
    EXPECT_EQ(run.exit_code, 3) << run.out << run.err;
    for (const auto &[path, reason] : expected) {
        const std::vector<std::string> lines = lines_of(run.out);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string &l) { return l.rfind(path + " ", 0) == 0; });
        ASSERT_NE(line, lines.end()) << path << " missing from\n" << run.out;
        EXPECT_TRUE(line->ends_with("  " + reason)) << *line;
        EXPECT_NE(line->find(" no "), std::string::npos) << *line;
    }

    const ToolRun recording = run_without_privileges({"probe", (folder() / "L012_230105.b01").string()});
    EXPECT_EQ(recording.exit_code, 0) << recording.out;
}

} // namespace
} // namespace lemi::test

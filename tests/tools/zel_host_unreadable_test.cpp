// A file the plug-in could not read is named with the reason zel-host finds when it looks at
// the file itself, and the import ends with status 3.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Root reads any file whatever its permissions, so as root the import runs as nobody.
ToolRun import_without_privileges(const std::vector<std::string> &args)
{
    if (geteuid() != 0)
        return run_tool(ZEL_HOST_PATH, args);
    std::vector<std::string> wrapped{"--reuid=65534", "--regid=65534", "--clear-groups", ZEL_HOST_PATH};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return run_tool(unprivileged, wrapped);
}

TEST(ZelHostUnreadable, EachFileNotReadIsNamedWithWhatTheHostFound)
{
    if (geteuid() == 0 && access(unprivileged, X_OK) != 0)
        GTEST_SKIP() << "running as root without " << unprivileged << " to drop privileges";
    const TempDir dir;
    const fs::path folder = dir.path();
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    dir.write("L012_230105.b01", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
    fs::create_directory(folder / "L021_230105.b01");
    ASSERT_EQ(mkfifo((folder / "L022_230105.b01").c_str(), 0644), 0);
    dir.write("L023_230105.b01", "0123456789");
    dir.write("L024_230105.b01", lemi417_bytes({.station = 24, .start = {2023, 1, 5, 8, 0, 0}}));
    fs::permissions(folder / "L024_230105.b01", fs::perms::none);
    fs::create_directory(folder / "locked");
    dir.write("locked/L025_230105.b01", lemi417_bytes({.station = 25, .start = {2023, 1, 5, 8, 0, 0}}));
    fs::permissions(folder / "locked", fs::perms::none);
    dir.write("L026_230105.b01", "a file, not a folder");

    std::vector<std::string> args{"import", "--json", folder.string(), "L012_230105.b01"};
    for (const Unreadable &file : unreadable_files)
        args.push_back(file.name);
    const ToolRun run = import_without_privileges(args);
    fs::permissions(folder / "locked", fs::perms::owner_all);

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

} // namespace
} // namespace lemi::test

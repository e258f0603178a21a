// Which files zel-host offers the plug-in: by the plug-in's filter, every regular file, or the
// subfolders too, with every entry left out named; and the paths a user types, relative to the
// current folder, absolute, or a single file in place of the folder.
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

namespace lemi::test {
namespace {

namespace fs = std::filesystem;

using Names = std::set<std::string>;

// Runs zel-host on small folders and checks which files it offered, taken from its JSON report,
// and what it tells the user, taken from its text output or standard error. The listing cases run
// the same import twice, first for the text lines and then with --json for the exact set of names.
// The path cases run once each, and only those expected to get as far as an import ask for JSON.
// File names are compared as sets, so neither their order nor a repeated name is noticed.
Names offered_files(const nlohmann::json &report)
{
    Names names;
    for (const nlohmann::json &file : report["files"])
        names.insert(file["file"].get<std::string>());
    return names;
}

// A card as a user copies it: logger files under names of their own, notes, a data subfolder.
void write_card(const TempDir &root)
{
    fs::create_directories(root.path() / "card/DATA0110/deeper");
    // None of the four names directly in card fits the plug-in's filter, although three of the
    // files hold LEMI data. That is why --all-files finds three recordings, while notes.md is
    // offered but cannot be read.
    root.write("card/site01_day1.TXT", lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 3}));
    root.write("card/example_lemi.txt", lemi424_text({.start = {2023, 1, 6, 8, 0, 0}, .lines = 3}));
    root.write("card/station12.bin", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
    root.write("card/notes.md", "station 12 moved 5 m north\n");
    // This name and the one in deeper do fit the filter, so --recursive alone reaches two readable
    // files and exits with 0.
    root.write("card/DATA0110/L047_230105.b01", lemi417_bytes({.station = 47, .start = {2023, 1, 5, 8, 0, 0}}));
    root.write("card/DATA0110/deeper/L048_230105.b01", lemi417_bytes({.station = 48, .start = {2023, 1, 5, 8, 0, 0}}));
}

struct ListingCase {
    const char *name;
    std::vector<std::string> options;
    // 3 both when nothing was offered and when an offered file could not be read, as with notes.md
    // under --all-files.
    int exit_code;
    Names offered;
    std::vector<std::string> lines; // each a whole line of the text report
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListingCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ListingCase &c, std::ostream *out)
{
    *out << c.name;
}

// Only the first three names are listed, in sorted order; the fourth, station12.bin, is covered by
// the count and the dots.
const char *const unfit_names = "Left out: 4 name(s) that do not fit the plug-in's filter L*_*.b?? 2???????????.txt "
                                "(example_lemi.txt, notes.md, site01_day1.TXT, ...); --all-files offers every regular file";
// Counts 1 although the card has two subfolders: deeper lies inside DATA0110, which was not
// searched.
const char *const subfolder_not_searched =
    "Left out: 1 subfolder(s), not searched (DATA0110); --recursive searches subfolders";
const Names card_files{"example_lemi.txt", "notes.md", "site01_day1.TXT", "station12.bin"};
// Files in subfolders are named by their path relative to card, with forward slashes.
const Names data_files{"DATA0110/L047_230105.b01", "DATA0110/deeper/L048_230105.b01"};

// Takes a by value, so the set being extended is a copy and card_files stays as it is for the
// other cases.
Names both(Names a, const Names &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Has to stay below the sets and strings it copies, because globals in one source file are
// initialised in the order they are defined. With both options six files are offered and five
// become recordings; notes.md accounts for the difference and for the exit code 3.
const ListingCase listing_cases[] = {
    {"by_filter", {}, 3, {}, {unfit_names, subfolder_not_searched, "Nothing imported: no file of card was offered to the plug-in."}},
    {"all_files", {"--all-files"}, 3, card_files, {subfolder_not_searched, "Recordings (3)"}},
    {"recursive", {"--recursive"}, 0, data_files, {unfit_names, "Recordings (2)"}},
    {"recursive_all_files", {"--recursive", "--all-files"}, 3, both(card_files, data_files), {"Recordings (5)"}},
    {"output_folder_inside",
     {"--recursive", "--csv", "card/csv"},
     0,
     data_files,
     {unfit_names, "Left out: 1 output(s) of this import (csv)"}},
};

class ZelHostListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ZelHostListing, OffersWhatWasAskedAndNamesWhatItLeftOut)
{
    const ListingCase &c = GetParam();
    const TempDir root;
    write_card(root);
    // An output folder inside DIR, as a second import finds it.
    if (std::find(c.options.begin(), c.options.end(), "--csv") != c.options.end())
        fs::create_directory(root.path() / "card/csv");
    std::vector<std::string> args{"import", "card"};
    args.insert(args.end(), c.options.begin(), c.options.end());

    // Run from root so that the relative "card" resolves and appears in the messages just as it
    // was typed.
    const ToolRun text = run_tool(ZEL_HOST_PATH, args, StandardError::file, root.path());
    EXPECT_EQ(text.exit_code, c.exit_code) << text.out << text.err;
    const std::vector<std::string> lines = lines_of(text.out);
    // Each expected line must occur whole, but anywhere in the output; their order is not checked.
    for (const std::string &line : c.lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nmissing from\n" << text.out;
    // Checks both ways: the subfolder hint must be absent whenever the case does not list it, as
    // in the --recursive runs, where a plain search for expected lines would miss a superfluous
    // one.
    const bool any_subfolder_line = text.out.find("subfolder") != std::string::npos;
    EXPECT_EQ(any_subfolder_line, std::find(c.lines.begin(), c.lines.end(), subfolder_not_searched) != c.lines.end());

    args.push_back("--json");
    // The first run may already have written to card/csv, and --force lets this one write there
    // again. Since the offered names must match exactly, a file from that first run showing up
    // among them would fail the case.
    args.push_back("--force");
    const ToolRun json = run_tool(ZEL_HOST_PATH, args, StandardError::file, root.path());
    // Stops here on a wrong exit code, because output that is not JSON would make the parser throw
    // and hide the message in standard error.
    ASSERT_EQ(json.exit_code, c.exit_code) << json.err;
    EXPECT_EQ(offered_files(nlohmann::json::parse(json.out)), c.offered);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ZelHostListing, ::testing::ValuesIn(listing_cases),
                         [](const ::testing::TestParamInfo<ListingCase> &info) { return std::string(info.param.name); });

TEST(ZelHostListingJson, NamesTheEntriesLeftOutAndThatNothingWasImported)
{
    const TempDir root;
    write_card(root);
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", "--json", (root.path() / "card").string()});
    ASSERT_EQ(run.exit_code, 3) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["result"], "nothing imported");
    // Must be an ASSERT: indexing past the end of a const JSON array is undefined behaviour. The
    // names that miss the filter come first, the subfolders second.
    ASSERT_EQ(report["left_out"].size(), 2u) << run.out;
    EXPECT_EQ(report["left_out"][0]["count"], 4);
    // Three names against a count of 4: the list is cut short just as in the text report.
    EXPECT_EQ(report["left_out"][0]["first"], nlohmann::json({"example_lemi.txt", "notes.md", "site01_day1.TXT"}));
    EXPECT_EQ(report["left_out"][0]["hint"], "--all-files offers every regular file");
    EXPECT_EQ(report["left_out"][1]["first"], nlohmann::json({"DATA0110"}));
}

// An empty folder gets a message of its own, different from that of a folder whose files were all
// left out, though the exit code is 3 for both.
TEST(ZelHostListingEmpty, AnEmptyFolderIsSaidToBeEmpty)
{
    const TempDir root;
    const ToolRun run = run_tool(ZEL_HOST_PATH, {"import", root.path().string()});
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_NE(run.out.find("Nothing imported: " + root.path().string() + " is an empty folder.\n"), std::string::npos)
        << run.out;
}

// One command line and its outcome. Depending on exit_code, either offered or message is checked,
// and the other is left empty.
struct PathCase {
    const char *name;
    std::vector<std::string> args; // run in a folder holding card/ and other/; {root} is its absolute path
    int exit_code;
    Names offered;       // for the statuses 0 and 3
    const char *message; // for status 2: the one line on standard error
};

void PrintTo(const PathCase &c, std::ostream *out)
{
    *out << c.name;
}

// However a path is typed, even through other/.., the file is offered under its bare name in card.
// A missing file inside the folder is still offered and ends in 3, whereas a path outside it is
// refused with 2 before anything is reported. The absolute_outside message starts midway because
// the temporary folder's path differs from run to run.
const PathCase path_cases[] = {
    {"names_in_the_folder", {"import", "card", "L012_230105.b02", "L012_230105.b01"}, 0,
     {"L012_230105.b01", "L012_230105.b02"}, ""},
    {"paths_from_here", {"import", "card", "card/L012_230105.b01", "card/L012_230105.b02"}, 0,
     {"L012_230105.b01", "L012_230105.b02"}, ""},
    {"absolute_paths", {"import", "{root}/card", "{root}/card/L012_230105.b01", "{root}/other/../card/L012_230105.b02"}, 0,
     {"L012_230105.b01", "L012_230105.b02"}, ""},
    {"folder_given_absolute_file_relative", {"import", "{root}/card", "card/L012_230105.b01"}, 0, {"L012_230105.b01"}, ""},
    {"single_file", {"import", "card/L012_230105.b01"}, 0, {"L012_230105.b01"}, ""},
    {"files_of_a_shell_pattern", {"import", "card/L012_230105.b01", "card/L012_230105.b02"}, 0,
     {"L012_230105.b01", "L012_230105.b02"}, ""},
    {"missing_inside", {"import", "card", "card/L012_230105.b09"}, 3, {"L012_230105.b09"}, ""},
    {"outside", {"import", "card", "other/202301050800.TXT"}, 2, {},
     "zel-host: other/202301050800.TXT: not in the folder card; the plug-in reads the files of one folder (name their "
     "folder as DIR)\n"},
    {"absolute_outside", {"import", "card", "{root}/other/202301050800.TXT"}, 2, {},
     "/other/202301050800.TXT: not in the folder card;"},
    {"single_file_and_one_outside", {"import", "card/L012_230105.b01", "other/202301050800.TXT"}, 2, {},
     "zel-host: other/202301050800.TXT: not in the folder card;"},
    {"no_such_folder", {"import", "cards"}, 2, {}, "zel-host: no such folder: cards\n"},
    {"files_named_and_recursive", {"import", "card", "--recursive", "card/L012_230105.b01"}, 2, {},
     "zel-host: --all-files and --recursive choose among the files of DIR, and FILEs were named\n"},
};

class ZelHostPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ZelHostPaths, TypedPathsBecomeNamesInTheFolder)
{
    const PathCase &c = GetParam();
    const TempDir root;
    fs::create_directories(root.path() / "card");
    fs::create_directories(root.path() / "other");
    root.write("card/L012_230105.b01", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 0}}));
    root.write("card/L012_230105.b02", lemi417_bytes({.station = 12, .start = {2023, 1, 5, 8, 0, 32}}));
    // A readable recording, so a refusal of this path can only come from where the file lies, not
    // from what it holds.
    root.write("other/202301050800.TXT", lemi424_text({.start = {2023, 1, 5, 8, 0, 0}, .lines = 3}));
    std::vector<std::string> args;
    for (std::string arg : c.args) {
        // Only a leading {root} is replaced, 6 being its length: with root at /tmp/x,
        // "{root}/card" becomes "/tmp/x/card".
        if (arg.rfind("{root}", 0) == 0)
            arg.replace(0, 6, root.path().string());
        args.push_back(arg);
    }
    // Cases that expect 2 run without --json, as they are judged by standard error alone.
    if (c.exit_code != 2)
        args.push_back("--json");
    const ToolRun run = run_tool(ZEL_HOST_PATH, args, StandardError::file, root.path());
    ASSERT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
    if (c.exit_code == 2) {
        // A refused command line leaves standard output empty and explains itself in exactly one
        // line.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
        return;
    }
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(offered_files(report), c.offered);
    // Only the ending is compared, because DIR may have been typed relative or absolute, or taken
    // from the path of a named file.
    EXPECT_EQ(report["folder"].get<std::string>().ends_with("card"), true) << report["folder"];
}

INSTANTIATE_TEST_SUITE_P(Cases, ZelHostPaths, ::testing::ValuesIn(path_cases),
                         [](const ::testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test

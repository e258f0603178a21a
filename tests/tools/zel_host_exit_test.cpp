// zel-host's exit status and messages: 0 when the import read every file, 1 when it was aborted
// or stopped, 2 with one line naming the problem when zel-host could not do what it was asked,
// 3 when the import finished but some files could not be read, each named with its reason.
#include "tools/example_folder.h"
#include "tools/run_tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace lemi::test {
namespace {

// One command line with the status and text it must give. The placeholders stand for paths known
// only at run time; the message is not filled in, so it has to avoid them, as "no such folder: "
// does by ending before the path.
struct ExitCase {
    const char *name;
    std::vector<std::string> args; // {dir}, {missing}, {text}, {incomplete} and {plugin} are filled in
    int exit_code;
    const char *message; // expected in stderr for status 2, in stdout otherwise
};

// The examples hold 8 files that fit the filter, one of them unreadable, so a plain import of
// {dir} ends with 3. Status 0 needs files named after the folder, as in every_file_read. Stopping
// after 2 of 8 gives 1, but stopping after 8 leaves nothing undone and counts as finished, hence 3
// again.
const ExitCase exit_cases[] = {
    {"missing_folder", {"import", "{missing}"}, 2, "no such folder: "},
    {"plugin_not_found", {"--plugin", "{missing}/ZEL.In.Lemi.so", "import", "{dir}"}, 2, "cannot load plug-in"},
    {"plugin_not_a_library", {"--plugin", "{text}", "info"}, 2, "cannot load plug-in"},
    {"plugin_without_import", {"--plugin", "{incomplete}", "import", "{dir}"}, 2, "lacks the export ZEL_Import"},
    {"out_folder_is_a_file", {"import", "{dir}", "--out", "{text}"}, 2, "cannot write to the output folder"},
    {"csv_folder_under_a_file", {"import", "{dir}", "--csv", "{text}/csv"}, 2, "cannot write to the output folder"},
    {"plot_folder_under_a_file", {"import", "{dir}", "--plot", "{text}/png"}, 2, "cannot write to the output folder"},
    {"csv_folder_named_like_a_file", {"import", "{dir}", "--csv", "{missing}/out.csv"}, 2,
     "--csv takes a folder, and "},
    {"help_names_the_output_folders", {"import", "--help"}, 0, "--csv DIR "},
    {"unknown_option", {"import", "{dir}", "--bogus"}, 2, "--bogus"},
    {"count_not_positive", {"import", "{dir}", "--stop-after", "0"}, 2, "--stop-after"},
    {"count_not_a_number", {"import", "{dir}", "--refuse-samples", "many"}, 2, "--refuse-samples"},
    {"station_not_a_name", {"import", "{dir}", "--station", "Site 7"}, 2,
     "--station: a station name of letters, digits and \"-\" (it is part of the output names), got \"Site 7\""},
    {"station_empty", {"import", "{dir}", "--station", ""}, 2, "--station: a station name"},
    {"folder_missing", {"import"}, 2, "DIR is required"},
    {"no_command", {}, 2, "subcommand"},
    {"header_refused", {"import", "{dir}", "--refuse-header", "1"}, 1, "Import aborted by the plug-in"},
    {"samples_refused", {"import", "{dir}", "--refuse-samples", "3"}, 1, "Import aborted by the plug-in"},
    {"stopped", {"import", "{dir}", "--stop-after", "2"}, 1, "Import stopped by the host after 2 of 8 files."},
    {"stop_after_the_last_file", {"import", "{dir}", "--stop-after", "8"}, 3, "Import finished: 7 of 8 files read;"},
    {"plugin_named", {"--plugin", "{plugin}", "import", "{dir}"}, 3, "Import finished: 7 of 8 files read;"},
    {"every_file_read", {"import", "{dir}", "L012_230105.b02", "L012_230105.b01"}, 0, "Import finished: 2 files read."},
    {"named_file_missing", {"import", "{dir}", "L012_230105.b01", "L012_230105.b03"}, 3,
     "Import finished: 1 of 2 files read; 1 could not be read:\n  L012_230105.b03: no such file\n"},
    {"not_a_recording", {"import", "{dir}", "L099_230105.b01"}, 3, "L099_230105.b01: not a LEMI recording"},
    {"folder_among_the_files", {"import", "{dir}", "."}, 3, ".: not a regular file"},
    {"version", {"--version"}, 0, "zel-host " ZEL_PROJECT_VERSION "\nplug-in  " ZEL_PROJECT_VERSION ", Lemi (Lemi-424)"},
    {"version_of_another_plugin", {"--plugin", "{plugin}", "--version"}, 0, ", interface version 1: "},
    {"version_without_plugin", {"--plugin", "{missing}/ZEL.In.Lemi.so", "--version"}, 2, "cannot load plug-in"},
};

// Lets GoogleTest show the case name for the parameter. It is found by argument-dependent lookup
// and so has to stay beside ExitCase.
void PrintTo(const ExitCase &c, std::ostream *out)
{
    *out << c.name;
}

class ZelHostExit : public ::testing::TestWithParam<ExitCase> {
  protected:
    // Built once for the suite because the cases share the folder as input; filled() dereferences
    // folder_, so it can be called only between set-up and tear-down.
    static void SetUpTestSuite() { folder_ = std::make_unique<ExampleFolder>(); }
    static void TearDownTestSuite() { folder_.reset(); }

    // Replaces the first occurrence of each placeholder in its own copy of the argument, leaving
    // the rest of the text: "{missing}/out.csv" becomes the path of "absent" in the example folder
    // followed by "/out.csv". An argument without a placeholder comes back as it was.
    static std::string filled(std::string arg)
    {
        const std::filesystem::path dir = folder_->dir.path();
        // Made inside the function because the folder's path exists only once the suite is set up.
        // The two plug-in paths are macros fixed when the test is built.
        const std::pair<std::string, std::string> fields[] = {
            {"{dir}", dir.string()},
            {"{missing}", (dir / "absent").string()},
            {"{text}", (dir / foreign_name).string()},
            {"{incomplete}", ZEL_INCOMPLETE_PLUGIN_PATH},
            {"{plugin}", ZEL_PLUGIN_PATH},
        };
        for (const auto &[field, value] : fields)
            if (const std::size_t at = arg.find(field); at != std::string::npos)
                arg.replace(at, field.size(), value);
        return arg;
    }

    static inline std::unique_ptr<ExampleFolder> folder_;
};

TEST_P(ZelHostExit, StatusAndMessage)
{
    const ExitCase &c = GetParam();
    // The no_command row leaves this empty, which runs zel-host with no arguments at all.
    std::vector<std::string> args;
    for (const std::string &arg : c.args)
        args.push_back(filled(arg));
    // Standard error goes to a file here, not a terminal, so the progress line does not appear and
    // the check for an empty standard error below can hold.
    const ToolRun run = run_tool(ZEL_HOST_PATH, args);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
    // Status 2 puts its one line on standard error and leaves standard output empty. The other
    // statuses, aborted and stopped imports with 1 included, report on standard output and leave
    // standard error empty. A new row's message is therefore looked for in the stream that its
    // status selects.
    if (c.exit_code == 2) {
        EXPECT_EQ(run.out, "");
        // An ASSERT, so that the prefix and message are checked on a single line; with more lines,
        // the message could be found in a later one.
        ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("zel-host: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

// The generator uses the row's name in place of an index, so a case can be picked with a test
// filter and rows can be reordered without renaming tests. GoogleTest requires these names to be
// unique.
INSTANTIATE_TEST_SUITE_P(Cases, ZelHostExit, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace lemi::test

// The DLL file as Windows sees it before loading it: a 32-bit i386 image exporting each
// export under its plain and its decorated name and nothing else, importing only Windows' own
// DLLs, with version 1.0.0.2 and the project's name, stripped of its debugging information,
// and holding none of the C++ runtime's exception machinery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plugin_export_names.h"
#include "windows_compare/child_process.h"

namespace lemi::test {
namespace {

std::string objdump_headers()
{
    const ProgramRun run = run_program({ZEL_MINGW_OBJDUMP, "-p", ZEL_WIN32_DLL});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return run.output;
}

// The last word of every line that starts with prefix and holds nothing else after it but
// digits, blanks and brackets up to that word ("\t[   7] _ZEL_Init@12" for prefix "\t[").
std::vector<std::string> last_words(const std::string &text, const std::string &prefix,
                                    const std::string &allowed_before)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::size_t word = line.find_last_of(" \t") + 1;
        const std::string between = line.substr(prefix.size(), word - prefix.size());
        if (word < line.size() && between.find_first_not_of(allowed_before) == std::string::npos)
            found.push_back(line.substr(word));
    }
    return found;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(WindowsDll, IsA32BitImageExportingBothNamesOfEachExportOnly)
{
    const std::string headers = objdump_headers();
    EXPECT_NE(headers.find("file format pei-i386"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Magic\t\t\t010b\t(PE32)"), std::string::npos) << headers;

    // Lines of the export name table: "\t[   7] _ZEL_Init@12".
    std::vector<std::string> names = last_words(headers, "\t[", "0123456789 ]");
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (const exports::ExportName &name : exports::export_names) {
        expected.push_back(name.plain);
        expected.push_back(name.decorated);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << headers;
}

TEST(WindowsDll, ImportsOnlyWindowsOwnDlls)
{
    const std::string headers = objdump_headers();
    const std::set<std::string> system_dlls{"kernel32.dll", "msvcrt.dll", "ntdll.dll", "user32.dll",
                                            "advapi32.dll"};
    const std::vector<std::string> imported = last_words(headers, "\tDLL Name: ", "");
    EXPECT_FALSE(imported.empty()) << headers;
    for (const std::string &dll : imported)
        EXPECT_EQ(system_dlls.count(lower(dll)), 1U) << dll << " is not one of Windows' own DLLs";
}

TEST(WindowsDll, CarriesVersionResource1002WithItsNameCompanyAndCopyright)
{
    const ProgramRun run =
        run_program({ZEL_MINGW_WINDRES, "--input", ZEL_WIN32_DLL, "--output-format", "rc"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const std::string line :
         {R"(FILEVERSION 1, 0, 0, 2)", R"(PRODUCTVERSION 1, 0, 0, 2)", R"(VALUE "FileVersion", "1.0.0.2")",
          R"(VALUE "ProductVersion", "1.0.0.2")", R"(VALUE "InternalName", "ZEL.In.Lemi.dll")",
          R"(VALUE "OriginalFilename", "ZEL.In.Lemi.dll")", R"(VALUE "ProductName", "ZEL.In.Lemi.dll")",
          "VALUE \"CompanyName\", \"" ZEL_COMPANY "\"", "VALUE \"LegalCopyright\", \"" ZEL_COPYRIGHT "\""})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in\n" << run.output;
}

// Stripped: no debugging sections and no symbol table; the split-off debugging information
// lies beside it under the name the DLL gives debuggers.
TEST(WindowsDll, IsStrippedAndNamesItsDebugFile)
{
    const ProgramRun sections = run_program({ZEL_MINGW_OBJDUMP, "--section-headers", ZEL_WIN32_DLL});
    ASSERT_EQ(sections.exit_code, 0) << sections.output;
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << sections.output;
    EXPECT_NE(sections.output.find(".gnu_debuglink"), std::string::npos) << sections.output;

    const ProgramRun symbols = run_program({ZEL_MINGW_OBJDUMP, "--syms", ZEL_WIN32_DLL});
    ASSERT_EQ(symbols.exit_code, 0) << symbols.output;
    EXPECT_EQ(symbols.output.find("[  0]"), std::string::npos) << symbols.output;

    const ProgramRun debug_sections =
        run_program({ZEL_MINGW_OBJDUMP, "--section-headers", std::string(ZEL_WIN32_DLL) + ".debug"});
    ASSERT_EQ(debug_sections.exit_code, 0) << debug_sections.output;
    EXPECT_NE(debug_sections.output.find(".debug_info"), std::string::npos) << debug_sections.output;
}

// Nothing of the C++ runtime's exceptions, allocation or unwinding is linked in: none can
// cross into the host, none depends on the unwinder a host may have loaded, and none leaves
// its emergency pool and semaphore behind when the DLL is unloaded. The symbols come from
// the debugging file, which keeps the linked image's symbol table.
TEST(WindowsDll, LinksNoCxxRuntime)
{
    const ProgramRun run = run_program({ZEL_MINGW_NM, "--defined-only", std::string(ZEL_WIN32_DLL) + ".debug"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("_ZEL_Import@4"), std::string::npos) << run.output;
    for (const char *runtime_symbol : {"___cxa_", "___gxx_personality", "__Unwind_", "__Znwj", "__ZdlPv",
                                       "___emutls_", "__ZSt9terminate"})
        EXPECT_EQ(run.output.find(runtime_symbol), std::string::npos) << runtime_symbol << " in\n" << run.output;
}

} // namespace
} // namespace lemi::test

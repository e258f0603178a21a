// The DLL file as Windows sees it before loading it: a 32-bit i386 image exporting the ten
// names and nothing else, importing only Windows' own DLLs, with version 1.0.0.2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

TEST(WindowsDll, IsA32BitImageExportingTheTenNamesOnly)
{
    const std::string headers = objdump_headers();
    EXPECT_NE(headers.find("file format pei-i386"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Magic\t\t\t010b\t(PE32)"), std::string::npos) << headers;

    // Lines of the export name table: "\t[   7] _ZEL_Init@12".
    std::vector<std::string> names = last_words(headers, "\t[", "0123456789 ]");
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected{
        "ZEL_GetInfo",    "ZEL_Import",    "ZEL_Init",     "ZEL_Probe",     "ZEL_Shutdown",
        "_ZEL_GetInfo@4", "_ZEL_Import@4", "_ZEL_Init@12", "_ZEL_Probe@20", "_ZEL_Shutdown@0"};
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

TEST(WindowsDll, CarriesVersionResource1002WithItsName)
{
    const ProgramRun run =
        run_program({ZEL_MINGW_WINDRES, "--input", ZEL_WIN32_DLL, "--output-format", "rc"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char *line :
         {R"(FILEVERSION 1, 0, 0, 2)", R"(PRODUCTVERSION 1, 0, 0, 2)", R"(VALUE "FileVersion", "1.0.0.2")",
          R"(VALUE "ProductVersion", "1.0.0.2")", R"(VALUE "InternalName", "ZEL.In.Lemi.dll")",
          R"(VALUE "ProductName", "ZEL.In.Lemi.dll")"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in\n" << run.output;
}

} // namespace
} // namespace lemi::test

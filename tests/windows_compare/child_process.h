// Runs the Windows-side tools from the Linux suite: a program with its output captured, and
// the path under which Wine's Windows programs see a Linux file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lemi::test {

struct ProgramRun {
    int exit_code = -1; // -1 when the program could not be started or did not exit normally
    std::string output; // standard output and standard error together
};

ProgramRun run_program(const std::vector<std::string> &arguments);

// Runs a Windows program under Wine, in the Wine prefix of the environment (WINEPREFIX, or
// Wine's default), with Wine's debug output silenced unless WINEDEBUG says otherwise.
ProgramRun run_under_wine(const std::string &windows_program, const std::vector<std::string> &arguments);

// The Windows path of a Linux path on Wine's drive Z:, which maps the root folder.
std::string wine_path(const std::filesystem::path &path);

} // namespace lemi::test

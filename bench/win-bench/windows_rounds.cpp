#include "win-bench/windows_rounds.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "zel-bench/child_output.h"

namespace zel_bench {

namespace {

bool same_import(const ImportTally &a, const ImportTally &b)
{
    return a.checksum == b.checksum && a.samples == b.samples && a.result == b.result;
}

} // namespace

KindRounds run_windows_rounds(const WindowsSide &windows, const KindFiles &files, int rounds)
{
    std::vector<std::string> arguments{windows.wine, wine_path(windows.host), wine_path(windows.dll),
                                       std::to_string(rounds), wine_path(files.folder)};
    arguments.insert(arguments.end(), files.names.begin(), files.names.end());
    std::istringstream lines(output_of(windows.wine, arguments));

    KindRounds kind;
    double seconds = 0;
    ImportTally tally;
    while (lines >> seconds >> tally.checksum >> tally.samples >> tally.result) {
        kind.import_seconds.push_back(seconds);
        if (kind.import_seconds.size() == 1)
            kind.import = tally;
        else if (!same_import(tally, kind.import))
            kind.imports_agree = false;
    }
    if (kind.import_seconds.size() != static_cast<std::size_t>(rounds))
        throw std::runtime_error("the Windows host reported " + std::to_string(kind.import_seconds.size()) +
                                 " of " + std::to_string(rounds) + " rounds for " + files.label);
    return kind;
}

std::string wine_path(const std::filesystem::path &path)
{
    std::string windows = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

} // namespace zel_bench

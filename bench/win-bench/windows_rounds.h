// The DLL's rounds: zel_win_bench_host run under Wine on the files of one kind.
#pragma once

#include <filesystem>
#include <string>

#include "zel-bench/input_set.h"
#include "zel-bench/rounds.h"

namespace zel_bench {

struct WindowsSide {
    std::string wine;                // the program that runs Windows programs
    std::filesystem::path host;      // zel_win_bench_host.exe
    std::filesystem::path dll;       // ZEL.In.Lemi.dll
};

// The import times, the first round's tally and whether every round agreed with it; the read
// bound is not measured here.
KindRounds run_windows_rounds(const WindowsSide &windows, const KindFiles &files, int rounds);

// The Windows path of a Linux path on Wine's drive Z:, which maps the root folder.
std::string wine_path(const std::filesystem::path &path);

} // namespace zel_bench

// Peak resident memory of one import, measured in a fresh process of this program, so that
// nothing the measuring process holds (inputs, earlier rounds) counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "zel-bench/input_set.h"

namespace zel_bench {

// argv[1] of the fresh process; the rest is: plug-in, folder, names.
constexpr const char *peak_child_command = "peak-child";

// VmHWM: the high-water mark of this process's resident set, in KiB.
std::uint64_t own_peak_kib();

std::uint64_t import_peak_kib(const std::filesystem::path &plugin, const KindFiles &files);

// The fresh process: loads the plug-in, imports the files once and prints its peak in KiB.
int run_peak_child(int argc, char **argv);

} // namespace zel_bench

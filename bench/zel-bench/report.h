// What a run prints: the table per kind, the targets, and the memory check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zel-bench/input_set.h"
#include "zel-bench/rounds.h"

namespace zel_bench {

struct KindResult {
    const KindFiles *files = nullptr;
    KindRounds rounds;
    std::uint64_t reference_checksum = 0;
    std::uint64_t reference_samples = 0;
    std::uint64_t peak_kib = 0;
};

struct MemoryCheck {
    std::string label;
    std::uint64_t short_kib = 0; // a 1-day file
    std::uint64_t long_kib = 0;  // a 10-day file
};

struct RunSetting {
    int days = 0; // 0: the user's folder
    int rounds = 0;
    std::string plugin;
    std::string vector_path;
};

// True when every checksum matched.
bool print_results(const RunSetting &setting, const std::vector<KindResult> &results);
// True when every long file peaked within 1 MiB of its short one.
bool print_memory_check(const std::vector<MemoryCheck> &checks);

} // namespace zel_bench

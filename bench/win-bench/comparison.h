// What zel-win-bench prints: per kind the Linux plug-in's and the DLL's import rates, their
// ratio against the target, and whether both builds handed their hosts the same samples.
#pragma once

#include <string>
#include <vector>

#include "zel-bench/input_set.h"
#include "zel-bench/rounds.h"

namespace zel_bench {

struct KindComparison {
    const KindFiles *files = nullptr;
    KindRounds linux_rounds;
    KindRounds windows_rounds;
    std::string linux_vector_path; // the ones the imports ran
    std::string windows_vector_path;
};

struct ComparisonSetting {
    int days = 0; // 0: the user's folder
    int rounds = 0;
    std::string plugin;
    std::string dll;
};

// True when, for every kind, both builds gave one checksum and sample count in every round
// and each import finished; the rates never decide it.
bool print_comparison(const ComparisonSetting &setting, const std::vector<KindComparison> &comparisons);

} // namespace zel_bench

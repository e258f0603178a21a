// The timed rounds: per round and per kind, first the read bound, then a full import, so that
// both see the same state of the machine; figures are the medians over the rounds.
#pragma once

#include <vector>

#include "zel-bench/input_set.h"
#include "zel-bench/plugin_host.h"

namespace zel_bench {

struct KindRounds {
    std::vector<double> read_seconds;
    std::vector<double> import_seconds;
    ImportTally import;         // of the first round
    bool imports_agree = true;  // every round gave the first round's checksum and counts
};

std::vector<KindRounds> run_rounds(const std::vector<KindFiles> &kinds, PluginHost &host, int rounds);

// Records one timed import: the first round's tally is kept, every later one compared with it.
void add_import(KindRounds &kind, double seconds, const ImportTally &import);

double median(std::vector<double> values);

} // namespace zel_bench

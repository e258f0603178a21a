/*
 * Times a plain read and then an import of each kind, round after round, and gathers the seconds
 * per kind. Going through all kinds within a round spreads a drift in machine speed over them. The
 * median then reduces the gathered times to one figure.
 */
#include "zel-bench/rounds.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "zel-bench/read_bound.h"

namespace zel_bench {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The tallies of headers and reported files are not compared.
bool same_import(const ImportTally &a, const ImportTally &b)
{
    return a.checksum == b.checksum && a.samples == b.samples && a.host_calls == b.host_calls &&
           a.result == b.result;
}

void run_kind(const KindFiles &files, PluginHost &host, AlignedBuffer &buffer, KindRounds &kind)
{
    Clock::time_point start = Clock::now();
    const ReadTally read = read_all(files, buffer);
    kind.read_seconds.push_back(seconds_since(start));
    // The size noted by scan_inputs must still hold, or the speeds would rest on a wrong byte
    // count.
    if (read.bytes != files.bytes)
        throw std::runtime_error("the files of " + files.label + " changed during the run");

    start = Clock::now();
    const ImportTally import = host.import(files.folder, files.names);
    add_import(kind, seconds_since(start), import);
}

} // namespace

std::vector<KindRounds> run_rounds(const std::vector<KindFiles> &kinds, PluginHost &host, int rounds)
{
    // One buffer serves all rounds, so its allocation stays out of the timings.
    AlignedBuffer buffer(read_chunk);
    std::vector<KindRounds> measured(kinds.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t k = 0; k < kinds.size(); ++k)
            run_kind(kinds[k], host, buffer, measured[k]);
    return measured;
}

void add_import(KindRounds &kind, double seconds, const ImportTally &import)
{
    kind.import_seconds.push_back(seconds);
    // The first import is the one kept; each later one is compared with it.
    if (kind.import_seconds.size() == 1)
        kind.import = import;
    else if (!same_import(import, kind.import))
        kind.imports_agree = false;
}

// Sorts its own copy, so the caller's order stays. values must not be empty. 3, 1, 2 gives 2; 1,
// 2, 3, 10 gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace zel_bench

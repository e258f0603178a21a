// zel_win_bench_host DLL ROUNDS FOLDER NAME...
//
// The Windows half of zel-win-bench, run under Wine: loads the DLL as a host application does
// and imports the named files of FOLDER ROUNDS times, each import timed inside this process.
// Prints one line per round: seconds, checksum, samples and the result of ZEL_Import.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/plugin_library.h"
#include "zel-bench/plugin_host.h"

namespace {

using Clock = std::chrono::steady_clock;

int run(int argc, char **argv)
{
    const lemi::tools::PluginLibrary library(argv[1]);
    const int rounds = std::stoi(argv[2]);
    const std::string folder = argv[3];
    const std::vector<std::string> names(argv + 4, argv + argc);
    zel_bench::PluginHost host(library.exports());
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const zel_bench::ImportTally tally = host.import(folder, names);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%.9f %llu %llu %d\n", seconds, static_cast<unsigned long long>(tally.checksum),
                    static_cast<unsigned long long>(tally.samples), static_cast<int>(tally.result));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fputs("usage: zel_win_bench_host DLL ROUNDS FOLDER NAME...\n", stderr);
        return 2;
    }
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "zel_win_bench_host: %s\n", error.what());
        return 1;
    }
}

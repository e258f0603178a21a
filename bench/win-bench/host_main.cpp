// zel_win_bench_host DLL FOLDER NAME...
//
// The Windows half of zel-win-bench, run under Wine: loads the DLL as a host application does
// and, for every line it reads on its standard input, imports the named files of FOLDER once,
// the import timed inside this process, and answers with one line: seconds, checksum, samples
// the result of ZEL_Import and the vector path the DLL names. It ends at the end of its input.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/plugin_library.h"
#include "zel-bench/plugin_host.h"
#include "zel-bench/vector_path.h"

namespace {

using Clock = std::chrono::steady_clock;

int run(int argc, char **argv)
{
    const lemi::tools::PluginLibrary library(argv[1]);
    const std::string folder = argv[2];
    const std::vector<std::string> names(argv + 3, argv + argc);
    zel_bench::PluginHost host(library.exports());
    char request[16];
    while (std::fgets(request, sizeof request, stdin) != nullptr) {
        const Clock::time_point start = Clock::now();
        const zel_bench::ImportTally tally = host.import(folder, names);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%.9f %llu %llu %d %s\n", seconds, static_cast<unsigned long long>(tally.checksum),
                    static_cast<unsigned long long>(tally.samples), static_cast<int>(tally.result),
                    zel_bench::vector_path_of(library).c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fputs("usage: zel_win_bench_host DLL FOLDER NAME...\n", stderr);
        return 2;
    }
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "zel_win_bench_host: %s\n", error.what());
        return 1;
    }
}

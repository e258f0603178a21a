// zel-bench: whole imports through the plug-in's exports against the cost of reading the same
// files, per logger kind, with a checksum against a plain conversion and a memory check.
#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <fmt/format.h>
#include <sched.h>

#include "common/plugin_library.h"
#include "zel-bench/input_set.h"
#include "zel-bench/peak_memory.h"
#include "zel-bench/plugin_host.h"
#include "zel-bench/reference_conversion.h"
#include "zel-bench/report.h"
#include "zel-bench/rounds.h"
#include "zel-bench/vector_path.h"

namespace {

namespace fs = std::filesystem;
using namespace zel_bench;

constexpr int short_file_days = 1;
constexpr int long_file_days = 10;

struct Options {
    int days = 7;
    int rounds = 7;
    std::string folder;
    std::string plugin;
    int cpu = -1;
    bool memory_check = true;
};

// The link points at the running binary, so the plug-in is found beside it whatever the working
// directory is.
fs::path default_plugin() { return fs::read_symlink("/proc/self/exe").parent_path() / "ZEL.In.Lemi.so"; }

// Process id 0 means the calling thread. Threads and child processes started later inherit the
// mask, so pinning has to come before any measuring.
void pin_to(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        throw std::runtime_error(fmt::format("cannot run on CPU {}", cpu));
}

// vector_path: the one the imports ran.
std::vector<KindResult> measure(const std::vector<KindFiles> &kinds, const fs::path &plugin, int rounds,
                                std::string &vector_path)
{
    // The results follow the order of kinds, and each one keeps a pointer into kinds, which must
    // therefore outlive them.
    std::vector<KindResult> results(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const SampleChecksum reference = reference_checksum(kinds[k]);
        results[k].files = &kinds[k];
        results[k].reference_checksum = reference.total();
        results[k].reference_samples = reference.samples();
    }
    const lemi::tools::PluginLibrary library(plugin.string());
    // Declared after the library and so destroyed before it: the host's destructor calls the
    // plug-in's shutdown, which needs the code still loaded.
    PluginHost host(library.exports());
    std::vector<KindRounds> measured = run_rounds(kinds, host, rounds);
    // Read only after the rounds, because the plug-in names the path its last import ran.
    vector_path = vector_path_of(library);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        results[k].rounds = std::move(measured[k]);
        // Each peak comes from a fresh process, so neither the reference conversion nor the timed
        // rounds in this one add to it.
        results[k].peak_kib = import_peak_kib(plugin, kinds[k]);
    }
    return results;
}

// Compares the peak memory of importing a 1-day file with that of a 10-day file of the same kind,
// which shows whether memory grows with the length of a recording.
std::vector<MemoryCheck> check_memory(const fs::path &scratch, const fs::path &plugin)
{
    const fs::path short_folder = scratch / "1-day";
    const fs::path long_folder = scratch / "10-days";
    fs::create_directories(short_folder);
    fs::create_directories(long_folder);
    generate_long_files(short_folder, short_file_days);
    generate_long_files(long_folder, long_file_days);
    const std::vector<KindFiles> short_files = scan_inputs(short_folder);
    const std::vector<KindFiles> long_files = scan_inputs(long_folder);
    std::vector<MemoryCheck> checks;
    // Pairing by index relies on both folders being filled by the same generator and on
    // scan_inputs returning the kinds in a fixed order.
    for (std::size_t k = 0; k < short_files.size(); ++k)
        checks.push_back({short_files[k].label, import_peak_kib(plugin, short_files[k]),
                          import_peak_kib(plugin, long_files[k])});
    return checks;
}

// Returns the exit status: 0 when the checksums match and the memory check passes or is skipped, 1
// otherwise. Failures that prevent a measurement are thrown and become 2 in main.
int run(const Options &options)
{
    if (options.cpu >= 0)
        pin_to(options.cpu);
    const fs::path plugin = options.plugin.empty() ? default_plugin() : fs::path(options.plugin);
    // Created even when the user names a folder, since the memory check writes its files here. It
    // is deleted when run returns or throws.
    ScratchFolder scratch;
    fs::path folder = options.folder;
    if (folder.empty()) {
        folder = scratch.path() / "survey";
        fs::create_directories(folder);
        generate_survey(folder, options.days);
    }
    const std::vector<KindFiles> kinds = scan_inputs(folder);
    if (kinds.empty())
        throw std::runtime_error("no files in " + folder.string());
    std::string vector_path;
    const std::vector<KindResult> results = measure(kinds, plugin, options.rounds, vector_path);
    // Zero days tells the report that the files came from the user's folder and were not
    // generated.
    const RunSetting setting{options.folder.empty() ? options.days : 0, options.rounds, plugin.string(), vector_path};
    const bool checksums_match = print_results(setting, results);
    // With the check switched off, the short circuit generates no long files and counts as a pass.
    // A checksum mismatch does not suppress the check, because the two results are joined only
    // afterwards.
    const bool memory_constant = !options.memory_check || print_memory_check(check_memory(scratch.path(), plugin));
    return checksums_match && memory_constant ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"zel-bench: import throughput of the LEMI plug-in against the read bound"};
    Options options;
    app.add_option("--days", options.days, "days of recording per kind to generate")->check(CLI::Range(1, 366));
    app.add_option("--rounds", options.rounds, "timed rounds, at least 5; the figures are their medians")->check(CLI::Range(5, 1000));
    app.add_option("--folder", options.folder, "measure the files of this folder instead")->check(CLI::ExistingDirectory);
    app.add_option("--plugin", options.plugin, "the plug-in to load (default: ZEL.In.Lemi.so beside zel-bench)");
    // Negative values are refused here, so the default of -1 can stand for no pinning.
    app.add_option("--cpu", options.cpu, "run on this one CPU")->check(CLI::NonNegativeNumber);
    // The leading "!" makes CLI11 store false when the flag is given.
    app.add_flag("!--no-memory-check", options.memory_check, "skip the 1-day against 10-day peak memory check");
    try {
        // Tested before the option parser runs, because the child's plug-in, folder and file names
        // are positional and not options of the app.
        if (argc > 1 && std::strcmp(argv[1], peak_child_command) == 0)
            return run_peak_child(argc, argv);
        // The macro returns from main by itself on a parse error or --help, so those cases do not
        // reach the catch below.
        CLI11_PARSE(app, argc, argv);
        return run(options);
    } catch (const std::exception &error) {
        fmt::print(stderr, "zel-bench: {}\n", error.what());
        return 2;
    }
}

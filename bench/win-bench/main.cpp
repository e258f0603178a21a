// zel-win-bench: the Windows DLL's import throughput under Wine beside the Linux plug-in's,
// on the same generated files in the same run, each import timed inside its own host, the two
// builds' rounds alternating so that both see the same state of the machine.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fmt/format.h>

#include "common/plugin_library.h"
#include "win-bench/comparison.h"
#include "win-bench/windows_rounds.h"
#include "zel-bench/input_set.h"
#include "zel-bench/plugin_host.h"
#include "zel-bench/rounds.h"
#include "zel-bench/vector_path.h"

namespace {

namespace fs = std::filesystem;
using namespace zel_bench;

// An empty folder means that a survey is generated, an empty plugin that the default one is used.
// The Windows folder and the Wine program default to values fixed at build time.
struct Options {
    int days = 7;
    int rounds = 7;
    std::string folder;
    std::string plugin;
    std::string windows_dir = ZEL_WIN32_DIR;
    std::string wine = ZEL_WINE;
};

// The link names the running executable, so the plug-in is found beside it whatever the working
// directory is.
fs::path default_plugin() { return fs::read_symlink("/proc/self/exe").parent_path() / "ZEL.In.Lemi.so"; }

// Each round runs the Linux import in this process and then the Windows one in the host process.
// Both calls return only when their import is done, so the two never compete for the machine.
KindComparison compare_kind(const KindFiles &files, const lemi::tools::PluginLibrary &library, PluginHost &host,
                            const WindowsSide &windows, int rounds)
{
    using Clock = std::chrono::steady_clock;
    KindComparison comparison{&files, {}, {}, {}, {}};
    // One host process serves all rounds of this kind, so Wine starts once per kind and not once
    // per round.
    WindowsHost windows_host(windows, files);
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        const ImportTally linux_import = host.import(files.folder, files.names);
        add_import(comparison.linux_rounds, std::chrono::duration<double>(Clock::now() - start).count(),
                   linux_import);
        // Filled with the time the host measured itself, which leaves the exchange over the pipes
        // out of the figure.
        double windows_seconds = 0;
        const ImportTally windows_import = windows_host.import(windows_seconds);
        add_import(comparison.windows_rounds, windows_seconds, windows_import);
    }
    comparison.linux_vector_path = vector_path_of(library);
    // Has to follow the rounds: the host object learns the path from an import's answer and holds
    // an empty string before the first one.
    comparison.windows_vector_path = windows_host.vector_path();
    return comparison;
}

int run(const Options &options)
{
    // Wine's own diagnostics would mix with the host's figures; a new prefix would offer to
    // install Wine's .NET and HTML engines.
    setenv("WINEDEBUG", "-all", 0);
    // The final 0 keeps a value the user has already set. Both variables must be in place before
    // the first WindowsHost is made, because its child inherits this process's environment.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
    const fs::path plugin = options.plugin.empty() ? default_plugin() : fs::path(options.plugin);
    const WindowsSide windows{options.wine, fs::path(options.windows_dir) / "zel_win_bench_host.exe",
                              fs::path(options.windows_dir) / "ZEL.In.Lemi.dll"};

    // Declared at this level to stay in scope until run returns, since the imports below read the
    // files generated inside it.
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

    // Declared before the host and therefore destroyed after it, as the host works with this
    // library's exports.
    const lemi::tools::PluginLibrary library(plugin.string());
    PluginHost host(library.exports());
    std::vector<KindComparison> comparisons;
    for (const KindFiles &files : kinds)
        comparisons.push_back(compare_kind(files, library, host, windows, options.rounds));

    // Days are passed as 0 when the user named a folder, which makes the heading speak of that
    // folder; a --days value has no effect then.
    const ComparisonSetting setting{options.folder.empty() ? options.days : 0, options.rounds, plugin.string(),
                                    windows.dll.string()};
    return print_comparison(setting, comparisons) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"zel-win-bench: the Windows DLL under Wine beside the Linux plug-in"};
    Options options;
    app.add_option("--days", options.days, "days of recording per kind to generate")->check(CLI::Range(1, 366));
    app.add_option("--rounds", options.rounds, "timed rounds per build, at least 5; the figures are their medians")
        ->check(CLI::Range(5, 1000));
    app.add_option("--folder", options.folder, "measure the files of this folder instead (one large file: the cost "
                                               "per byte without Wine's per-file cost)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--plugin", options.plugin, "the Linux plug-in (default: ZEL.In.Lemi.so beside zel-win-bench)");
    app.add_option("--windows", options.windows_dir, "the cross build's folder with the DLL and zel_win_bench_host.exe")
        ->check(CLI::ExistingDirectory);
    app.add_option("--wine", options.wine, "the program that runs Windows programs");
    try {
        // On a parse error or --help this macro returns from main with CLI11's own exit code, so
        // the handler below serves failures of the run.
        CLI11_PARSE(app, argc, argv);
        return run(options);
    } catch (const std::exception &error) {
        // Exit code 2 keeps a run that broke off apart from code 1, which means that the builds'
        // outputs differed or an import failed.
        fmt::print(stderr, "zel-win-bench: {}\n", error.what());
        return 2;
    }
}

/*
 * Measures an import's peak by starting this executable again and parsing the one number the child
 * prints. The child loads the plug-in, imports the files once and reads its own high-water mark.
 */
#include "zel-bench/peak_memory.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "common/plugin_library.h"
#include "zel-bench/child_output.h"
#include "zel-bench/plugin_host.h"

namespace zel_bench {

namespace {

std::vector<std::string> child_arguments(const std::filesystem::path &plugin, const KindFiles &files)
{
    // The order must match the indexes in run_peak_child: plug-in at 2, folder at 3, names from 4
    // on.
    std::vector<std::string> arguments{"zel-bench", peak_child_command, plugin.string(), files.folder.string()};
    arguments.insert(arguments.end(), files.names.begin(), files.names.end());
    return arguments;
}

} // namespace

std::uint64_t own_peak_kib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so that the next key read is the first word of the following
        // line.
        status.ignore(4096, '\n');
    }
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

std::uint64_t import_peak_kib(const std::filesystem::path &plugin, const KindFiles &files)
{
    return std::stoull(output_of("/proc/self/exe", child_arguments(plugin, files)));
}

int run_peak_child(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    std::vector<std::string> names(argv + 4, argv + argc);
    const lemi::tools::PluginLibrary library(argv[2]);
    PluginHost host(library.exports());
    const ImportTally tally = host.import(argv[3], names);
    // A non-zero exit makes output_of throw in the parent, so a failed import never yields a
    // figure.
    if (tally.result != 0)
        return 1;
    std::cout << own_peak_kib() << '\n';
    return 0;
}

} // namespace zel_bench

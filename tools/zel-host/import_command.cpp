#include "zel-host/commands.h"
#include "zel-host/file_filter.h"
#include "zel-host/import_run.h"
#include "zel-host/json_report.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/progress_line.h"
#include "zel-host/text_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

std::uint64_t total_size(const fs::path &folder, const std::vector<std::string> &names)
{
    std::uint64_t total = 0;
    for (const std::string &name : names) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(folder / name, error);
        total += error ? 0 : size;
    }
    return total;
}

std::size_t longest(const std::vector<std::string> &names)
{
    std::size_t width = 4;
    for (const std::string &name : names)
        width = std::max(width, name.size());
    return width;
}

void print_written(const OutputResult &result)
{
    std::vector<fs::path> folders;
    for (const fs::path &path : result.written)
        if (std::find(folders.begin(), folders.end(), path.parent_path()) == folders.end())
            folders.push_back(path.parent_path());
    for (const fs::path &folder : folders) {
        const auto count = std::count_if(result.written.begin(), result.written.end(),
                                         [&](const fs::path &p) { return p.parent_path() == folder; });
        fmt::print("Wrote {} file(s) to {}\n", count, folder.string());
    }
}

int exit_status(const ImportLog &log, const OutputResult &outputs)
{
    if (!outputs.problems.empty())
        return 2;
    return log.result != 0 || log.stopped ? 1 : 0;
}

} // namespace

int import_command(const ImportOptions &options)
{
    const LoadedPlugin plugin(options.plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    const std::vector<FilterEntry> filter = parse_filter(info.file_filter != nullptr ? info.file_filter : "");
    const std::vector<std::string> names = files_to_import(options.folder, options.files, filter);
    prepare_output_folders(options.outputs);
    HostPolicy policy = options.policy;
    policy.keep_rows = wants_samples(options.outputs);

    if (!options.json)
        fmt::print("Importing {} file(s) from {} with {}\n", names.size(), options.folder.string(), plugin.path());
    std::fflush(stdout);
    const std::size_t name_width = longest(names);
    const int total = static_cast<int>(names.size());
    ImportLog log;
    {
        ProgressLine progress(total, total_size(options.folder, names));
        log = run_import(plugin.exports(), options.folder, names, policy, [&](const FileReport &file) {
            if (!options.json) {
                progress.clear();
                fmt::print("{}", file_line(file, name_width, total));
                std::fflush(stdout);
            }
            progress.file_done(file.bytes);
        });
    }
    const OutputResult outputs = write_outputs(log.recordings, options.outputs);
    if (options.json) {
        fmt::print("{}", json_report(log, plugin.path(), options.folder.string()));
    } else {
        fmt::print("\n{}\n{}\n{}", recordings_table(log.recordings), stations_report(log.recordings), ending_report(log));
        print_written(outputs);
    }
    std::fflush(stdout);
    for (const std::string &problem : outputs.problems)
        std::fprintf(stderr, "zel-host: %s\n", problem.c_str());
    return exit_status(log, outputs);
}

} // namespace zel_host

#include "zel-host/commands.h"
#include "zel-host/file_filter.h"
#include "zel-host/host_error.h"
#include "zel-host/import_notes.h"
#include "zel-host/import_run.h"
#include "zel-host/interruption.h"
#include "zel-host/json_report.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/progress_line.h"
#include "zel-host/text_report.h"
#include "zel-host/typed_paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

std::uint64_t total_size(const std::vector<PlannedFile> &plan)
{
    std::uint64_t total = 0;
    for (const PlannedFile &file : plan)
        total += file.bytes;
    return total;
}

std::size_t longest(const std::vector<PlannedFile> &plan)
{
    std::size_t width = 4;
    for (const PlannedFile &file : plan)
        width = std::max(width, file.name.size());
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
    if (outputs.failed())
        return exit_failed;
    if (log.result != 0 || log.stopped)
        return exit_import_cut_short;
    return files_not_read(log).empty() && !log.recordings.empty() ? exit_success : exit_files_not_read;
}

ListingRules listing_rules(const ImportOptions &options)
{
    ListingRules rules{options.all_files, options.recursive, {}};
    for (const fs::path &output : {options.outputs.raw, options.outputs.csv, options.outputs.plot})
        if (!output.empty())
            rules.own_outputs.push_back(output);
    return rules;
}

FileSelection select_files(const ImportOptions &options, const std::vector<FilterEntry> &filter)
{
    ImportSource source = import_source(options.folder, options.files);
    if (!source.names.empty() && (options.all_files || options.recursive))
        throw HostError("--all-files and --recursive choose among the files of DIR, and FILEs were named");
    if (!source.names.empty())
        return {std::move(source.folder), {std::move(source.names), 0, {}}, false};
    FolderListing listing = list_folder(source.folder, filter, listing_rules(options));
    return {std::move(source.folder), std::move(listing), true};
}

} // namespace

int import_command(const ImportOptions &options)
{
    const LoadedPlugin plugin(options.plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    const std::vector<FilterEntry> filter = parse_filter(info.file_filter != nullptr ? info.file_filter : "");
    const FileSelection selection = select_files(options, filter);
    const fs::path &folder = selection.folder;
    const std::vector<std::string> &names = selection.listing.names;
    prepare_output_folders(options.outputs);
    remove_temporaries_on_interruption();
    std::vector<PlannedFile> plan = plan_import(folder, names);

    if (!options.json)
        fmt::print("Importing {} file(s) from {} with {}\n{}", plan.size(), folder.string(), plugin.path(),
                   left_out_lines(selection.listing.left_out));
    std::fflush(stdout);
    const std::size_t name_width = longest(plan);
    const int total = static_cast<int>(plan.size());
    RecordingOutputs outputs(options.outputs);
    ImportLog log;
    {
        ProgressLine progress(total, total_size(plan));
        HostSetup host{outputs.wanted() ? &outputs : nullptr, options.policy, options.station, {}, {}};
        host.on_file = [&](const FileReport &file) {
            if (!options.json) {
                progress.clear();
                fmt::print("{}", file_line(file, name_width, total));
                std::fflush(stdout);
            }
            progress.file_done(file.bytes);
        };
        host.on_samples = [&](const PlannedFile &file) { progress.reading(file.path, file.bytes); };
        log = run_import(plugin.exports(), folder, names, std::move(plan), std::move(host));
    }
    if (!options.outputs.plot.empty())
        finish_plots();
    log.left_out = selection.listing.left_out;
    if (options.json) {
        fmt::print("{}", json_report(log, plugin.path(), folder.string()));
    } else {
        fmt::print("\n{}\n{}\n{}{}", recordings_table(log.recordings), stations_report(log.recordings),
                   ending_report(log), nothing_imported_line(selection, log));
        print_written(outputs.result());
    }
    std::fflush(stdout);
    for (const std::string &problem : outputs.result().problems)
        std::fprintf(stderr, "zel-host: %s\n", problem.c_str());
    return exit_status(log, outputs.result());
}

} // namespace zel_host

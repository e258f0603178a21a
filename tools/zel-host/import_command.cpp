/*
 * Carries one import from the parsed options to the exit status. The plug-in is loaded, the files
 * are chosen and the output places prepared before the import starts; the import then fills one
 * ImportLog, from which the timeline, the status and the text or JSON report are made. During the
 * import two callbacks drive the progress line and, in text mode, print a line per file. The
 * outputs are closed before their result is read, and the problems they and the timeline met go to
 * stderr last.
 */
#include "zel-host/commands.h"
#include "zel-host/exchange_outputs.h"
#include "zel-host/file_filter.h"
#include "zel-host/host_error.h"
#include "zel-host/import_notes.h"
#include "zel-host/import_run.h"
#include "zel-host/interruption.h"
#include "zel-host/json_report.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/progress_line.h"
#include "zel-host/text_report.h"
#include "zel-host/timeline_picture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace zel_host {
namespace {

namespace fs = std::filesystem;

// A file whose size could not be read was planned with 0 bytes and adds nothing here.
std::uint64_t total_size(const std::vector<PlannedFile> &plan)
{
    std::uint64_t total = 0;
    for (const PlannedFile &file : plan)
        total += file.bytes;
    return total;
}

// The width of the name column in bytes: names of 3 and 9 bytes give 9, and an empty plan gives 4.
std::size_t longest(const std::vector<PlannedFile> &plan)
{
    std::size_t width = 4;
    for (const PlannedFile &file : plan)
        width = std::max(width, file.name.size());
    return width;
}

void print_written(const OutputResult &result)
{
    for (const WrittenFolder &written : result.written)
        fmt::print("Wrote {} file(s) to {}\n", written.files, written.folder.string());
}

// The first case that applies decides, so a failed output outranks an import cut short, and that
// outranks files not read.
int exit_status(const ImportLog &log, const OutputResult &outputs)
{
    if (outputs.failed())
        return exit_failed;
    if (log.result != 0 || log.stopped)
        return exit_import_cut_short;
    // Files with a refused header are not in files_not_read; if every header was refused, the
    // empty list of recordings still prevents a success.
    return files_not_read(log).empty() && !log.recordings.empty() ? exit_success : exit_files_not_read;
}

// Runs the import with the progress line and, in text, a line per file as its message comes.
ImportLog import_files(const LoadedPlugin &plugin, const FileSelection &selection, std::vector<PlannedFile> plan,
                       RecordingOutputs &outputs, const ImportOptions &options)
{
    // The width and the totals are taken first, because the plan is moved into run_import below.
    const std::size_t name_width = longest(plan);
    const int total = static_cast<int>(plan.size());
    ProgressLine progress(total, total_size(plan));
    HostSetup host{outputs.wanted() ? &outputs : nullptr, options.policy, options.station, {}, {}};
    // Both callbacks hold references to locals of this function, which is sound because run_import
    // uses them only until it returns.
    host.on_file = [&](const FileReport &file, const ImportLog &so_far) {
        if (!options.json) {
            // The progress line is taken away first, or the file's lines would be printed into it.
            progress.clear();
            fmt::print("{}", file_lines(file, so_far.recordings, name_width, total));
            std::fflush(stdout);
        }
        progress.file_done(file.bytes);
    };
    host.on_samples = [&](const PlannedFile &file) { progress.reading(file.path, file.bytes); };
    return run_import(plugin.exports(), selection.folder, selection.listing.names, std::move(plan), std::move(host));
}

struct TimelineResult {
    bool drawn = false;
    std::string problem; // in one line; empty when none
};

// A HostError becomes a text in the result, so that a failed drawing does not cost the user the
// report of a finished import.
TimelineResult draw_timeline(std::optional<TimelineFile> &timeline, const ImportLog &log)
{
    if (!timeline || log.recordings.empty())
        return {};
    try {
        timeline->draw(log.recordings);
    } catch (const HostError &e) {
        return {false, e.what()};
    }
    return {true, ""};
}

void print_text_report(const FileSelection &selection, const ImportLog &log, const OutputResult &written,
                       const ImportOptions &options, const TimelineResult &timeline)
{
    fmt::print("\n");
    print_recordings_table(log.recordings);
    fmt::print("\n");
    print_stations_report(log.recordings);
    fmt::print("\n{}{}", ending_report(log), nothing_imported_line(selection, log));
    print_written(written);
    // A drawing that failed prints nothing here; import_command tells it on stderr.
    if (timeline.drawn)
        fmt::print("Drew the station timeline in {}\n", options.timeline.string());
    else if (!options.timeline.empty() && log.recordings.empty())
        fmt::print("No station timeline drawn: there is no recording.\n");
}

} // namespace

int import_command(const ImportOptions &options)
{
    const LoadedPlugin plugin(options.plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    // The filter may be null in the plug-in's info, and a string must not be made from a null
    // pointer.
    const FileSelection selection =
        select_files(options, parse_filter(info.file_filter != nullptr ? info.file_filter : ""));
    prepare_exchange_outputs(options.outputs, options.station);
    prepare_output_folders(options.outputs);
    // Installed before the outputs are created, so that no temporary file is open without the
    // handlers.
    remove_temporaries_on_interruption();
    std::optional<TimelineFile> timeline;
    if (!options.timeline.empty())
        timeline.emplace(options.timeline, options.outputs.force);
    std::vector<PlannedFile> plan = plan_import(selection.folder, selection.listing.names);

    // In JSON mode stdout carries the report alone, so that it can be parsed as it is.
    if (!options.json)
        fmt::print("Importing {} file(s) from {} with {}\n{}", plan.size(), selection.folder.string(), plugin.path(),
                   left_out_lines(selection.listing.left_out));
    std::fflush(stdout);
    RecordingOutputs outputs(options.outputs, options.station);
    ImportLog log = import_files(plugin, selection, std::move(plan), outputs, options);
    outputs.close();
    const TimelineResult timeline_result = draw_timeline(timeline, log);
    // Also reached when a timeline was asked for but not drawn.
    if (!options.outputs.plot.empty() || timeline)
        finish_plots();
    // run_import does not fill this list; the JSON report reads it from the log.
    log.left_out = selection.listing.left_out;
    // A timeline that failed makes the whole command fail, even when every recording was written.
    const int status = timeline_result.problem.empty() ? exit_status(log, outputs.result()) : exit_failed;
    if (options.json)
        write_json_report(stdout, log,
                          {plugin.path(), selection.folder.string(), options.outputs, outputs.result(),
                           timeline_result.drawn ? options.timeline : fs::path(), status});
    else
        print_text_report(selection, log, outputs.result(), options, timeline_result);
    // Flushed so that the report stands before the problems when stdout and stderr go to the same
    // place.
    std::fflush(stdout);
    for (const std::string &problem : outputs.result().problems)
        std::fprintf(stderr, "zel-host: %s\n", problem.c_str());
    if (!timeline_result.problem.empty())
        std::fprintf(stderr, "zel-host: %s\n", timeline_result.problem.c_str());
    return status;
}

} // namespace zel_host

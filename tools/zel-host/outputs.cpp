#include "zel-host/outputs.h"

#include "zel-host/host_error.h"
#include "zel-host/output_file.h"
#include "zel-host/physical_units.h"

#include <exception>

namespace zel_host {

namespace {

// A folder that does not exist yet under a name that ends like one of the files written: the
// user most likely meant a file, and would find a folder of that name.
void refuse_file_name(const char *option, const std::filesystem::path &folder)
{
    static constexpr const char *file_endings[] = {".bin", ".csv", ".png", ".json"};
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return;
    const std::string ending = folder.extension().string();
    for (const char *file_ending : file_endings)
        if (ending == file_ending)
            throw HostError(std::string(option) + " takes a folder, and " + folder.string() +
                            " looks like a file name: each recording is written into the folder as its own file; "
                            "name a folder (it is made when missing)");
}

} // namespace

void prepare_output_folders(const OutputFolders &folders)
{
    const std::pair<const char *, const std::filesystem::path &> options[] = {
        {"--out", folders.raw}, {"--csv", folders.csv}, {"--plot", folders.plot}};
    for (const auto &[option, folder] : options)
        if (!folder.empty()) {
            refuse_file_name(option, folder);
            prepare_output_folder(folder);
        }
}

std::filesystem::path output_path(const OutputFolders &folders, OutputKind kind, const std::string &name)
{
    switch (kind) {
    case output_raw:
        return folders.raw / (name + ".bin");
    case output_csv:
        return folders.csv / (name + ".csv");
    case output_plot:
        break;
    }
    return folders.plot / (name + ".png");
}

bool RecordingOutputs::wanted() const
{
    return !folders_.raw.empty() || !folders_.csv.empty() || !folders_.plot.empty();
}

// A failing writer is reset, which removes its temporary file.
template <typename Writer, typename Step>
void RecordingOutputs::attempt(std::optional<Writer> &writer, Step step) noexcept
{
    if (!writer)
        return;
    try {
        step(*writer);
    } catch (const std::exception &e) {
        writer.reset();
        note(e);
    }
}

template <typename Writer, typename... Args>
void RecordingOutputs::open(std::optional<Writer> &writer, Args &&...args) noexcept
{
    try {
        writer.emplace(std::forward<Args>(args)...);
    } catch (const std::exception &e) {
        note(e);
    }
}

void RecordingOutputs::note(const std::exception &problem) noexcept
{
    try {
        result_.problems.emplace_back(problem.what());
    } catch (...) {
        // Out of memory even for one line: the exit status still tells of a failed output.
        result_.problems_lost = true;
    }
}

std::size_t channels_shown(const Recording &recording, bool physical)
{
    return physical && !recording.electric ? magnetic_channels : std::size_t{ZEL_CHANNEL_COUNT};
}

void RecordingOutputs::count_written(const std::filesystem::path &path)
{
    const std::filesystem::path folder = path.parent_path();
    for (WrittenFolder &written : result_.written)
        if (written.folder == folder) {
            ++written.files;
            return;
        }
    result_.written.push_back({folder, 1});
}

void RecordingOutputs::begin(const Recording &recording, const std::uint8_t *header_block) noexcept
{
    const bool physical = !folders_.as_delivered;
    if (!folders_.raw.empty())
        open(raw_, output_path(folders_, output_raw, recording.name), header_block, folders_.force);
    if (!folders_.csv.empty())
        open(csv_, output_path(folders_, output_csv, recording.name), recording, physical, folders_.force);
    if (!folders_.plot.empty())
        open(plot_, output_path(folders_, output_plot, recording.name), recording, physical, folders_.force);
}

void RecordingOutputs::add(const SampleRun &run) noexcept
{
    attempt(raw_, [&](RawWriter &w) { w.add(run); });
    attempt(csv_, [&](CsvWriter &w) { w.add(run); });
    attempt(plot_, [&](PlotWriter &w) { w.add(run); });
}

template <typename Writer, typename Finish>
unsigned RecordingOutputs::place(std::optional<Writer> &writer, OutputKind kind, Finish finish) noexcept
{
    unsigned placed = 0;
    attempt(writer, [&](Writer &w) {
        count_written(finish(w));
        placed = kind;
    });
    writer.reset();
    return placed;
}

unsigned RecordingOutputs::finish(const Recording &recording) noexcept
{
    return place(raw_, output_raw, [](RawWriter &w) { return w.finish(); }) |
           place(csv_, output_csv, [](CsvWriter &w) { return w.finish(); }) |
           place(plot_, output_plot, [&](PlotWriter &w) { return w.finish(recording); });
}

} // namespace zel_host

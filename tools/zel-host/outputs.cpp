/*
 * Checks the folders asked for, names each recording's files and drives one writer per kind of
 * output. For each recording, begin fills the optional writers, add hands them the runs, and
 * finish puts their files in place and empties the slots for the next one; close then writes the
 * StationXML document, which spans the import. An empty optional means not requested or already
 * given up, and later steps skip it. Failures become lines in result_, so one kind can fail while
 * the others go on.
 */
#include "zel-host/outputs.h"

#include "zel-host/exchange_outputs.h"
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
    // The error_code form doesn't throw: a path that is missing or can't be looked up counts as no
    // folder and goes on to the name check. An existing folder called day.csv passes, a missing
    // one is refused.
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
            // The name check has to come first: once the folder has been created, is_directory
            // would let any name through.
            refuse_file_name(option, folder);
            prepare_output_folder(folder);
        }
}

std::filesystem::path output_path(const OutputFolders &folders, OutputKind kind, const std::string &name)
{
    switch (kind) {
    case output_raw:
        // The ending is appended rather than replaced, so a dot in the name survives: "a.b"
        // becomes "a.b.bin".
        return folders.raw / (name + ".bin");
    case output_csv:
        return folders.csv / (name + ".csv");
    case output_plot:
        return folders.plot / (name + ".png");
    case output_mseed:
        break;
    }
    return folders.mseed / (name + ".mseed");
}

RecordingOutputs::RecordingOutputs(const OutputFolders &folders, const std::string &station)
    : folders_(folders), station_(station)
{
    // Made once here rather than in begin, because it collects every recording of the import. The
    // constructor isn't noexcept, so an exception from this step reaches the caller instead of
    // becoming a problem line.
    if (!folders_.stationxml.empty())
        document_.emplace(folders_.stationxml, folders_.codes.network, folders_.force);
}

bool RecordingOutputs::wanted() const
{
    return !folders_.raw.empty() || !folders_.csv.empty() || !folders_.plot.empty() || exchange_wanted(folders_);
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
        // Only this writer is dropped. Its slot stays empty until the next begin, so further runs
        // and finish pass it by. Exceptions not derived from std::exception aren't caught here and
        // would end the program at the noexcept.
        writer.reset();
        note(e.what());
    }
}

template <typename Writer, typename... Args>
void RecordingOutputs::open(std::optional<Writer> &writer, Args &&...args) noexcept
{
    try {
        // When the constructor throws, emplace leaves the optional empty, so a failed open needs
        // no reset. Handlers are tried in order: OutputExists must stand before std::exception for
        // its hint to be added.
        writer.emplace(std::forward<Args>(args)...);
    } catch (const OutputExists &e) {
        // Two sites whose logger records no station share the plug-in's names.
        note(e.what(), "; for another site, name it with --station NAME");
    } catch (const std::exception &e) {
        note(e.what());
    }
}

void RecordingOutputs::note(const char *problem, const char *hint) noexcept
{
    try {
        result_.problems.push_back(std::string(problem) + hint);
    } catch (...) {
        // Out of memory even for one line: the exit status still tells of a failed output.
        result_.problems_lost = true;
    }
}

std::size_t channels_shown(const Recording &recording, bool physical)
{
    // Without E channels, physical output is cut to the three magnetic ones; output as delivered
    // keeps the full channel count whatever the recording holds.
    return physical && !recording.electric_channels ? magnetic_channels : std::size_t{ZEL_CHANNEL_COUNT};
}

void RecordingOutputs::count_written(const std::filesystem::path &path)
{
    const std::filesystem::path folder = path.parent_path();
    // A linear search keeps the folders in order of first use. Paths compare as spelled, so one
    // folder written in two ways gets two entries.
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
    if (exchange_wanted(folders_))
        begin_exchange(recording);
}

void RecordingOutputs::begin_exchange(const Recording &recording) noexcept
{
    try {
        // One set of stream codes serves miniSEED, day files and StationXML. When it can't be
        // made, a single problem line is noted and the recording goes without all three, while its
        // raw, CSV and plot files continue.
        streams_ = recording_streams(recording, folders_.codes, station_);
    } catch (const std::exception &e) {
        note(e.what());
        return;
    }
    if (!folders_.mseed.empty())
        open(mseed_, output_path(folders_, output_mseed, recording.name), recording, *streams_, folders_.force);
    if (!folders_.sds.empty())
        open(sds_, folders_.sds, recording, *streams_, result_.problems);
}

void RecordingOutputs::add(const SampleRun &run) noexcept
{
    attempt(raw_, [&](RawWriter &w) { w.add(run); });
    attempt(csv_, [&](CsvWriter &w) { w.add(run); });
    attempt(plot_, [&](PlotWriter &w) { w.add(run); });
    attempt(mseed_, [&](MseedWriter &w) { w.add(run); });
    attempt(sds_, [&](SdsWriter &w) { w.add(run); });
}

template <typename Writer, typename Finish>
unsigned RecordingOutputs::place(std::optional<Writer> &writer, OutputKind kind, Finish finish) noexcept
{
    unsigned placed = 0;
    attempt(writer, [&](Writer &w) {
        // The kind's bit is set only after the file is finished and counted, so an exception from
        // either step leaves placed at 0.
        count_written(finish(w));
        placed = kind;
    });
    writer.reset();
    return placed;
}

// Day files are appended to by the recordings of a day: each is counted once.
void RecordingOutputs::finish_exchange(const Recording &recording) noexcept
{
    attempt(sds_, [&](SdsWriter &w) {
        // day_files_ outlives the recording: a day file that three recordings append to adds one
        // to its folder's count, not three.
        for (const std::filesystem::path &day_file : w.finish())
            if (day_files_.insert(day_file).second)
                count_written(day_file);
    });
    if (streams_)
        attempt(document_, [&](StationXmlDocument &d) { d.add(recording, *streams_); });
    sds_.reset();
    // Reset last, as the document step above still reads it. Left set, it would lend this
    // recording's codes to a following one whose own are invalid.
    streams_.reset();
}

unsigned RecordingOutputs::finish(const Recording &recording) noexcept
{
    // The bitwise | runs all four calls, where || would stop at the first file placed and leave
    // the other writers open. Day files and the document have no bit here and show only in
    // result().
    const unsigned placed = place(raw_, output_raw, [](RawWriter &w) { return w.finish(); }) |
                            place(csv_, output_csv, [](CsvWriter &w) { return w.finish(); }) |
                            place(plot_, output_plot, [&](PlotWriter &w) { return w.finish(recording); }) |
                            place(mseed_, output_mseed, [](MseedWriter &w) { return w.finish(); });
    finish_exchange(recording);
    return placed;
}

void RecordingOutputs::close() noexcept
{
    // Emptying the slot afterwards makes a second close do nothing.
    attempt(document_, [&](StationXmlDocument &d) { count_written(d.write()); });
    document_.reset();
}

} // namespace zel_host

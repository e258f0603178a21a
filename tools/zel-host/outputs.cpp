#include "zel-host/outputs.h"

#include "zel-host/exchange_outputs.h"
#include "zel-host/host_error.h"
#include "zel-host/output_file.h"

#include <exception>

namespace zel_host {

void prepare_output_folders(const OutputFolders &folders)
{
    for (const std::filesystem::path &folder : {folders.raw, folders.csv, folders.plot})
        if (!folder.empty())
            prepare_output_folder(folder);
}

RecordingOutputs::RecordingOutputs(const OutputFolders &folders, const std::string &station)
    : folders_(folders), station_(station)
{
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
        writer.reset();
        note(e.what());
    }
}

template <typename Writer, typename... Args>
void RecordingOutputs::open(std::optional<Writer> &writer, Args &&...args) noexcept
{
    try {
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

void RecordingOutputs::begin(const Recording &recording, const std::uint8_t *header_block) noexcept
{
    if (!folders_.raw.empty())
        open(raw_, folders_.raw, recording, header_block, folders_.force);
    if (!folders_.csv.empty())
        open(csv_, folders_.csv, recording, folders_.force);
    if (!folders_.plot.empty())
        open(plot_, folders_.plot, recording, folders_.force);
    if (exchange_wanted(folders_))
        begin_exchange(recording);
}

void RecordingOutputs::begin_exchange(const Recording &recording) noexcept
{
    try {
        streams_ = recording_streams(recording, folders_.codes, station_);
    } catch (const std::exception &e) {
        note(e.what());
        return;
    }
    if (!folders_.mseed.empty())
        open(mseed_, folders_.mseed, recording, *streams_, folders_.force);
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

void RecordingOutputs::finish(const Recording &recording) noexcept
{
    attempt(raw_, [&](RawWriter &w) { result_.written.push_back(w.finish()); });
    attempt(csv_, [&](CsvWriter &w) { result_.written.push_back(w.finish()); });
    attempt(plot_, [&](PlotWriter &w) { result_.written.push_back(w.finish(recording)); });
    attempt(mseed_, [&](MseedWriter &w) { result_.written.push_back(w.finish()); });
    attempt(sds_, [&](SdsWriter &w) {
        for (const std::filesystem::path &day_file : w.finish())
            if (day_files_.insert(day_file).second)
                result_.written.push_back(day_file);
    });
    if (streams_)
        attempt(document_, [&](StationXmlDocument &d) { d.add(recording, *streams_); });
    raw_.reset();
    csv_.reset();
    plot_.reset();
    mseed_.reset();
    sds_.reset();
    streams_.reset();
}

void RecordingOutputs::close() noexcept
{
    attempt(document_, [&](StationXmlDocument &d) { result_.written.push_back(d.write()); });
    document_.reset();
}

} // namespace zel_host

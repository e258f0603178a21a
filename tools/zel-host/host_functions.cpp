#include "zel-host/host_functions.h"

#include "common/host_slots.h"
#include "zel-host/file_check.h"
#include "zel-host/interruption.h"
#include "zel-host/lemi424_layout.h"
#include "zel-host/recording_name.h"
#include "zel-host/start_time.h"
#include "zel-host/station_timeline.h"

#include <algorithm>
#include <cstring>

namespace zel_host {

void close_open_recording(ImportState &s)
{
    if (s.current >= 0 && s.outputs != nullptr) {
        Recording &recording = s.log->recordings[static_cast<std::size_t>(s.current)];
        recording.outputs = s.outputs->finish(recording);
    }
    s.current = -1;
}

namespace {

// The host functions carry no user data, so the running import is reached through here.
ImportState *active = nullptr;

int32_t ZEL_CDECL begin_import()
{
    if (active != nullptr) {
        ++active->log->begin_calls;
        close_open_recording(*active);
    }
    return 0;
}

int32_t ZEL_CDECL end_import()
{
    if (active != nullptr) {
        ++active->log->end_calls;
        close_open_recording(*active);
    }
    return 0;
}

int32_t ZEL_CDECL import_value()
{
    return active != nullptr ? static_cast<int32_t>(active->log->recordings.size()) : 0;
}

int32_t ZEL_CDECL unused_slot()
{
    return 0;
}

// A file's outcome is its first recording's, as the plug-in's status text is: recordings that
// start later in the file leave it so.
void note_outcome(ImportState &s, FileOutcome outcome)
{
    if (s.pending == FileOutcome::not_read)
        s.pending = outcome;
}

// The file's samples continue the open recording, from its next second on.
FilePart continued_part(const ImportState &s)
{
    FilePart part;
    part.recording = s.current;
    part.start = PartStart::continued;
    if (s.current >= 0)
        part.at = end_of(s.log->recordings[static_cast<std::size_t>(s.current)]) + 1;
    return part;
}

int32_t refuse_recording(ImportState &s)
{
    note_outcome(s, FileOutcome::header_refused);
    return 1;
}

// The plug-in reads the files in its order and tells of each once it is read, so the file it is
// reading is the one after those it has told of; null past the end of the plan.
const PlannedFile *file_being_read(const ImportState &s)
{
    const std::size_t told = s.log->files.size();
    return told < s.files_in_plugin_order.size() ? &s.files_in_plugin_order[told] : nullptr;
}

// The time the file being read has reached: its first plus one second per sample so far.
std::int64_t time_reached(const ImportState &s, std::uint32_t stored_start)
{
    const PlannedFile *file = file_being_read(s);
    return file != nullptr ? file->start_seconds + s.file_samples : stored_start;
}

// The file's first line is looked at once, however many recordings start in the file.
bool file_holds_electric(ImportState &s, const HeaderView &view)
{
    if (view.format_code != lemi424_format)
        return true;
    if (!s.file_electric) {
        const PlannedFile *file = file_being_read(s);
        s.file_electric = file == nullptr || lemi424_has_electric_fields(file->path);
    }
    return *s.file_electric;
}

// A header arrived while the file was being read; `previous` is the recording that received
// its samples until then.
FilePart &start_part(ImportState &s, const HeaderView &view, int previous)
{
    FilePart &part = s.file_parts.emplace_back();
    part.start = s.file_samples == 0 ? PartStart::file_start : PartStart::break_inside;
    part.at = full_start(view.start_seconds, time_reached(s, view.start_seconds));
    if (part.start == PartStart::break_inside && previous >= 0)
        part.missing_seconds = part.at - (end_of(s.log->recordings[static_cast<std::size_t>(previous)]) + 1);
    return part;
}

int32_t accept_header(ImportState &s, const uint8_t *block, const HeaderView &view, FilePart &part, char *name_buffer)
{
    Recording recording;
    recording.header = view;
    if (!s.station.empty())
        recording.header.station = s.station;
    recording.start = part.at;
    recording.electric_channels = file_holds_electric(s, view);
    recording.name = recording_name(recording.header, recording.start, s.names);
    std::memcpy(name_buffer, recording.name.data(), std::min<std::size_t>(recording.name.size(), ZEL_RECORDING_NAME_SIZE));
    s.names.insert(recording.name);
    s.log->recordings.push_back(std::move(recording));
    s.current = static_cast<int>(s.log->recordings.size()) - 1;
    part.recording = s.current;
    note_outcome(s, FileOutcome::new_recording);
    if (s.outputs != nullptr)
        s.outputs->begin(s.log->recordings.back(), block);
    return 0;
}

int32_t ZEL_CDECL put_header(const uint8_t *block, char *name_buffer)
{
    if (active == nullptr || block == nullptr || name_buffer == nullptr)
        return 1;
    ImportState &s = *active;
    const int previous = s.current;
    close_open_recording(s);
    try {
        ++s.headers_seen;
        const HeaderView view = decode_header(block);
        FilePart &part = start_part(s, view, previous);
        if (s.headers_seen == s.policy.refuse_header) {
            ++s.log->headers_refused;
            return refuse_recording(s);
        }
        if (!header_is_usable(view)) {
            s.log->warnings.push_back("header block " + std::to_string(s.headers_seen) +
                                      " is not a complete recording header (magic \"" + view.magic + "\"); refused");
            return refuse_recording(s);
        }
        return accept_header(s, block, view, part, name_buffer);
    } catch (...) {
        return refuse_recording(s);
    }
}

// The samples of a file that began without a header continue the open recording.
void count_file_samples(ImportState &s, std::int32_t sample_count)
{
    s.file_samples += sample_count;
    if (s.file_parts.empty())
        s.file_parts.push_back(continued_part(s));
    s.file_parts.back().samples += sample_count;
}

int32_t ZEL_CDECL put_samples(const float *rows, int32_t channel_count, int32_t sample_count)
{
    if (active == nullptr)
        return 1;
    ImportState &s = *active;
    ++s.blocks_seen;
    if (const PlannedFile *file = file_being_read(s); s.on_samples && file != nullptr)
        s.on_samples(*file);
    const bool well_formed = rows != nullptr && channel_count == ZEL_CHANNEL_COUNT && sample_count > 0 &&
                             sample_count <= ZEL_MAX_BLOCK_SAMPLES;
    if (well_formed)
        count_file_samples(s, sample_count);
    if (!well_formed || s.current < 0) {
        ++s.log->blocks_discarded;
        return 1;
    }
    Recording &recording = s.log->recordings[static_cast<std::size_t>(s.current)];
    const std::int64_t first = recording.samples_offered;
    recording.samples_offered += sample_count;
    if (s.blocks_seen == s.policy.refuse_samples) {
        ++s.log->blocks_refused;
        ++recording.blocks_refused;
        return 1;
    }
    recording.samples += sample_count;
    if (s.outputs != nullptr)
        s.outputs->add({first, rows, sample_count});
    return 0;
}

FileOutcome outcome_of(const ImportState &s, const std::string &status)
{
    if (status == "---")
        return FileOutcome::continued;
    return s.pending;
}

// The parts of the file, handed over to its report. A continuing file that gave no sample
// still continued the open recording.
std::vector<FilePart> take_parts(ImportState &s, FileOutcome outcome)
{
    if (outcome == FileOutcome::continued && s.file_parts.empty())
        s.file_parts.push_back(continued_part(s));
    std::vector<FilePart> parts = std::move(s.file_parts);
    s.file_parts.clear();
    return parts;
}

FileReport file_report(ImportState &s, int32_t index, const char *text)
{
    FileReport f;
    f.index = index;
    const PlannedFile *planned = nullptr;
    if (index >= 1 && static_cast<std::size_t>(index) <= s.files_in_plugin_order.size())
        planned = &s.files_in_plugin_order[static_cast<std::size_t>(index) - 1];
    if (planned != nullptr) {
        f.file = planned->name;
        f.bytes = planned->bytes;
    }
    f.status = text != nullptr ? text : "";
    f.outcome = outcome_of(s, f.status);
    if (f.outcome == FileOutcome::not_read)
        f.reason = planned != nullptr ? why_not_read(planned->path) : "not a file of this import";
    f.parts = take_parts(s, f.outcome);
    f.samples = s.file_samples;
    return f;
}

} // namespace

HostBinding::HostBinding(ImportState &state)
{
    active = &state;
}

HostBinding::~HostBinding()
{
    active = nullptr;
}

std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> host_function_table()
{
    std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> table{};
    lemi::tools::fill_host_table(table, {.begin_import = &begin_import,
                                         .put_header = &put_header,
                                         .put_samples = &put_samples,
                                         .end_import = &end_import,
                                         .import_value = &import_value,
                                         .other_slots = reinterpret_cast<ZEL_HOST_FN>(&unused_slot)});
    return table;
}

int32_t ZEL_CDECL receive_message(int32_t file_index, const char *text, void *user_data)
{
    auto *s = static_cast<ImportState *>(user_data);
    if (s == nullptr)
        return 1;
    try {
        const FileReport report = file_report(*s, file_index, text);
        s->pending = FileOutcome::not_read;
        s->file_samples = 0;
        s->file_electric.reset();
        s->log->files.push_back(report);
        note_file_read();
        if (s->on_file)
            s->on_file(report, *s->log);
    } catch (...) {
        return 1;
    }
    const auto files_done = static_cast<int>(s->log->files.size());
    if (files_done != s->policy.stop_after)
        return 0;
    s->log->stopped = files_done < s->log->files_planned;
    return 1;
}

} // namespace zel_host

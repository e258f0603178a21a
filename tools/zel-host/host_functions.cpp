#include "zel-host/host_functions.h"

#include "common/host_slots.h"
#include "zel-host/file_check.h"
#include "zel-host/interruption.h"
#include "zel-host/recording_name.h"

#include <algorithm>
#include <cstring>

namespace zel_host {

void close_open_recording(ImportState &s)
{
    if (s.current >= 0 && s.outputs != nullptr)
        s.outputs->finish(s.log->recordings[static_cast<std::size_t>(s.current)]);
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

int32_t refuse_recording(ImportState &s)
{
    s.pending = FileOutcome::header_refused;
    return 1;
}

int32_t accept_header(ImportState &s, const uint8_t *block, const HeaderView &view, char *name_buffer)
{
    Recording recording;
    recording.header = view;
    if (!s.station.empty())
        recording.header.station = s.station;
    recording.name = recording_name(recording.header, s.names);
    std::memcpy(name_buffer, recording.name.data(), std::min<std::size_t>(recording.name.size(), ZEL_RECORDING_NAME_SIZE));
    s.names.insert(recording.name);
    s.log->recordings.push_back(std::move(recording));
    s.current = static_cast<int>(s.log->recordings.size()) - 1;
    s.pending = FileOutcome::new_recording;
    if (s.outputs != nullptr)
        s.outputs->begin(s.log->recordings.back(), block);
    return 0;
}

int32_t ZEL_CDECL put_header(const uint8_t *block, char *name_buffer)
{
    if (active == nullptr || block == nullptr || name_buffer == nullptr)
        return 1;
    ImportState &s = *active;
    close_open_recording(s);
    try {
        ++s.headers_seen;
        if (s.headers_seen == s.policy.refuse_header) {
            ++s.log->headers_refused;
            return refuse_recording(s);
        }
        const HeaderView view = decode_header(block);
        if (!header_is_usable(view)) {
            s.log->warnings.push_back("header block " + std::to_string(s.headers_seen) +
                                      " is not a complete recording header (magic \"" + view.magic + "\"); refused");
            return refuse_recording(s);
        }
        return accept_header(s, block, view, name_buffer);
    } catch (...) {
        return refuse_recording(s);
    }
}

int32_t ZEL_CDECL put_samples(const float *rows, int32_t channel_count, int32_t sample_count)
{
    if (active == nullptr)
        return 1;
    ImportState &s = *active;
    ++s.blocks_seen;
    if (s.on_samples && s.log->files.size() < s.files_in_plugin_order.size())
        s.on_samples(s.files_in_plugin_order[s.log->files.size()]);
    const bool well_formed = rows != nullptr && channel_count == ZEL_CHANNEL_COUNT && sample_count > 0 &&
                             sample_count <= ZEL_MAX_BLOCK_SAMPLES;
    if (well_formed)
        s.file_samples += sample_count;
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

FileReport file_report(const ImportState &s, int32_t index, const char *text)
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
    const bool has_recording = f.outcome == FileOutcome::new_recording || f.outcome == FileOutcome::continued;
    if (has_recording && s.current >= 0)
        f.recording = s.log->recordings[static_cast<std::size_t>(s.current)].name;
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
        s->log->files.push_back(report);
        note_file_read();
        if (s->on_file)
            s->on_file(report);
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

// The host side of the plug-in's calls: the host function table handed to ZEL_Init and the
// message callback of an import, both working on the state of the import that is running.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/import_log.h"
#include "zel-host/outputs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zel_host {

// Refusals and stops a user asks for, to see how the plug-in behaves (0: never).
struct HostPolicy {
    int refuse_header = 0;  // refuse the N-th header block offered
    int refuse_samples = 0; // refuse the N-th sample block offered
    int stop_after = 0;     // tell the plug-in to stop after the N-th file
};

// A file as the plug-in will read it.
struct PlannedFile {
    std::string name; // as the host passed it
    std::string path; // as the plug-in opens it
    std::uint64_t bytes = 0;
    std::int64_t start_seconds = 0; // its first time stamp in full, as the plug-in identified it
};

// One running import, as the host functions see it.
struct ImportState {
    ImportLog *log = nullptr;
    HostPolicy policy;
    std::vector<PlannedFile> files_in_plugin_order;
    std::function<void(const FileReport &, const ImportLog &)> on_file;
    std::function<void(const PlannedFile &)> on_samples; // a block arrived while the file was read
    RecordingOutputs *outputs = nullptr; // receives the samples; null when no file is written
    std::string station;                 // given by the user for every recording; empty: the header's
    std::set<std::string> names; // of the recordings so far, to keep them apart
    int headers_seen = 0;
    int blocks_seen = 0;
    int current = -1; // the recording that receives samples; -1 when none was accepted
    // Of the file being read:
    FileOutcome pending = FileOutcome::not_read;
    std::int64_t file_samples = 0;
    std::vector<FilePart> file_parts;
    std::optional<bool> file_electric; // whether it holds E1..E4, once a recording started in it
};

// While it lives, the host functions act on `state`.
class HostBinding {
  public:
    explicit HostBinding(ImportState &state);
    HostBinding(const HostBinding &) = delete;
    HostBinding &operator=(const HostBinding &) = delete;
    ~HostBinding();
};

std::array<ZEL_HOST_FN, ZEL_HOST_SLOTS_TAKEN> host_function_table();

// The recording that was receiving samples is complete: its files go in place. Called when
// the next recording begins, when the import ends, and after ZEL_Import returns.
void close_open_recording(ImportState &state);

// The message callback; user_data is the ImportState.
int32_t ZEL_CDECL receive_message(int32_t file_index, const char *text, void *user_data);

} // namespace zel_host

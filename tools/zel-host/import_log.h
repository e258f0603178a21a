// Everything the host keeps from one import: the recordings it accepted, one report per file
// message, and the refusals it made.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/header_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zel_host {

// Samples the host refused: `count` seconds missing before accepted row `row`.
struct RefusedRun {
    std::int64_t row = 0;
    std::int64_t count = 0;
};

struct Recording {
    std::array<std::uint8_t, ZEL_HEADER_BLOCK_SIZE> header_block{};
    HeaderView header;
    std::string name;
    std::int64_t samples_offered = 0; // one per second from the start: the end time follows from it
    std::int64_t samples = 0;         // the accepted ones
    int blocks_refused = 0;
    std::vector<RefusedRun> refused_runs;
    std::vector<float> rows;          // ZEL_CHANNEL_COUNT values per accepted sample, when kept
};

enum class FileOutcome { new_recording, continued, not_read, header_refused };

struct FileReport {
    int index = 0;            // the plug-in's 1-based position of the file in its own order
    std::string file;         // the name as the host passed it
    std::string status;       // the status text as the message callback received it
    FileOutcome outcome = FileOutcome::not_read;
    std::string recording;    // the recording the file started or continued
    std::int64_t samples = 0; // offered while the file was read
    std::uint64_t bytes = 0;
};

struct ImportLog {
    std::vector<Recording> recordings;
    std::vector<FileReport> files;
    int files_requested = 0;
    int result = 0; // what ZEL_Import returned: 0 finished, 1 aborted
    bool stopped = false; // the host told the plug-in to import no further files
    int begin_calls = 0;
    int end_calls = 0;
    int headers_refused = 0;   // as told by --refuse-header
    int blocks_refused = 0;    // as told by --refuse-samples
    int blocks_discarded = 0;  // samples of a refused or unusable recording, refused as well
    std::vector<std::string> warnings;
};

} // namespace zel_host

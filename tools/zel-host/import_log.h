// Everything the host keeps from one import: the recordings it accepted, one report per file
// message, and the refusals it made.
#pragma once

#include "zel-host/folder_listing.h"
#include "zel-host/header_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zel_host {

// What the host keeps of a recording: its description and counts, not its samples, which go
// to the output files as they arrive.
struct Recording {
    HeaderView header;
    std::string name;
    std::int64_t samples_offered = 0; // one per second from the start: the end time follows from it
    std::int64_t samples = 0;         // the accepted ones
    int blocks_refused = 0;
    bool electric_channels = true; // false for a LEMI-424 file whose first line has no E1 to E4
};

enum class FileOutcome { new_recording, continued, not_read, header_refused };

struct FileReport {
    int index = 0;            // the plug-in's 1-based position of the file in its own order
    std::string file;         // the name as the host passed it
    std::string status;       // the status text as the message callback received it
    FileOutcome outcome = FileOutcome::not_read;
    std::string reason;       // for a file not read: what the host found when it looked at it
    std::string recording;    // the recording the file started or continued
    std::int64_t samples = 0; // offered while the file was read
    std::uint64_t bytes = 0;
};

struct ImportLog {
    std::vector<Recording> recordings;
    std::vector<FileReport> files;
    int files_requested = 0; // names given, blank ones included
    int files_planned = 0;   // files the plug-in reads: one per name that is not blank
    int result = 0; // what ZEL_Import returned: 0 finished, 1 aborted
    bool stopped = false; // the host told the plug-in to import no further files
    int begin_calls = 0;
    int end_calls = 0;
    int headers_refused = 0;   // as told by --refuse-header
    int blocks_refused = 0;    // as told by --refuse-samples
    int blocks_discarded = 0;  // samples of a refused or unusable recording, refused as well
    std::vector<std::string> warnings;
    std::vector<LeftOut> left_out; // entries of the folder the host did not offer the plug-in
};

// The files whose message said that nothing came of them, in the plug-in's order.
std::vector<const FileReport *> files_not_read(const ImportLog &log);

} // namespace zel_host

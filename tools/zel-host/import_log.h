// Everything the host keeps from one import: the recordings it accepted, one report per file
// message, and the refusals it made.
#pragma once

#include "zel-host/folder_listing.h"
#include "zel-host/header_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel_host {

// The files zel-host writes per recording, as bits.
enum OutputKind : unsigned { output_raw = 1, output_csv = 2, output_plot = 4, output_mseed = 8 };

// What the host keeps of a recording: its description and counts, not its samples, which go
// to the output files as they arrive.
struct Recording {
    HeaderView header;
    std::string name;
    // The start in full: the header holds only its low 32 bits, and 0 for a start before 1970.
    std::int64_t start = 0;
    std::int64_t samples_offered = 0; // one per second from the start: the end time follows from it
    std::int64_t samples = 0;         // the accepted ones
    int blocks_refused = 0;
    // Whether the files hold E1..E4: a LEMI-424 file of fewer than 15 fields has no electric
    // channels, and the plug-in delivers 0 for them.
    bool electric_channels = true;
    unsigned outputs = 0; // the OutputKind bits of the files written for it
};

enum class FileOutcome { new_recording, continued, not_read, header_refused };

// How a file's samples came to a recording: the file's first sample continued the open one or
// started one, or the logged time broke inside the file and a recording started there.
enum class PartStart { continued, file_start, break_inside };

// One recording a file added to, in the order the file's samples reached them.
struct FilePart {
    int recording = -1; // index in ImportLog::recordings; -1 when the host refused its header
    PartStart start = PartStart::continued;
    std::int64_t at = 0; // the first second the file gave it
    // At a break: the seconds between the last sample before it and this part's first, less
    // one; negative when seconds were logged twice. None when that sample is unknown.
    std::optional<std::int64_t> missing_seconds;
    std::int64_t samples = 0; // offered from this file
};

struct FileReport {
    int index = 0;            // the plug-in's 1-based position of the file in its own order
    std::string file;         // the name as the host passed it
    std::string status;       // the status text as the message callback received it
    FileOutcome outcome = FileOutcome::not_read;
    std::string reason;       // for a file not read: what the host found when it looked at it
    std::vector<FilePart> parts;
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

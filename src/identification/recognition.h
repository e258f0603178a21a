// Recognition of a file: its kind from its name, its station and start time from its first
// record (LEMI-417) or its first six values (LEMI-424).
#pragma once

#include <string_view>

#include "base/file_kind.h"
#include "base/station_text.h"
#include "identification/civil_time.h"
#include "input/byte_source.h"
#include "input/system_path.h"

namespace lemi {

struct RecordingIdentity {
    bool found = false;
    StationText station = blank_station; // blank when not found
    Seconds start_seconds = 0;           // 0 when not found
};

// LEMI-424 when the name, without its trailing blanks, ends in ".txt" in any letter case;
// LEMI-417 otherwise. Nothing else of the name counts.
FileKind recording_kind(std::string_view name);

// Reads from the source's start: the first 32 bytes of a LEMI-417 file, the first six
// integers of a LEMI-424 file in free format (over as many lines as they take). A LEMI-417
// file whose first head holds no calendar time is not found.
RecordingIdentity identify_recording(ByteSource &source, FileKind kind);
// The same for the file at path; a file that does not open is not found.
RecordingIdentity identify_file(const SystemPath &path, FileKind kind);

} // namespace lemi

// Where formats are chosen: the kind of a file from its name, and each kind's recognition and
// reading. A new format is one new folder and one entry here.
#pragma once

#include <string_view>

#include "base/file_kind.h"
#include "input/byte_source.h"
#include "input/system_path.h"
#include "reader/recording_identity.h"
#include "reader/recording_reader.h"
#include "reader/recording_sink.h"

namespace lemi {

// LEMI-424 when the name, without its trailing blanks, ends in ".txt" in any letter case;
// LEMI-417 otherwise. Nothing else of the name counts.
FileKind recording_kind(std::string_view name);

// From the source's start, in the kind's own way.
RecordingIdentity identify_recording(ByteSource &source, FileKind kind);
// The same for the file at path; a file that does not open is not found.
RecordingIdentity identify_file(const SystemPath &path, FileKind kind);

FileReport read_recording(ByteSource &source, FileKind kind, RecordingSink &sink, ReaderState &state);

} // namespace lemi

// Reading a LEMI-417 file: its records, sixteen samples each, into blocks of rows.
#pragma once

#include "input/byte_source.h"
#include "reader/recording_reader.h"
#include "reader/recording_sink.h"

namespace lemi {

// A record cut off by the end of the file adds nothing; one whose head holds no calendar time
// adds nothing and takes no place; one out of time or of another station starts a new
// recording. A file whose first head holds no calendar time is no recording.
FileReport read_lemi417_file(ByteSource &source, RecordingSink &sink, ReaderState &state);

} // namespace lemi

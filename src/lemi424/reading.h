// Reading a LEMI-424 file: one sample a line, into blocks of rows.
#pragma once

#include "input/byte_source.h"
#include "reader/recording_reader.h"
#include "reader/recording_sink.h"

namespace lemi {

// The first line with a used part decides the file's layout and starts its recording; lines
// without a used part are no samples. A later line out of time starts a new recording; a
// damaged line (a value that does not convert, fewer fields than the first line's, 16 at
// most, a time that is no calendar time) yields no sample, and reading goes on.
FileReport read_lemi424_file(ByteSource &source, RecordingSink &sink, ReaderState &state);

} // namespace lemi

// What a LEMI-417 file's first record head tells: that the file is a recording, its station
// and start, and the recording a head starts.
#pragma once

#include "header/header_block.h"
#include "input/byte_source.h"
#include "lemi417/record.h"
#include "reader/recording_identity.h"

namespace lemi {

// From the first 32 bytes; a file whose first head holds no calendar time is not found.
RecordingIdentity identify_lemi417(ByteSource &source);

// The recording a record starts: its station, time, position and electric factors.
RecordingStart lemi417_recording(const Lemi417Head &head);

} // namespace lemi

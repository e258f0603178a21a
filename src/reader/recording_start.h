// What starts a recording, a file's first record or line or one out of time inside a file, and
// its offer to the sink.
#pragma once

#include <cstdint>
#include <string_view>

#include "header/header_block.h"
#include "lemi417/record.h"
#include "lemi424/line.h"
#include "reader/recording_reader.h"
#include "reader/recording_sink.h"

namespace lemi {

// The recording a LEMI-417 record starts: its station, time, position and electric factors.
RecordingStart lemi417_recording(const Lemi417Head &head);

// The recording a LEMI-424 line starts: its time, its position when it has 23 fields or more,
// factors 1, station 0. False when the line has fewer than 11 fields or a value, the position's
// included, that does not convert; values then keep what they held.
bool lemi424_recording(std::string_view line, Lemi424Values &values, RecordingStart &recording);

// A sample at time t lies one second after the last sample delivered.
bool follows_last_sample(double last_record_time, Seconds t);

// The recording goes on with the one open at the sink: its first sample lies one second after
// the last one delivered, and station and kind of logger are the same.
bool continues_recording(const ContinuityState &continuity, const RecordingStart &recording);

// Offers the recording's header block to the sink, which may name it in recording_name. Either
// way the recording is the one open from now on, its next sample its first.
SinkAnswer offer_recording(const RecordingStart &recording, RecordingSink &sink, ReaderState &state);

} // namespace lemi

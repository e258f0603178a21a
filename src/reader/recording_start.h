// A recording's start: whether it goes on with the one open at the sink, and its offer to the
// sink.
#pragma once

#include "base/position.h"
#include "header/header_block.h"
#include "reader/continuity.h"
#include "reader/recording_reader.h"
#include "reader/recording_sink.h"

namespace lemi {

// A valid position as the header block takes it: the hemispheres as signs.
void apply_position(RecordingStart &recording, const Position &position);

// The recording goes on with the one open at the sink: its first sample follows the last one
// delivered, and station and kind of logger are the same.
bool continues_recording(const Continuity &continuity, const RecordingStart &recording);

// Offers the recording's header block to the sink, which may name it in recording_name. Either
// way the recording is the one open from now on, its next sample its first.
SinkAnswer offer_recording(const RecordingStart &recording, RecordingSink &sink, ReaderState &state);

} // namespace lemi

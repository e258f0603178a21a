// What a LEMI-424 file's start tells: that the file is a recording, and its start.
#pragma once

#include "input/byte_source.h"
#include "reader/recording_identity.h"

namespace lemi {

// The first six integers from the file's start (year, month, day, hour, minute, second), read
// in free format: fields separated by blanks, tabs, commas and line ends, over lines of any
// length, going on to the next line only when a line holds fewer than six. Anything that is
// not an integer fails it. Station "0": a text file carries no station number.
RecordingIdentity identify_lemi424(ByteSource &source);

} // namespace lemi

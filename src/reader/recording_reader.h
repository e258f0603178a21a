// Reading one file of an import into a new or continued recording, in whichever format reads
// it.
#pragma once

#include <array>
#include <cstdint>

#include "header/header_block.h"
#include "input/buffered_input.h"
#include "input/byte_source.h"
#include "reader/continuity.h"
#include "reader/format_reading.h"
#include "reader/recording_sink.h"

namespace lemi {

using StatusText = std::array<char, 128>;

// Reads of 256 KiB, and the window past a line that BufferedInput keeps unfilled.
constexpr std::size_t read_buffer_size = 256 * 1024 + BufferedInput::line_window;

// Everything the reader works on, kept from call to call, so that reading a file allocates
// nothing: one header block, one name, one sample block, one read buffer.
struct ReaderState {
    Continuity continuity;
    HeaderBlock header;
    RecordingName recording_name{};
    SampleBlock samples;
    alignas(64) std::array<std::uint8_t, read_buffer_size> read_buffer;
};

struct FileReport {
    // Blank when the file's start was not usable or the sink refused its header; "---" when
    // the file continued the open recording; otherwise the name the sink gave the recording
    // its first sample starts. Recordings that start later in the file leave it so.
    StatusText status;
    bool sink_refused = false; // a header or a block of samples
};

// Reads the source from its start to its end through the format. Each sample that does not
// follow the last one delivered starts a new recording, with the header block its format
// builds from it.
FileReport read_file(ByteSource &source, FormatReading &format, RecordingSink &sink, ReaderState &state);

} // namespace lemi

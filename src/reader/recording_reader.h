// Reading one file of an import into a new or continued recording.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/file_kind.h"
#include "base/station_text.h"
#include "header/header_block.h"
#include "input/byte_source.h"
#include "reader/recording_sink.h"

namespace lemi {

using StatusText = std::array<char, 128>;

constexpr double initial_record_time = -9999.99;

// What links the files of one import and the recordings inside them: the time of the last
// sample delivered, and the station and kind of the recording open at the sink. Zero until
// reset_continuity gives an import its starting values: an all-zero state needs no stored
// image in the library.
struct ContinuityState {
    double last_record_time = 0.0;
    bool recording_open = false;
    StationText recording_station{};
    FileKind recording_kind{};
};

// The starting values of every import: no recording open.
void reset_continuity(ContinuityState &continuity);

constexpr std::size_t read_buffer_size = 256 * 1024;

struct SampleBlock {
    std::array<float, sample_block_rows * sample_channels> rows; // row after row, Bx to E4
};
static_assert(sizeof(SampleBlock) == 26880);

// Everything the reader works on, kept from call to call, so that reading a file allocates
// nothing: one header block, one name, one sample block, one read buffer.
struct ReaderState {
    ContinuityState continuity;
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

// Reads the source from its start to its end. Each sample that does not lie one second after
// the one before (LEMI-417: or comes from another station) starts a new recording; a LEMI-417
// record whose head holds no calendar time delivers nothing, and a LEMI-424 line with fewer
// fields than the first line (16 at most) ends the file's samples.
FileReport read_recording(ByteSource &source, FileKind kind, RecordingSink &sink, ReaderState &state);

} // namespace lemi

// The sample loop: the whole file, from its start, as blocks of up to 960 rows to the sink.
#pragma once

#include <array>
#include <cstdint>

#include "base/file_kind.h"
#include "input/buffered_input.h"
#include "reader/recording_reader.h"

namespace lemi {

struct SampleLoopFile {
    FileKind kind = FileKind::lemi417;
    std::array<float, 4> electric_factors{1.0f, 1.0f, 1.0f, 1.0f}; // LEMI-417 only
    std::int32_t first_line_fields = 0;                           // LEMI-424 only
};

// input stands at the start of the file. Keeps last_record_time at the time of the last sample
// read; refused when the sink refused any block.
SinkAnswer read_samples(BufferedInput &input, const SampleLoopFile &file, RecordingSink &sink, ReaderState &state);

} // namespace lemi

// The sample loop: the whole file, from its start, as blocks of up to 960 rows to the sink.
#pragma once

#include <array>
#include <cstdint>

#include "base/file_kind.h"
#include "identification/calendar.h"
#include "input/buffered_input.h"
#include "reader/recording_reader.h"

namespace lemi {

struct SampleLoopFile {
    FileKind kind = FileKind::lemi417;
    std::int32_t station_number = 0;    // LEMI-417 only: of the first record
    std::int32_t first_line_fields = 0; // LEMI-424 only
    CivilTime first_time;               // LEMI-424 only: the time fields of the first line
    // LEMI-417: of the first record, also when the file continues a recording of other factors
    std::array<float, 4> electric_factors{1.0f, 1.0f, 1.0f, 1.0f};
};

// input stands at the start of the file, whose first sample goes on with the recording open at
// the sink. A later sample out of time (LEMI-417: or of another station) starts a new one: the
// rows so far are offered, then its header, then its rows. Keeps last_record_time at the time
// of the last sample delivered; refused when the sink refused any block or header.
SinkAnswer read_samples(BufferedInput &input, const SampleLoopFile &file, RecordingSink &sink, ReaderState &state);

} // namespace lemi

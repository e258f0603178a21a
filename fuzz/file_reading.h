// How both reader targets read their input: from memory, by read_recording as the first file
// of an import and again as the next file of the same import, then through small buffers.
// What reaches the sink is checked against what the target worked out from the bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "base/file_kind.h"
#include <optional>

#include "fuzz_support.h"
#include "time/civil_time.h"
#include "reader/recording_reader.h"

namespace lemi::fuzz {

struct FileFacts {
    bool usable = false;                   // the file starts a recording
    Seconds start = 0;                     // the time of its first sample
    std::optional<Seconds> end_time;       // the last second delivered after the file
    std::vector<float> rows;               // 7 values a sample, as the sink must receive them
    std::vector<std::size_t> recording_starts; // the samples after the first that start a recording
    std::int32_t first_station = 0;        // LEMI-417: of the first record; LEMI-424: 0
    std::int32_t last_station = 0;         // LEMI-417: of the recording open at the end
    const std::uint8_t *last_recording_head = nullptr; // LEMI-417: the record that started it
    // The rows when the file continues the recording it ended with: LEMI-417 rows take the
    // factors of the recording they belong to, so its first rows take those of that one.
    std::vector<float> continued_rows;
    const char *count_rule = "";           // why the sink receives just these samples
    const char *value_rule = "";           // why each has the values of rows
};

// One of the checks of input_model.h.
using BufferedCheck = void (*)(Bytes bytes, std::size_t buffer_size);

// Reads bytes as a file of the given kind; the input's length picks whether the sink refuses
// the first header and the size of the small buffers.
void check_file_reading(Bytes bytes, FileKind kind, const FileFacts &facts, BufferedCheck check_buffered);

} // namespace lemi::fuzz

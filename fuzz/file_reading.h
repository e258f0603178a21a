// How both reader targets read their input: written to a file, read by read_recording as the
// first file of an import and again as the next file of the same import, then read through
// small buffers. What reaches the host is checked against what the target worked out from the
// bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "identification/civil_time.h"
#include "reader/recording_reader.h"

namespace lemi::fuzz {

struct FILE_FACTS {
    bool usable = false;                   // the file starts a recording
    Seconds start = 0;                     // the time of its first sample
    double end_time = initial_record_time; // last_record_time after the file
    std::vector<float> rows;               // 7 values a sample, as the host must receive them
    const char *count_rule = "";           // why the host receives just these samples
    const char *value_rule = "";           // why each has the values of rows
};

// One of the checks of input_model.h.
using BufferedCheck = void (*)(const std::string &path, Bytes bytes, std::size_t buffer_size);

// Writes bytes to a file called name, of the given kind, and reads it; the input's length
// picks whether the host refuses the first header and the size of the small buffers. Every
// file the reader opens must be closed again.
void check_file_reading(Bytes bytes, std::string_view name, std::int32_t kind, const FILE_FACTS &facts,
                        BufferedCheck check_buffered);

} // namespace lemi::fuzz

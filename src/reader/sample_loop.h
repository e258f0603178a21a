// The sample loop: the whole file, from its start, as blocks of up to 960 rows to the host.
#pragma once

#include <array>
#include <cstdint>

#include "boundary/host_table.h"
#include "identification/buffered_input.h"
#include "reader/recording_reader.h"

namespace lemi {

struct SAMPLE_LOOP_FILE {
    std::int32_t file_kind = 1;
    std::array<float, 4> electric_factors{1.0f, 1.0f, 1.0f, 1.0f}; // LEMI-417 only
    std::int32_t first_line_fields = 0;                           // LEMI-424 only
};

// input stands at the start of the file. Updates last_record_time, sets import_aborted
// when the host refuses a block.
void read_samples(BufferedInput &input, const SAMPLE_LOOP_FILE &file, const ZEL_HOST &host,
                  ReaderState &state);

} // namespace lemi

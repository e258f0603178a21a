// A host function table for the reader targets, which call read_recording directly: it checks
// every block it is handed and records what arrived.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boundary/host_table.h"
#include "reader/recording_reader.h"

namespace lemi::fuzz {

struct ReaderRecord {
    bool refuse_header = false;
    std::string recording_name = "Fuzz recording";
    int headers = 0;
    std::vector<std::int32_t> block_rows;
    std::vector<float> values; // 7 per row, as they arrived
};

// Process-wide, since host functions take no user data.
ReaderRecord &reader_record();
// Clears the record and starts the reader as an import does.
void start_reading(ReaderState &state);
// A loaded table whose slots 1, 2, 3, 7 and 9 reach reader_record(); any other slot aborts.
const ZEL_HOST &reader_host();
// One reader state for the process: it is too large to make per input.
ReaderState &reader_state();

// Every block but the last is full.
void check_block_split(const ReaderRecord &record);

} // namespace lemi::fuzz

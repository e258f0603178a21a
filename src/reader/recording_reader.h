// Reading one file of an import into a new or continued recording at the host.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "boundary/host_table.h"
#include "header/header_block.h"
#include "identification/civil_time.h"

namespace lemi {

using StatusText = std::array<char, 128>;
using StationText = std::array<char, 8>;

constexpr double initial_record_time = -9999.99;

// What links the files of one import: the time of the last sample read, the station text of
// the last file, and the station and kind of the recording open at the host.
// Zero until reset_continuity gives an import its starting values: an all-zero state needs
// no stored image in the library.
struct ContinuityState {
    double last_record_time = 0.0;
    StationText last_station{};
    StationText recording_station{};
    std::int32_t recording_kind = 0; // 0: no recording open
};

// Starting values of every import: no recording open, station a zero byte and 7 blanks.
void reset_continuity(ContinuityState &continuity);

constexpr std::size_t sample_block_rows = 960;
constexpr std::size_t sample_channels = 7;
constexpr std::size_t read_buffer_size = 256 * 1024;

struct SAMPLE_BLOCK {
    std::array<float, sample_block_rows * sample_channels> rows; // sample-major Bx..E4
};
static_assert(sizeof(SAMPLE_BLOCK) == 26880);

// Everything the reader works on. It lives in the plug-in's static state, so reading a file
// allocates nothing: one header block, one name, one sample block, one read buffer.
struct ReaderState {
    ContinuityState continuity;
    bool import_aborted = false;
    HEADER_BLOCK header;
    std::array<char, ZEL_RECORDING_NAME_SIZE> recording_name{};
    SAMPLE_BLOCK samples;
    alignas(64) std::array<std::uint8_t, read_buffer_size> read_buffer;
};

// path: exactly the file's path, no padding. file_kind 2 is LEMI-424, anything else LEMI-417.
void read_recording(StatusText &status_text, std::string_view path, std::int32_t file_kind,
                    const ZEL_HOST &host, ReaderState &state);

} // namespace lemi

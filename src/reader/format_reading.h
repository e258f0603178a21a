// What the reader asks of a format while it reads one file: the recording its first record or
// line starts, then its samples block by block. One object reads one file.
#pragma once

#include <array>
#include <cstddef>

#include "header/header_block.h"
#include "input/buffered_input.h"
#include "reader/continuity.h"
#include "reader/recording_sink.h"

namespace lemi {

struct SampleBlock {
    std::array<float, sample_block_rows * sample_channels> rows; // row after row, Bx to E4
};
static_assert(sizeof(SampleBlock) == 26880);

inline float *row_at(SampleBlock &block, std::size_t row) { return block.rows.data() + row * sample_channels; }

struct BlockFill {
    std::size_t rows = 0;
    bool file_ended = false;
    // Set when the next sample starts a new recording: that recording, held back by the format
    // until the reader has offered it; its sample is the first row of the next fill.
    const RecordingStart *next_recording = nullptr;
};

class FormatReading {
  public:
    // input stands at the file's start. The recording the file's first sample starts; false
    // when the file holds none. input then stands where the samples are read from.
    virtual bool read_start(BufferedInput &input, RecordingStart &start) = 0;

    // Up to sample_block_rows rows of the samples that follow the last second delivered (and,
    // LEMI-417, come from the open recording's station), moving last_second on with each.
    virtual BlockFill fill_block(BufferedInput &input, SampleBlock &block, Continuity &continuity) = 0;

  protected:
    FormatReading() = default;
    FormatReading(const FormatReading &) = default;
    FormatReading &operator=(const FormatReading &) = default;
    ~FormatReading() = default;
};

} // namespace lemi

// Where the reader delivers what it reads: the header block of each new recording, then the
// recording's samples block by block. The sink answers every offer; a refusal does not stop
// the reading of the file.
#pragma once

#include <array>
#include <cstddef>

#include "header/header_block.h"

namespace lemi {

enum class SinkAnswer { accepted, refused };

constexpr std::size_t recording_name_size = 512;
constexpr std::size_t sample_channels = 7; // Bx, By, Bz, E1, E2, E3, E4
constexpr std::size_t sample_block_rows = 960;

using RecordingName = std::array<char, recording_name_size>;

class RecordingSink {
  public:
    // name arrives all blanks; the sink may write the new recording's name into it.
    virtual SinkAnswer offer_header(const HeaderBlock &header, RecordingName &name) = 0;
    // row_count (1 to sample_block_rows) rows of sample_channels values each, row after row.
    virtual SinkAnswer offer_samples(const float *rows, std::size_t row_count) = 0;

  protected:
    RecordingSink() = default;
    RecordingSink(const RecordingSink &) = default;
    RecordingSink &operator=(const RecordingSink &) = default;
    ~RecordingSink() = default;
};

} // namespace lemi

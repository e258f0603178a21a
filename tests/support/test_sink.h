// A sink for the reader in tests, fuzz targets and benchmarks: it records every offer and
// answers as it is told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/recording_sink.h"

namespace lemi::test {

struct SinkCall {
    enum class Kind { header, samples };
    Kind kind = Kind::header;
    std::vector<std::uint8_t> header; // header: a copy of the block
    std::string name_received;        // header: the name buffer as it arrived
    std::size_t row_count = 0;        // samples
    std::vector<float> rows;          // samples: sample_channels values a row, when kept
};

class TestSink final : public RecordingSink {
  public:
    SinkAnswer offer_header(const HeaderBlock &header, RecordingName &name) override;
    SinkAnswer offer_samples(const float *rows, std::size_t row_count) override;

    // Answers: a header is answered header_answer after name_to_write (without terminator)
    // went into the name buffer; block i is answered samples_answers[i], accepted beyond.
    SinkAnswer header_answer = SinkAnswer::accepted;
    std::string name_to_write;
    std::vector<SinkAnswer> samples_answers;
    // Off keeps the row counts of the blocks, not their values.
    bool keep_rows = true;

    std::vector<SinkCall> calls;

    std::vector<const SinkCall *> headers() const;
    std::vector<std::int32_t> block_sizes() const;
    // Every row delivered, in order.
    std::vector<float> all_rows() const;

  private:
    std::size_t blocks_offered_ = 0;
};

} // namespace lemi::test

// The fold of delivered samples that both the plug-in's host and the reference conversion
// compute. Within a file it depends on every bit of every value, on the values' order and on
// where the blocks end; files add up in any order, since the catalogue, not the conversion,
// decides that order.
#pragma once

#include <cstdint>

namespace zel_bench {

class SampleChecksum {
  public:
    void add_block(const float *rows, std::int32_t channel_count, std::int32_t sample_count);
    // Closes the current file: its fold joins the total and a new file begins.
    void end_file();

    std::uint64_t total() const { return total_; }
    std::uint64_t samples() const { return samples_; }

  private:
    std::uint64_t file_ = 0;
    std::uint64_t total_ = 0;
    std::uint64_t samples_ = 0;
};

} // namespace zel_bench

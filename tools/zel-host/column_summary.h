// What a quick-look picture needs of a recording whose length is not known in advance, in
// bounded memory: per channel the lowest, highest and last finite value of each run of `width`
// seconds. Runs start at one second each; when the recording outgrows the room, neighbouring
// runs merge in pairs and the width doubles. Up to `capacity` seconds every run is one sample.
#pragma once

#include "zel/plugin_api.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel_host {

struct ValueSpan {
    float low = 0.0f;
    float high = 0.0f;
    float last = 0.0f;
    bool any = false; // whether a finite value fell into the run

    void add(float value);
    void merge(const ValueSpan &later);
};

using SummaryRun = std::array<ValueSpan, ZEL_CHANNEL_COUNT>;

class ColumnSummary {
  public:
    static constexpr std::size_t capacity = std::size_t{1} << 15;

    // Seconds must come in ascending order, counted from the recording's start.
    void add(std::int64_t second, const float *row);

    std::int64_t width() const { return width_; }
    // Run k covers the seconds from k * width() to (k + 1) * width() - 1.
    const std::vector<SummaryRun> &runs() const { return runs_; }
    // The finite values of the whole recording.
    ValueSpan range(int channel) const;

  private:
    void halve();

    std::vector<SummaryRun> runs_;
    std::int64_t width_ = 1;
};

} // namespace zel_host

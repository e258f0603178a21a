// The second of each kept row, counted from the recording's start: one per sample, and past
// the seconds of any sample block the host refused.
#pragma once

#include "zel-host/import_log.h"

#include <cstdint>
#include <vector>

namespace zel_host {

class RowClock {
  public:
    explicit RowClock(const Recording &recording) : runs_(recording.refused_runs) {}

    // Rows must be asked for in ascending order.
    std::int64_t offset(std::int64_t row)
    {
        while (next_ < runs_.size() && runs_[next_].row <= row)
            skipped_ += runs_[next_++].count;
        return row + skipped_;
    }

  private:
    const std::vector<RefusedRun> &runs_;
    std::size_t next_ = 0;
    std::int64_t skipped_ = 0;
};

} // namespace zel_host

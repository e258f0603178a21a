/*
 * Folds each row into the run its second falls in, halving the runs first when that index would
 * pass the capacity; range merges the runs again on each call.
 */
#include "zel-host/column_summary.h"

#include <algorithm>
#include <cmath>

namespace zel_host {

void ValueSpan::add(float value)
{
    // A run of only NaN or infinite values keeps any false, and its zeros mean nothing.
    if (!std::isfinite(value))
        return;
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    last = value;
    any = true;
}

void ValueSpan::merge(const ValueSpan &later)
{
    if (!later.any)
        return;
    low = any ? std::min(low, later.low) : later.low;
    high = any ? std::max(high, later.high) : later.high;
    last = later.last;
    any = true;
}

void ColumnSummary::add(std::int64_t second, const float *row)
{
    // At width 1, second 32768 is the first past the end; one halving moves it to index 16384. A
    // long jump may take several.
    while (static_cast<std::size_t>(second / width_) >= capacity)
        halve();
    const auto index = static_cast<std::size_t>(second / width_);
    if (index >= runs_.size())
        runs_.resize(index + 1);
    for (int channel = 0; channel < ZEL_CHANNEL_COUNT; ++channel)
        runs_[index][static_cast<std::size_t>(channel)].add(row[channel]);
}

void ColumnSummary::halve()
{
    const std::size_t halved = (runs_.size() + 1) / 2;
    // In place, front to back: run k is overwritten only after run 2k was read. Of five runs the
    // last is copied alone.
    for (std::size_t k = 0; k < halved; ++k) {
        SummaryRun merged = runs_[2 * k];
        if (2 * k + 1 < runs_.size())
            for (std::size_t channel = 0; channel < merged.size(); ++channel)
                merged[channel].merge(runs_[2 * k + 1][channel]);
        runs_[k] = merged;
    }
    runs_.resize(halved);
    width_ *= 2;
}

ValueSpan ColumnSummary::range(int channel) const
{
    ValueSpan span;
    for (const SummaryRun &run : runs_)
        span.merge(run[static_cast<std::size_t>(channel)]);
    return span;
}

} // namespace zel_host

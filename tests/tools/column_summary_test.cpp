// The summary behind zel-host's pictures: bounded however long the recording, and each of its
// runs exactly the lowest, highest and last finite value of the seconds it covers.
#include "zel-host/column_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace zel_host {
namespace {

constexpr std::int64_t capacity = static_cast<std::int64_t>(ColumnSummary::capacity);

// Channel c at second t; every 7th second of channel 2 is missing.
float value_at(std::int64_t t, int c)
{
    if (c == 2 && t % 7 == 3)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>((t * 37 + c * 101) % 1009) - 500.0f;
}

struct SummaryCase {
    const char *name;
    std::int64_t seconds;
    std::int64_t refused_from = 0; // seconds [refused_from, refused_to) bring no sample
    std::int64_t refused_to = 0;
    std::int64_t width;            // of each run at the end
};

void PrintTo(const SummaryCase &c, std::ostream *out)
{
    *out << c.name;
}

class ColumnSummaryRuns : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ColumnSummaryRuns, EachRunHoldsTheRangeAndLastValueOfItsSeconds)
{
    const SummaryCase &c = GetParam();
    ColumnSummary summary;
    for (std::int64_t t = 0; t < c.seconds; ++t) {
        if (t >= c.refused_from && t < c.refused_to)
            continue;
        float row[ZEL_CHANNEL_COUNT];
        for (int channel = 0; channel < ZEL_CHANNEL_COUNT; ++channel)
            row[channel] = value_at(t, channel);
        summary.add(t, row);
    }
    // The runs reach the last second that brought a sample.
    const std::int64_t covered = c.refused_to >= c.seconds ? c.refused_from : c.seconds;
    ASSERT_EQ(summary.width(), c.width);
    ASSERT_EQ(static_cast<std::int64_t>(summary.runs().size()), (covered + c.width - 1) / c.width);
    for (std::size_t k = 0; k < summary.runs().size(); ++k)
        for (int channel = 0; channel < ZEL_CHANNEL_COUNT; ++channel) {
            ValueSpan expected;
            const auto first = static_cast<std::int64_t>(k) * c.width;
            for (std::int64_t t = first; t < std::min(first + c.width, c.seconds); ++t)
                if (t < c.refused_from || t >= c.refused_to)
                    expected.add(value_at(t, channel));
            const ValueSpan &run = summary.runs()[k][static_cast<std::size_t>(channel)];
            ASSERT_EQ(run.any, expected.any) << "run " << k << " channel " << channel;
            if (expected.any) {
                ASSERT_EQ(run.low, expected.low) << "run " << k << " channel " << channel;
                ASSERT_EQ(run.high, expected.high) << "run " << k << " channel " << channel;
                ASSERT_EQ(run.last, expected.last) << "run " << k << " channel " << channel;
            }
        }
}

const SummaryCase summary_cases[] = {
    {"one_second", 1, 0, 0, 1},
    {"an_hour", 3600, 0, 0, 1},
    {"just_fits", capacity, 0, 0, 1},
    {"one_second_more", capacity + 1, 0, 0, 2},
    {"five_times_the_room_and_more", 5 * capacity + 3, 0, 0, 8},
    {"refused_in_the_middle", 3 * capacity, capacity / 2, 2 * capacity + 5, 4},
    {"refused_at_the_end", capacity + 100, capacity - 10, capacity + 100, 1},
};

INSTANTIATE_TEST_SUITE_P(Recordings, ColumnSummaryRuns, ::testing::ValuesIn(summary_cases),
                         [](const ::testing::TestParamInfo<SummaryCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zel_host

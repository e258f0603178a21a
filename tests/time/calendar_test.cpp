/*
 * Checks the calendar rules: which bytes are packed decimals, which field values form a real time,
 * and what one_second_later returns. Its result is tested twice, first field by field against
 * written-out times, then over a grid of valid and invalid fields by converting both times with
 * civil_to_seconds. The second test relies on that conversion accepting fields out of range.
 */
#include "time/calendar.h"

#include <gtest/gtest.h>

#include <array>

#include "time/civil_time.h"
#include "time/packed_decimal.h"

namespace lemi {
namespace {

Seconds seconds_of(const CivilTime &t) { return civil_to_seconds(t.year, t.month, t.day, t.hour, t.minute, t.second); }

TEST(Calendar, PackedDecimalsHoldTwoDecimalDigits)
{
    // All 256 bytes are tried, and both nibbles must be at most 9: 0x99 passes, while 0x9A fails
    // on its low nibble, 10.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(is_packed_decimal(static_cast<std::uint8_t>(b)), b / 16 <= 9 && b % 16 <= 9) << b;
}

TEST(Calendar, TheRangesOfEveryField)
{
    // The February cases cover the whole leap year rule: 2016 divides by 4, 2100 by 100 but not by
    // 400, and 2000 by 400.
    const struct {
        CivilTime time;
        bool calendar;
    } cases[] = {
        {{2015, 7, 31, 23, 59, 59}, true},  {{2015, 1, 1, 0, 0, 0}, true},    {{2015, 0, 1, 0, 0, 0}, false},
        {{2015, 13, 1, 0, 0, 0}, false},    {{2015, 7, 0, 0, 0, 0}, false},   {{2015, 6, 31, 0, 0, 0}, false},
        {{2015, 12, 32, 0, 0, 0}, false},   {{2015, 7, 1, 24, 0, 0}, false},  {{2015, 7, 1, 0, 60, 0}, false},
        {{2015, 7, 1, 0, 0, 60}, false},    {{2015, 7, 1, -1, 0, 0}, false},  {{2016, 2, 29, 0, 0, 0}, true},
        {{2000, 2, 29, 0, 0, 0}, true},     {{2100, 2, 29, 0, 0, 0}, false},  {{2015, 2, 29, 0, 0, 0}, false},
        {{2015, 2, 28, 0, 0, 0}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(is_calendar_time(c.time), c.calendar)
            << c.time.year << '-' << c.time.month << '-' << c.time.day << ' ' << c.time.hour << ':' << c.time.minute
            << ':' << c.time.second;
}

TEST(Calendar, OneSecondLaterCarriesThroughEveryField)
{
    // The last two cases start from invalid fields. Second 75 becomes 76, since it is not 59 and
    // nothing carries; day 40 of month 13 becomes day 41, with no step to another month.
    const struct {
        CivilTime time, later;
    } cases[] = {
        {{2015, 7, 23, 10, 0, 0}, {2015, 7, 23, 10, 0, 1}},   {{2015, 7, 23, 10, 0, 59}, {2015, 7, 23, 10, 1, 0}},
        {{2015, 7, 23, 10, 59, 59}, {2015, 7, 23, 11, 0, 0}}, {{2015, 7, 23, 23, 59, 59}, {2015, 7, 24, 0, 0, 0}},
        {{2015, 6, 30, 23, 59, 59}, {2015, 7, 1, 0, 0, 0}},   {{2016, 2, 28, 23, 59, 59}, {2016, 2, 29, 0, 0, 0}},
        {{2016, 2, 29, 23, 59, 59}, {2016, 3, 1, 0, 0, 0}},   {{2015, 2, 28, 23, 59, 59}, {2015, 3, 1, 0, 0, 0}},
        {{2015, 12, 31, 23, 59, 59}, {2016, 1, 1, 0, 0, 0}},  {{2015, 7, 23, 10, 0, 75}, {2015, 7, 23, 10, 0, 76}},
        {{2015, 13, 40, 23, 59, 59}, {2015, 13, 41, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const CivilTime n = one_second_later(c.time);
        // Comparing arrays checks all six fields at once and prints them together on failure.
        EXPECT_EQ((std::array{n.year, n.month, n.day, n.hour, n.minute, n.second}),
                  (std::array{c.later.year, c.later.month, c.later.day, c.later.hour, c.later.minute, c.later.second}));
    }
}

// Whatever the fields, the next line is expected exactly one second on: the fields the reader
// predicts are never a wrong second.
TEST(Calendar, OneSecondLaterIsOneSecondOnForAnyFields)
{
    // The grid has 7 years, 16 months, 9 days and 6 times of day, 6048 combinations. ASSERT stops
    // at the first mismatch, so one fault does not print thousands of lines.
    for (std::int32_t year : {1969, 2000, 2015, 2016, 2100, -1, 32767})
        for (std::int32_t month = -1; month <= 14; ++month)
            for (std::int32_t day : {-1, 0, 1, 27, 28, 29, 30, 31, 32})
                for (const auto [hour, minute, second] : {std::array{23, 59, 59}, std::array{0, 0, 0},
                                                          std::array{23, 59, 58}, std::array{24, 60, 60},
                                                          std::array{-1, -1, -1}, std::array{10, 59, 59}}) {
                    const CivilTime t{year, month, day, hour, minute, second};
                    ASSERT_EQ(seconds_of(one_second_later(t)), seconds_of(t) + 1)
                        << year << '-' << month << '-' << day << ' ' << hour << ':' << minute << ':' << second;
                }
}

} // namespace
} // namespace lemi

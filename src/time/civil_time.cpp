#include "time/civil_time.h"

namespace lemi {

namespace {

constexpr std::int64_t days_to_1970 = 719469; // day 1 is 0000-03-01
constexpr std::int64_t seconds_per_day = 86400;

// The day number N of a date, days since 0000-03-01 counted from 1 with a year that starts
// in March so that the leap day comes last, is 146097 * era + in_era + day. Exact for any
// 32-bit fields: every division runs in 32 bits, which 32-bit code does in one instruction
// where a 64-bit one is a library call.
struct EraDays {
    std::int32_t era;    // 400-year eras since year 0
    std::int32_t in_era; // days of the era before the month
};

EraDays era_days(std::int32_t year, std::int32_t month)
{
    // y = year - 1 before March; era = floor(y / 400) and yoe = y - 400 * era, 0 to 399,
    // formed from year itself, which cannot overflow.
    std::int32_t era = year / 400;
    std::int32_t yoe = year % 400 - (month <= 2 ? 1 : 0);
    if (yoe < 0) {
        yoe += 400;
        --era;
    }
    // (month + 9) rem 12, the remainder truncated toward zero; month + 9 overflows only for
    // months that are positive, whose remainder the month's own remainder gives.
    const std::int32_t mp = month >= 0 ? (month % 12 + 9) % 12 : (month + 9) % 12;
    return {era, 365 * yoe + yoe / 4 - yoe / 100 + (153 * mp + 2) / 5};
}

// Fields of the size loggers write keep every step within 32 bits but the last one, the days
// since 1970 times the seconds of a day.
constexpr std::int32_t small_field_limit = 1 << 16;

constexpr bool is_small(std::int32_t field) { return field > -small_field_limit && field < small_field_limit; }

Seconds small_civil_to_seconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                               std::int32_t minute, std::int32_t second)
{
    const EraDays e = era_days(year, month);
    const std::int32_t days = 146097 * e.era + e.in_era + day - static_cast<std::int32_t>(days_to_1970);
    return seconds_per_day * days + (3600 * hour + 60 * minute + second);
}

} // namespace

Seconds civil_to_seconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t second)
{
    if (is_small(year) && is_small(month) && is_small(day) && is_small(hour) && is_small(minute) && is_small(second))
        return small_civil_to_seconds(year, month, day, hour, minute, second);
    const EraDays e = era_days(year, month);
    const std::int64_t day_number = 146097 * std::int64_t{e.era} + e.in_era + day;
    const std::int64_t hms = 3600 * std::int64_t{hour} + 60 * std::int64_t{minute} + second;
    return seconds_per_day * (day_number - days_to_1970) + hms;
}

std::int32_t boundary_seconds(Seconds seconds)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

} // namespace lemi

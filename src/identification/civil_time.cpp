#include "identification/civil_time.h"

namespace lemi {

namespace {

constexpr std::int64_t days_to_1970 = 719469; // day 1 is 0000-03-01
constexpr std::int64_t seconds_per_day = 86400;

// Days since 0000-03-01 counted from 1, with a year that starts in March so that the leap
// day comes last. Exact for any 32-bit fields: the sums run in 64 bits, but every division
// in 32 bits, which 32-bit code does in one instruction where a 64-bit one is a library call.
std::int64_t day_number(std::int32_t year, std::int32_t month, std::int32_t day)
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
    const std::int32_t in_era = 365 * yoe + yoe / 4 - yoe / 100 + (153 * mp + 2) / 5;
    return 146097 * std::int64_t{era} + in_era + day;
}

std::int64_t days_from_civil(std::int32_t year, std::int32_t month, std::int32_t day)
{
    return day_number(year, month, day) - days_to_1970;
}

} // namespace

Seconds civil_to_seconds(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t second)
{
    const std::int64_t hms = 3600 * std::int64_t{hour} + 60 * std::int64_t{minute} + second;
    return seconds_per_day * days_from_civil(year, month, day) + hms;
}

std::int32_t boundary_seconds(Seconds seconds)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

} // namespace lemi

#include "identification/civil_time.h"

namespace lemi {

namespace {

constexpr std::int64_t days_to_1970 = 719469; // day 1 is 0000-03-01
constexpr std::int64_t seconds_per_day = 86400;

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Days since 0000-03-01 counted from 1, with a year that starts in March so that the leap
// day comes last. Every step is 64-bit: no 32-bit input can overflow it.
std::int64_t day_number(std::int32_t year, std::int32_t month, std::int32_t day)
{
    const std::int64_t y = month <= 2 ? std::int64_t{year} - 1 : std::int64_t{year};
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - 400 * era;
    const std::int64_t mp = (std::int64_t{month} + 9) % 12;
    return 146097 * era + 365 * yoe + yoe / 4 - yoe / 100 + (153 * mp + 2) / 5 + day;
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

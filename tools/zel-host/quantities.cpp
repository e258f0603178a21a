/*
 * Converts coordinates and durations into readable form, working on the magnitude and putting the
 * sign back at the end.
 */
#include "zel-host/quantities.h"

#include <cmath>
#include <fmt/format.h>

namespace zel_host {

double decimal_degrees(double degrees_and_minutes)
{
    const double magnitude = std::fabs(degrees_and_minutes);
    // For -3351.0: 3351 gives 33 degrees and 51 minutes, so 33.85, then negative. Flooring the
    // signed value would give -34.
    const double degrees = std::floor(magnitude / 100.0);
    const double minutes = magnitude - 100.0 * degrees;
    return std::copysign(degrees + minutes / 60.0, degrees_and_minutes);
}

std::string duration_text(std::int64_t seconds)
{
    const std::string sign = seconds < 0 ? "-" : "";
    // Negated as unsigned because the most negative int64 has no positive counterpart.
    const std::uint64_t s = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const std::uint64_t days = s / 86400;
    // 93784 seconds leave 02:03:04 after one day.
    const std::string clock = fmt::format("{:02d}:{:02d}:{:02d}", s / 3600 % 24, s / 60 % 60, s % 60);
    return days > 0 ? fmt::format("{}{}d {}", sign, days, clock) : sign + clock;
}

} // namespace zel_host

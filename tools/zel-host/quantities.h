// Numbers as a field geophysicist reads them: coordinates in decimal degrees beside the
// loggers' degree-and-minute form, durations in days, hours, minutes and seconds.
#pragma once

#include <cstdint>
#include <string>

namespace zel_host {

// ddmm.mmmm (or dddmm.mmmm) to decimal degrees, keeping the sign: -3351.0 gives -33.85.
double decimal_degrees(double degrees_and_minutes);

// "1d 02:03:04", or "02:03:04" under a day; negative durations get a leading "-".
std::string duration_text(std::int64_t seconds);

} // namespace zel_host

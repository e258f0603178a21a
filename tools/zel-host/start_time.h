// A recording's start in full. The header block holds its low 32 bits, and 0 for a start
// before 1970; the host learns the first time of each file in full from the plug-in's own
// identification, and a recording starts near the time its file has reached.
#pragma once

#include <cstdint>

namespace zel_host {

// The time whose low 32 bits are `stored` that lies nearest to `near`; a stored 0 near a
// time before 1970 stands for that time.
std::int64_t full_start(std::uint32_t stored, std::int64_t near);

} // namespace zel_host

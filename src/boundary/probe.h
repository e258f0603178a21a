// The body of ZEL_Probe.
#pragma once

#include <cstdint>

namespace lemi {

std::int32_t probe_file(const char *path, char *station_buffer, std::int32_t station_buffer_size,
                        std::int32_t *start_seconds_out, std::int32_t *recognised_out);

} // namespace lemi

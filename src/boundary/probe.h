// The body of ZEL_Probe.
#pragma once

#include <cstdint>

#include "input/system_path.h"

namespace lemi {

// system_path is where the file's full path is built.
std::int32_t probe_file(SystemPath &system_path, const char *path, char *station_buffer,
                        std::int32_t station_buffer_size, std::int32_t *start_seconds_out,
                        std::int32_t *recognised_out);

} // namespace lemi

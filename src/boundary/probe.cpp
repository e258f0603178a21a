/*
 * Tells whether one file is a recording and, if so, its station and start time. The path is built
 * in the caller's SystemPath, overwriting what it held, and the name picks the recogniser. Outputs
 * are written only after recognition, so a return of 0 leaves them untouched.
 */
#include "boundary/probe.h"

#include <algorithm>
#include <string_view>

#include "base/fixed_text.h"
#include "boundary/c_text.h"
#include "boundary/formats.h"
#include "input/file_source.h"

namespace lemi {

namespace {

// Zeroes the whole buffer and keeps room for the terminating zero byte.
void write_station(char *buffer, std::int32_t size, std::string_view station)
{
    // A size of 0 would wrap capacity - 1 below, and a negative one would become a huge fill.
    if (size <= 0)
        return;
    const auto capacity = static_cast<std::size_t>(size);
    std::fill_n(buffer, capacity, '\0');
    // With a size of 8, at most 7 characters are copied.
    const std::string_view copied = leading(station, capacity - 1);
    std::copy(copied.begin(), copied.end(), buffer);
}

} // namespace

std::int32_t probe_file(SystemPath &system_path, const char *path, char *station_buffer,
                        std::int32_t station_buffer_size, std::int32_t *start_seconds_out,
                        std::int32_t *recognised_out)
{
    std::string_view file;
    if (!view_c_text(path, host_path_text_limit, file) || !build_path(system_path, file))
        return 0;
    const RecordingIdentity identity = identify_file(system_path, recording_kind(resolved_name(file, file)));
    if (!identity.found)
        return 0;
    if (station_buffer != nullptr)
        write_station(station_buffer, station_buffer_size, trimmed(as_view(identity.station)));
    if (start_seconds_out != nullptr)
        *start_seconds_out = boundary_seconds(identity.start_seconds);
    if (recognised_out != nullptr)
        *recognised_out = 1;
    return 1;
}

} // namespace lemi

// ZEL_Probe of one file as both test hosts call it: the station buffer and the out-parameters
// preset to known values, so that the record shows everything the plug-in wrote to them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "zel/plugin_api.h"
#include "windows/host_record.h"

namespace lemi::host_record {

inline void add_probe_of(decltype(&ZEL_Probe) probe, const std::string &path, Writer &record)
{
    std::array<std::uint8_t, probe_station_size> station;
    station.fill(probe_station_fill);
    std::int32_t start_seconds = probe_out_unset;
    std::int32_t recognised = probe_out_unset;
    const std::int32_t result = probe(path.c_str(), reinterpret_cast<char *>(station.data()),
                                      static_cast<std::int32_t>(station.size()), &start_seconds, &recognised);
    record.add_probe(result, station.data(), start_seconds, recognised);
}

} // namespace lemi::host_record

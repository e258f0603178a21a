/*
 * Wraps the plug-in's C entry points in functions that return plain values or throw, so callers
 * deal with no out-parameters or status codes.
 */
#include "zel-host/plugin_calls.h"

#include "zel-host/host_error.h"
#include "zel-host/host_functions.h"

#include <array>

namespace zel_host {
namespace {

constexpr int station_buffer_size = 33; // the plug-in's 32-character station id and a zero byte

} // namespace

PLUGIN_INFO query_info(const PluginExports &plugin)
{
    PLUGIN_INFO info{};
    plugin.get_info(&info);
    return info;
}

void install_host_table(const PluginExports &plugin)
{
    const auto table = host_function_table();
    if (plugin.init(ZEL_INTERFACE_VERSION, table.data(), static_cast<int32_t>(table.size())) != 0)
        throw HostError("the plug-in refused the host function table (ZEL_Init returned non-zero)");
}

ProbedFile probe_file(const PluginExports &plugin, const std::string &path)
{
    ProbedFile probed;
    // Zero-filled, so the text still ends in a zero byte if the plug-in writes up to 32 characters
    // and no terminator.
    std::array<char, station_buffer_size> station{};
    int32_t start = 0;
    int32_t recognised = 0;
    // A return other than 1 leaves the defaults in place, whatever the plug-in wrote into the
    // buffers.
    if (plugin.probe(path.c_str(), station.data(), station_buffer_size, &start, &recognised) == 1) {
        probed.recognised = true;
        probed.station = station.data();
        probed.start_seconds = start;
    }
    return probed;
}

} // namespace zel_host

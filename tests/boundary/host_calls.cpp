/*
 * Reduces the fake host's recorded calls to the parts that tests compare, and holds the plug-in
 * copy they share. Lists keep call order, and header fields are decoded from fixed byte offsets.
 */
#include "boundary/host_calls.h"

#include "zel/little_endian.h"

namespace lemi::test {

PluginLibrary &shared_plugin()
{
    // Loaded on first use and kept until the process ends, so an accepted table carries over
    // between tests.
    static PluginLibrary plugin;
    return plugin;
}

std::vector<CallKind> kinds(const std::vector<HostCall> &calls)
{
    std::vector<CallKind> result;
    for (const auto &call : calls)
        result.push_back(call.kind);
    return result;
}

std::string header_station(const HostCall &put_header)
{
    std::string station(put_header.header.begin() + 62, put_header.header.begin() + 78);
    // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    station.erase(station.find_last_not_of(' ') + 1);
    return station;
}

// Reads without a length check, so pass only a put_header call.
std::int32_t header_start(const HostCall &put_header) { return zel::load_i32_le(&put_header.header[24]); }

std::int16_t header_format(const HostCall &put_header) { return zel::load_i16_le(&put_header.header[60]); }

std::vector<std::int32_t> message_indexes(const std::vector<HostCall> &calls)
{
    std::vector<std::int32_t> result;
    for (const auto &call : calls)
        if (call.kind == CallKind::message)
            result.push_back(call.file_index);
    return result;
}

std::vector<std::string> message_texts(const std::vector<HostCall> &calls)
{
    std::vector<std::string> result;
    for (const auto &call : calls)
        if (call.kind == CallKind::message)
            result.push_back(call.text);
    return result;
}

} // namespace lemi::test

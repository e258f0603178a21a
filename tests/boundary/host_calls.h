// What the boundary tests read from the fake host's record of calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_host.h"

namespace lemi::test {

// The plug-in built beside the tests, loaded once per process.
PluginLibrary &shared_plugin();

std::vector<CallKind> kinds(const std::vector<HostCall> &calls);

// Fields of a header block the host received.
std::string header_station(const HostCall &put_header); // trimmed
std::int32_t header_start(const HostCall &put_header);
std::int16_t header_format(const HostCall &put_header);

// The messages' file indexes and texts, in order.
std::vector<std::int32_t> message_indexes(const std::vector<HostCall> &calls);
std::vector<std::string> message_texts(const std::vector<HostCall> &calls);

} // namespace lemi::test

// The host's calls into the plug-in, apart from the import itself.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/loaded_plugin.h"

#include <cstdint>
#include <string>

namespace zel_host {

struct ProbedFile {
    bool recognised = false;
    std::string station;            // empty when not recognised
    std::int32_t start_seconds = 0; // 0 when not recognised
};

PLUGIN_INFO query_info(const PluginExports &plugin);

// ZEL_Init with the full table of host functions; throws HostError when it is refused.
void install_host_table(const PluginExports &plugin);

ProbedFile probe_file(const PluginExports &plugin, const std::string &path);

} // namespace zel_host

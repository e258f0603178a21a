// The host's calls into the plug-in, apart from the import itself.
#pragma once

#include "zel/plugin_api.h"
#include "zel-host/loaded_plugin.h"
#include "zel-host/plugin_order.h"

#include <filesystem>
#include <string>

namespace zel_host {

PLUGIN_INFO query_info(const PluginExports &plugin);

// ZEL_Init with the full table of host functions; throws HostError when it is refused.
void install_host_table(const PluginExports &plugin);

// ZEL_Probe of dir/name.
ProbedFile probe_file(const PluginExports &plugin, const std::filesystem::path &dir, const std::string &name);

} // namespace zel_host

#include "zel-host/commands.h"
#include "zel-host/plugin_calls.h"

#include <fmt/format.h>

namespace zel_host {

int version_command(const std::string &plugin_path)
{
    fmt::print("zel-host {}\n", ZEL_HOST_VERSION);
    std::fflush(stdout);
    const LoadedPlugin plugin(plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    fmt::print("plug-in  {} ({}), interface version {}: {}\n", info.short_name != nullptr ? info.short_name : "?",
               info.long_name != nullptr ? info.long_name : "?", info.interface_version, plugin.path());
    return exit_success;
}

} // namespace zel_host

/*
 * Prints one line for the host and one for the plug-in at the given path, with substitute text
 * where the plug-in has no name or version note.
 */
#include "zel-host/commands.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/plugin_version.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

// Building a std::string from a null pointer is undefined, hence the test.
std::string text_or_unknown(const char *text)
{
    return text != nullptr ? text : "?";
}

} // namespace

int version_command(const std::string &plugin_path)
{
    const LoadedPlugin plugin(plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    const std::optional<std::string> version =
        version_note_of(reinterpret_cast<const void *>(plugin.exports().get_info));
    fmt::print("zel-host {}\n", ZEL_HOST_VERSION);
    fmt::print("plug-in  {}, {} ({}), interface version {}: {}\n", version ? *version : "of no recorded version",
               text_or_unknown(info.short_name), text_or_unknown(info.long_name), info.interface_version,
               plugin.path());
    return exit_success;
}

} // namespace zel_host

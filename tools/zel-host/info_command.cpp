/*
 * Prints what a plug-in tells of itself as labelled lines, with its file filter also split into
 * one table row per entry. Loading, query_info, the host table and the parsing of the filter all
 * come before the first line of output, so an exception from any of them leaves no half-printed
 * report.
 */
#include "zel-host/commands.h"
#include "zel-host/file_filter.h"
#include "zel-host/plugin_calls.h"
#include "zel-host/text_table.h"

#include <fmt/format.h>

namespace zel_host {
namespace {

// A null pointer must not reach fmt as a string, so it becomes (none); an empty text still prints
// as a pair of quotes and stays distinct from it.
std::string text_or_none(const char *text)
{
    return text != nullptr ? fmt::format("\"{}\"", text) : "(none)";
}

} // namespace

int info_command(const std::string &plugin_path)
{
    const LoadedPlugin plugin(plugin_path);
    const PLUGIN_INFO info = query_info(plugin.exports());
    install_host_table(plugin.exports());
    const std::string filter = info.file_filter != nullptr ? info.file_filter : "";
    std::vector<std::vector<std::string>> patterns;
    for (const FilterEntry &entry : parse_filter(filter))
        patterns.push_back({"", entry.description, entry.pattern});
    fmt::print("plug-in      {}\n", plugin.path());
    fmt::print("short name   {}\n", text_or_none(info.short_name));
    fmt::print("long name    {}\n", text_or_none(info.long_name));
    fmt::print("format name  {}\n", text_or_none(info.format_name));
    fmt::print("file filter  {}\n", text_or_none(info.file_filter));
    fmt::print("{}", render_table({{"           "}, {"files"}, {"pattern"}}, patterns));
    fmt::print("flags        {} (0x{:02X})\n", info.plugin_flags, info.plugin_flags);
    fmt::print("interface    version {}, information record of {} bytes\n", info.interface_version, info.record_size);
    fmt::print("host table   accepted ({} host functions)\n", ZEL_HOST_SLOTS_TAKEN);
    return 0;
}

} // namespace zel_host
